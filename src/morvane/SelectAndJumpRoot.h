#pragma once

#include "engine/core/ComponentBase.h"
#include "engine/math/Color.h"

namespace Morvane {

class GridChildrenAreSelectable;

// What a select-and-jump cell (GridChildrenAreSelectable) asks of the showcase root above it
// (ShowcaseParent, which finds the cells): whether the board deals, flies, spins or has a lifted
// run, and which cell holds that run. The cell sees the root only through this.
class SelectAndJumpRoot : public engine::Component {
    ENGINE_COMPONENT_BASE(SelectAndJumpRoot, engine::Component)

  public:
    // The root's ifFailedThenSelectOtherStack.
    virtual bool SelectsOtherStackIfFailed() const = 0;
    virtual bool IsAnyStackJumping() const = 0;
    virtual bool IsAnyStackRotating() const = 0;
    virtual bool IsSelectableLevitating() const = 0;
    virtual engine::Color GetLevitatingColor() const = 0;
    virtual GridChildrenAreSelectable* GetTempSelectedGridStack() const = 0;
    virtual bool IsDealing() const = 0;
};

}  // namespace Morvane
