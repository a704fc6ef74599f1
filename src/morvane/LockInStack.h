#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// A piece that is not destroyed when its run clears: it locks into place on its cell for good.
class LockInStack : public engine::ComponentT<LockInStack> {
  public:
    engine::Vector3 lockedPosOffset{0, 0, 0};
    bool isMovingToFinalPosition = true;
    bool deleteSelectableAfterPlaced = true;
    std::vector<engine::Ref<engine::GameObject>> enableObjectsOnLocking;
    std::vector<engine::Ref<engine::GameObject>> disableObjectsOnLocking;
    float movementSpeed = 0.5f;

    LockInStack();
    // Once: a piece already locked stays where it is and makes no sound again.
    void LockIn();
    bool IsLocked() const { return locked_; }

  private:
    engine::Routine MoveToLockedPosition();
    bool locked_ = false;
    ENGINE_FIELDS(lockedPosOffset, isMovingToFinalPosition, deleteSelectableAfterPlaced,
                  enableObjectsOnLocking, disableObjectsOnLocking, movementSpeed)
    ENGINE_RUNTIME(locked_)
};

}  // namespace Morvane
