#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// A ready-made stack dropped onto a cell at level start: 0.5 s later its pieces move onto the
// cell (in reverse order, each keeping the place its mirror piece had) and the holder goes. Until
// then the holder is the cell's one child, so the cell already counts as occupied.
class StackGridHandler : public engine::ComponentT<StackGridHandler> {
  public:
    engine::Ref<engine::Transform> TheParent;

    static constexpr float kDelay = 0.5f;

    StackGridHandler();
    void OnEnable() override;
    void OnEnableDelay();

    ENGINE_FIELDS(TheParent)
};
