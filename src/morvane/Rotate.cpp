/*
 * Turns the object about the world vertical axis while the pointer drags, then eases it to a
 * snapped yaw. Update runs as a small state machine on isDragging: a press inside the children's
 * screen band starts a drag, a release picks targetRotation, and frames without a drag slerp
 * toward it. Start must run first, since it supplies the camera, the screen width and the showcase
 * that these checks use.
 */
#include "morvane/Rotate.h"

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/MainCameraController.h"
#include "morvane/ShowcaseParent.h"

namespace Morvane {

void Rotate::Start() {
    mainCam = engine::Camera::main();
    screen_width = static_cast<float>(engine::Camera::screenWidth());
    // The resting target starts as the present rotation, so the easing in Update does not turn the
    // object before the first drag.
    targetRotation = transform().rotation();
    showcaseParent = GetComponentInParent<ShowcaseParent>();
}

// Also answers true when the focus, the showcase or an active queue beneath it cannot be found, so
// a missing piece blocks turning.
bool Rotate::BoardBusy() const {
    const ShowcaseParent* root = showcaseParent.get();
    if (onlyRotateIfGameIsInFocus) {
        const MainCameraController* camera = MainCameraController::Instance();
        if (!camera || !camera->IsFocusingOnTemplate(root)) return true;
    }
    if (!root || !root->GetComponentInChildren<CheckNeighboursQueue>(false)) return true;
    return root->IsAnyStackJumping() || root->IsAnyStackDestroying();
}

// Compares only the vertical screen coordinate with the band spanned by the children's pivots,
// ends excluded. A single child gives an empty band and so never accepts a press.
bool Rotate::PointerWithinChildren(float pointerY) const {
    const engine::Camera* cam = mainCam.get();
    const engine::Transform& t = transform();
    if (!cam || t.childCount() == 0) return false;
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -lowest;
    for (int i = 0; i < t.childCount(); ++i) {
        const float y = cam->WorldToScreenPoint(t.GetChild(i)->position()).y;
        lowest = engine::Mathf::Min(lowest, y);
        highest = engine::Mathf::Max(highest, y);
    }
    return pointerY > lowest && pointerY < highest;
}

void Rotate::Update() {
    using engine::Input;
    // Leaves the whole update, so a held button on a busy board also pauses the easing.
    if (Input::GetMouseButton(0) && onlyRotateIfGameIsStill && BoardBusy()) return;
    const engine::Vector3 pointer = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    if (down && !PointerWithinChildren(pointer.y)) return;
    auto& t = transform();
    if (down) {
        fingerDownPosition = {pointer.x, pointer.y};
        isDragging = true;
        lastXPosition = pointer.x;
    }
    if (Input::GetMouseButtonUp(0)) {
        isDragging = false;
        // With a 60 degree snap, a yaw of 100 gives 1.67, rounds to 2 and targets 120. Exact
        // halves go to the even step, so 150 (2.5) also targets 120. The target has no tilt about
        // x or z.
        const float steps = engine::Mathf::RoundHalfToEven(t.eulerAngles().y / snapRotationDegreeOnY);
        targetRotation = engine::Quaternion::Euler(0, steps * snapRotationDegreeOnY, 0);
    }
    if (!isDragging) {
        t.SetRotation(
            engine::Quaternion::Slerp(t.rotation(), targetRotation, engine::Time::deltaTime() * 10));
        return;
    }
    fingerUpPosition = {pointer.x, pointer.y};
    const float width = screen_width > 0 ? screen_width : 1.0f;
    // Dividing by the width makes a drag across the whole screen turn by dragSpeed degrees,
    // whatever the pixel count.
    t.Rotate(engine::Vector3::up, (pointer.x - lastXPosition) * dragSpeed / width, engine::Space::World);
    lastXPosition = pointer.x;
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::Rotate);
