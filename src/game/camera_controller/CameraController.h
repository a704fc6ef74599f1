#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"

namespace engine {
class Camera;
}

// Keeps everything under the board's parent on screen, whatever the screen's shape. An
// orthographic camera gets its size; a perspective camera backs off along its view (never
// coming closer than where it was placed) until the board's width fits.
class CameraController : public engine::ComponentT<CameraController> {
  public:
    engine::Ref<engine::GameObject> gridParent;
    engine::Ref<engine::Camera> mainCamera;
    float Aspect = 0;  // extra margin added to the size

    void Start() override;
    void Update() override;
    void AdjustCameraToGrid();
    engine::Bounds CalculateGridBounds() const;

    ENGINE_FIELDS(gridParent, mainCamera, Aspect)

  private:
    // Where the perspective camera was placed, and its distance from the board's centre there.
    engine::Vector3 placed_{0, 0, 0};
    float placedDistance_ = -1;
    ENGINE_RUNTIME(placed_, placedDistance_)
};
