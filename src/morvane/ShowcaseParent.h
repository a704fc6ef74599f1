#pragma once

#include "engine/core/Component.h"

namespace Morvane {

// The root above one board: its cells, offer slots, check queue and counters. The template's
// components of one board find each other through it; its operations are read-only queries over
// the objects beneath it.
class ShowcaseParent : public engine::ComponentT<ShowcaseParent> {
  public:
    bool ifFailedThenSelectOtherStack = false;

    // Any piece beneath this root in flight.
    bool IsAnyStackJumping() const;
    // Any active shrink-and-destroy component anywhere in the scene (cleared pieces are detached
    // from their cell, so they are no longer beneath any root).
    bool IsAnyStackDestroying() const;
    // Pieces of this board in flight right now.
    int CountJumpingStacks() const;

    ENGINE_FIELDS(ifFailedThenSelectOtherStack)
};

}  // namespace Morvane
