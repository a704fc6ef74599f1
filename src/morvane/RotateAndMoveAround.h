#pragma once

#include "engine/core/ComponentT.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// An idle wander: the object drifts toward a random pose near where it was started, picks a new
// one on arrival or every 0.6 to 2 seconds, and snaps back when stopped.
class RotateAndMoveAround : public engine::ComponentT<RotateAndMoveAround> {
  public:
    engine::Quaternion rotationAtStart = engine::Quaternion::identity;
    engine::Vector3 positionAtStart{0, 0, 0};
    bool isRotating = false;
    bool canMove = true;
    bool canRotate = true;
    engine::Vector3 minRot{0, 0, 0};  // Euler degrees
    engine::Vector3 maxRot{0, 0, 0};
    engine::Vector3 minPos{0, 0, 0};
    engine::Vector3 maxPos{0, 0, 0};
    engine::Quaternion targetRotation = engine::Quaternion::identity;
    engine::Vector3 targetPosition{0, 0, 0};
    float rotationSpeed = 0.5f;
    float movementSpeed = 3.0f;

    RotateAndMoveAround();
    void StartToRotateAndMove();
    // Stops at once and puts the object back; the scheduled re-pick keeps running (harmless: it
    // only picks targets until the next start).
    void StopRotatingAndMoving();
    void LateUpdate() override;

    ENGINE_FIELDS(rotationAtStart, positionAtStart, isRotating, canMove, canRotate, minRot, maxRot, minPos,
                  maxPos, targetRotation, targetPosition, rotationSpeed, movementSpeed)

  private:
    void PickTargets();
};

}  // namespace Morvane
