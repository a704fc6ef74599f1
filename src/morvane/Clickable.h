#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"

namespace Morvane {

// A piece that jumps by itself, on release of a tap, onto the first other cell whose top colour
// is its own (or onto the first empty cell).
class Clickable : public engine::ComponentT<Clickable> {
  public:
    bool canSelectOnlyIfTopChild = true;
    bool canJumpToEmptyGrid = true;
    engine::Event<> OnStartedToJump;
    engine::Event<> OnFailedMatch;
    bool canClick = true;

    void SetUnclickable() { canClick = false; }
    void OnPointerUp(const engine::PointerEventData& e) override;

    ENGINE_FIELDS(canSelectOnlyIfTopChild, canJumpToEmptyGrid, OnStartedToJump, OnFailedMatch, canClick)
};

}  // namespace Morvane
