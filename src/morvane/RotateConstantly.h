#pragma once

#include "engine/core/ComponentT.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// An idle spin in world space that callers switch on and off (the select-and-jump cells spin
// their lifted pieces this way).
class RotateConstantly : public engine::ComponentT<RotateConstantly> {
  public:
    engine::Quaternion rotationAtStart = engine::Quaternion::identity;
    engine::Vector3 positionAtStart{0, 0, 0};
    bool isRotating = false;
    bool rotatingDifferentDirection = false;
    engine::Vector3 rotateAmount{0, 0, 0};  // degrees per second per unit of speed
    float rotationSpeed = 0.5f;

    RotateConstantly();
    void StartToRotate() { isRotating = true; }
    void StopRotating() { isRotating = false; }
    bool IsRotating() const { return isRotating; }
    void LateUpdate() override;

    ENGINE_FIELDS(rotationAtStart, positionAtStart, isRotating, rotatingDifferentDirection, rotateAmount,
                  rotationSpeed)
};

}  // namespace Morvane
