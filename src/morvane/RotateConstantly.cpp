/*
 * Spins the object about world axes in LateUpdate for as long as isRotating is set.
 */
#include "morvane/RotateConstantly.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Morvane {

RotateConstantly::RotateConstantly() {
    RegisterMethod("StartToRotate", [this] { StartToRotate(); });
    RegisterMethod("StopRotating", [this] { StopRotating(); });
}

void RotateConstantly::LateUpdate() {
    if (!isRotating) return;
    const float sign = rotatingDifferentDirection ? -1.0f : 1.0f;
    // Scaled by frame time to keep the speed steady: 90 degrees at speed 0.5 over 0.02 s turns 0.9
    // degrees.
    transform().Rotate(rotateAmount * (sign * rotationSpeed * engine::Time::deltaTime()),
                       engine::Space::World);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::RotateConstantly);
