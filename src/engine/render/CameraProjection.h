#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Ray.h"

namespace engine {

// The math of a camera, free of components and GL: a pose, a lens and a screen. Camera space is
// left-handed like the world (+X right, +Y up, +Z the viewing direction), so the view matrix is
// the plain inverse of the camera's pose. Screen points are pixels of the virtual screen, origin
// bottom-left; their z is the depth in world units along the viewing direction.
struct CameraProjection {
    Vector3 position;
    Quaternion rotation;
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float pixelWidth = 1080.0f;
    float pixelHeight = 1920.0f;

    float aspect() const { return pixelHeight > 0 ? pixelWidth / pixelHeight : 1.0f; }
    Matrix4x4 worldToCamera() const;
    Matrix4x4 projection() const;  // camera space -> GL clip space
    Matrix4x4 viewProjection() const { return projection() * worldToCamera(); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the screen point (parallel rays for orthographic cameras).
    Ray ScreenPointToRay(Vector3 screen) const;
};

}  // namespace engine
