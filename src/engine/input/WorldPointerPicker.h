#pragma once

#include "engine/input/PointerTargetProvider.h"

namespace engine {

// The world's share of pointer picking: the main camera's ray through the point, nearest
// collider on the mask. Triggers are never picked (jump-end markers sit on cells and pieces and
// must not swallow taps); disabled colliders and inactive objects take no part.
class WorldPointerPicker : public PointerTargetProvider {
  public:
    bool ClaimPointer(Vector2 screen, PointerPick& out) override;

    int layerMask() const { return layerMask_; }
    void SetLayerMask(int mask) { layerMask_ = mask; }

  private:
    int layerMask_ = ~0;
};

}  // namespace engine
