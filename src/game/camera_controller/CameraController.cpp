/*
 * Refits the camera to the combined bounds of the board's renderers on every update, so changes of
 * board or screen shape are picked up without any event. CalculateGridBounds measures the board
 * and AdjustCameraToGrid turns the result into an orthographic size or a camera distance. Bounds
 * of zero size mean there is nothing to fit, and the camera is then left as it is.
 */
#include "game/camera_controller/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

void CameraController::Start() {
    if (!gridParent || !mainCamera) engine::Log::Error("Grid Parent or Main Camera is not assigned.");
}

void CameraController::Update() {
    AdjustCameraToGrid();
}

engine::Bounds CameraController::CalculateGridBounds() const {
    const engine::GameObject* parent = gridParent.get();
    if (!parent) return engine::Bounds(engine::Vector3{0, 0, 0}, engine::Vector3{0, 0, 0});
    const std::vector<engine::Renderer*> renderers = parent->GetComponentsInChildren<engine::Renderer>();
    if (renderers.empty()) {
        engine::Log::Warning("No renderers found under the grid parent.");
        return engine::Bounds(parent->transform().position(), engine::Vector3{0, 0, 0});
    }
    // Starting from a real renderer keeps the world origin out of the box; merging the first one
    // again in the loop changes nothing.
    engine::Bounds b = renderers.front()->bounds();
    for (const engine::Renderer* r : renderers) b.Encapsulate(r->bounds());
    return b;
}

void CameraController::AdjustCameraToGrid() {
    engine::Camera* camera = mainCamera.get();
    if (!camera) return;
    const engine::Bounds b = CalculateGridBounds();
    if (b.size() == engine::Vector3{0, 0, 0}) {
        engine::Log::Warning("Grid bounds could not be calculated correctly.");
        return;
    }
    // The height is raised to at least 1 so that a zero-height window cannot divide by zero.
    const float a = static_cast<float>(engine::Camera::screenWidth()) /
                    static_cast<float>(std::max(1, engine::Camera::screenHeight()));
    if (camera->orthographic()) {
        // Orthographic size is half the visible height, so the width is divided by the aspect
        // ratio to compare. A board 6 wide and 8 high with a = 0.5 and margin 1 gives max(5, 7) =
        // 7.
        camera->SetOrthographicSize(std::max(b.size().y / 2 + Aspect, b.size().x / (2 * a) + Aspect));
        return;
    }
    // Perspective: back off from where the camera was placed until the board's half width fits
    // the horizontal half angle.
    engine::Transform& t = camera->transform();
    // Taken once, at the first successful fit; the negative distance marks it as not yet taken.
    // Measuring from the already moved camera on later frames would shift the reference point.
    if (placedDistance_ < 0) {
        placed_ = t.position();
        placedDistance_ = (b.center - placed_).Magnitude();
    }
    const float halfV = camera->fieldOfView() * 0.5f * 3.14159265f / 180.0f;
    const float halfH = std::atan(std::tan(halfV) * a);
    // With a 90 degree field of view and a = 0.5, tan(halfH) is 0.5; a board 6 wide with margin 1
    // needs 4 / 0.5 = 8. A camera placed at distance 5 therefore moves back 3.
    const float need = (b.size().x / 2 + Aspect) / std::tan(halfH);
    t.SetPosition(placed_ - t.forward() * std::max(0.0f, need - placedDistance_));
}
