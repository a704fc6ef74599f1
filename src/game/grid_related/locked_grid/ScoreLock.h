#pragma once

#include <functional>

#include "engine/core/ComponentBase.h"

// What the gameplay controller asks of a score-lock icon (LockedGridHandler): open at its
// threshold, or early with the grid hammer. The controller reaches the icons only through this.
class ScoreLock : public engine::Component {
    ENGINE_COMPONENT_BASE(ScoreLock, engine::Component)

  public:
    // The threshold is reached: the cell opens and the icon goes.
    virtual void OnUnlock() = 0;
    // Grid hammer: the cell opens, OnSuccess runs (uses up the power-up), the icon goes.
    virtual void OnPowerUpUseRequest(const std::function<void()>& OnSuccess) = 0;
};
