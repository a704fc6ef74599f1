/*
 * Picks the main camera and hands out each camera's pose and lens as a plain CameraProjection. The
 * screen size and the main-camera cache are shared by all cameras. Enabling, disabling or
 * destroying a camera bumps a generation counter, and the next main() call sees the mismatch and
 * searches again.
 */
#include "engine/render/Camera.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
int g_screenWidth = 1080;
int g_screenHeight = 1920;

// Camera::main() is asked many times a frame; the answer only changes when a camera is
// enabled, disabled or destroyed, or another engine becomes current.
struct MainCache {
    std::uint64_t generation = 0;
    const Engine* engine = nullptr;
    // Differs from the starting generation, so a fresh cache never counts as current.
    std::uint64_t cachedAt = ~0ull;
    Ref<Camera> camera;
};
MainCache& Cache() {
    static MainCache c;
    return c;
}
}  // namespace

Camera* Camera::main() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    MainCache& c = Cache();
    if (c.engine == e && c.cachedAt == c.generation) {
        Camera* cam = c.camera.get();
        // A null answer is returned from the cache too, so a scene without a camera is not
        // searched on every call. A cached camera that has gone inactive falls through to a new
        // search.
        if (!cam || (cam->isActiveAndEnabled())) return cam;
    }
    Camera* found = nullptr;
    for (Camera* cam : e->FindObjectsOfType<Camera>())
        if (cam->enabled()) {
            found = cam;
            break;
        }
    c.engine = e;
    c.cachedAt = c.generation;
    c.camera = found;
    return found;
}

void Camera::OnEnable() {
    Cache().generation++;
}
void Camera::OnDisable() {
    Cache().generation++;
}
void Camera::OnDestroy() {
    Cache().generation++;
}

void Camera::SetScreenSize(int width, int height) {
    // Rejecting sizes of zero or less keeps the divisor in aspect() non-zero; the default 1080 x
    // 1920 gives 0.5625.
    if (width > 0 && height > 0) g_screenWidth = width, g_screenHeight = height;
}
int Camera::screenWidth() {
    return g_screenWidth;
}
int Camera::screenHeight() {
    return g_screenHeight;
}

float Camera::aspect() const {
    return static_cast<float>(g_screenWidth) / static_cast<float>(g_screenHeight);
}

CameraProjection Camera::projection() const {
    CameraProjection p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    p.orthographic = orthographic_;
    p.orthographicSize = orthographicSize_;
    p.fieldOfView = fieldOfView_;
    p.nearClip = near_;
    p.farClip = far_;
    p.pixelWidth = static_cast<float>(g_screenWidth);
    p.pixelHeight = static_cast<float>(g_screenHeight);
    return p;
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::Camera);
