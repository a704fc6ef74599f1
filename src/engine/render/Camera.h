#pragma once

#include "engine/core/ComponentT.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Ray.h"
#include "engine/render/CameraProjection.h"

namespace engine {

// A view into the scene from its object's transform (looking along the object's +Z).
// Screen points are pixels of the virtual screen (default 1080 x 1920, set by the app to the
// window or picture size), origin bottom-left, z = depth in world units in front of the camera.
// Camera math needs no GL: sim, tests and input all use it headless.
class Camera : public ComponentT<Camera> {
  public:
    Camera() = default;

    // The first active, enabled camera in hierarchy order; null when there is none.
    static Camera* main();

    // The virtual screen every camera projects onto (what the app's window/picture measures).
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
    int pixelWidth() const { return screenWidth(); }
    int pixelHeight() const { return screenHeight(); }
    float aspect() const;

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float f) { fieldOfView_ = f; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float n) { near_ = n; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float f) { far_ = f; }
    // Clear colour: the top of the background gradient (the bottom is a lighter shade of it).
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }

    // The camera's current pose and lens as plain math.
    CameraProjection projection() const;
    Matrix4x4 worldToCameraMatrix() const { return projection().worldToCamera(); }
    Matrix4x4 projectionMatrix() const { return projection().projection(); }

    Vector3 WorldToScreenPoint(Vector3 world) const { return projection().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return projection().ScreenToWorldPoint(screen); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return projection().WorldToViewportPoint(world); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const {
        return projection().ViewportToWorldPoint(viewport);
    }
    Ray ScreenPointToRay(Vector3 screen) const { return projection().ScreenPointToRay(screen); }
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0}); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color background_ = {0.56f, 0.76f, 0.96f, 1.0f};

    ENGINE_FIELDS(orthographic_, orthographicSize_, fieldOfView_, near_, far_, background_)
};

}  // namespace engine
