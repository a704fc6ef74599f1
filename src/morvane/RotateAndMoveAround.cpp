/*
 * Lets an object wander around the pose it had when started. StartToRotateAndMove records that
 * pose and picks the first targets, LateUpdate eases toward them, and PickTargets runs again on
 * arrival or when its timer fires. Targets are offsets from the recorded pose, never from the
 * current one, so the wander stays within the configured ranges.
 */
#include "morvane/RotateAndMoveAround.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace Morvane {

namespace {
// Registration, Invoke and CancelInvoke find the timer's method by this one name, so they must
// share it.
constexpr const char* kPick = "PickTargets";
}

RotateAndMoveAround::RotateAndMoveAround() {
    RegisterMethod("StartToRotateAndMove", [this] { StartToRotateAndMove(); });
    RegisterMethod("StopRotatingAndMoving", [this] { StopRotatingAndMoving(); });
    RegisterMethod(kPick, [this] { PickTargets(); });
}

// The pose has to be recorded before PickTargets, which builds on it. Calling this again during a
// wander makes the current pose the new centre.
void RotateAndMoveAround::StartToRotateAndMove() {
    rotationAtStart = transform().rotation();
    positionAtStart = transform().position();
    isRotating = true;
    PickTargets();
}

void RotateAndMoveAround::StopRotatingAndMoving() {
    isRotating = false;
    transform().SetPosition(positionAtStart);
    transform().SetRotation(rotationAtStart);
}

void RotateAndMoveAround::PickTargets() {
    auto& random = engine::Random::Global();
    // Drawn in this order (rotation x, y, z, then position x, y, z, then the delay), so a seed
    // replays the same wander.
    const float rx = random.Range(minRot.x, maxRot.x);
    const float ry = random.Range(minRot.y, maxRot.y);
    const float rz = random.Range(minRot.z, maxRot.z);
    // Multiplying on the right applies the random turn in the start pose's own frame.
    targetRotation = rotationAtStart * engine::Quaternion::Euler(rx, ry, rz);
    const float px = random.Range(minPos.x, maxPos.x);
    const float py = random.Range(minPos.y, maxPos.y);
    const float pz = random.Range(minPos.z, maxPos.z);
    targetPosition = positionAtStart + engine::Vector3{px, py, pz};
    // Drops the pending timer first, so an early pick on arrival restarts the delay and does not
    // leave two timers running.
    CancelInvoke(kPick);
    Invoke(kPick, random.Range(0.6f, 2.0f));
}

void RotateAndMoveAround::LateUpdate() {
    if (!isRotating) return;
    auto& t = transform();
    const float dt = engine::Time::deltaTime();
    if (canRotate) {
        // Speed 0.5 with a 0.02 s frame covers 1 percent of the remaining angle; the clamp stops a
        // long frame at the target.
        const float f = engine::Mathf::Clamp01(rotationSpeed * dt);
        t.SetRotation(engine::Quaternion::Lerp(t.rotation(), targetRotation, f));
        // Easing by a share of the gap only creeps closer, so the last degree is closed by a snap.
        if (engine::Quaternion::Angle(t.rotation(), targetRotation) < 1.0f) t.SetRotation(targetRotation);
    }
    if (canMove) {
        const float f = engine::Mathf::Clamp01(movementSpeed * dt);
        t.SetPosition(engine::Vector3::Lerp(t.position(), targetPosition, f));
        if (engine::Vector3::Distance(t.position(), targetPosition) < 0.001f) t.SetPosition(targetPosition);
    }
    // Either arrival is enough and both targets are redrawn, so the slower motion may be
    // redirected before it gets there.
    if (engine::Quaternion::Angle(t.rotation(), targetRotation) < 1.0f ||
        engine::Vector3::Distance(t.position(), targetPosition) < 0.001f)
        PickTargets();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::RotateAndMoveAround);
