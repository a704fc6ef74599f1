/*
 * Maps points between world, camera, viewport and pixel space using only the struct's current
 * pose, lens and screen fields, so nothing is cached. World points go through the inverse pose,
 * then the lens, to 0..1 viewport coordinates and then to pixels; the way back undoes those steps
 * in reverse. Depth along the view direction travels in z the whole way, and the inverse needs it
 * to pick a point on the line of sight.
 */
#include "engine/render/CameraProjection.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

Matrix4x4 CameraProjection::worldToCamera() const {
    return Matrix4x4::TRS(position, rotation, Vector3::one).Inverse();
}

Matrix4x4 CameraProjection::projection() const {
    Matrix4x4 p = Matrix4x4::zero;
    // A far plane at or before the near one is moved just past it, so the divisions by f - n below
    // don't hit zero.
    const float n = nearClip, f = farClip > nearClip ? farClip : nearClip + 1e-3f;
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        p(0, 0) = w != 0 ? 1.0f / w : 0.0f;
        p(1, 1) = h != 0 ? 1.0f / h : 0.0f;
        // Depth n maps to -1 and f to +1, the GL range; the sign is positive because the camera
        // looks along +Z.
        p(2, 2) = 2.0f / (f - n);
        p(2, 3) = -(f + n) / (f - n);
        p(3, 3) = 1.0f;
    } else {
        const float t = 1.0f / std::tan(fieldOfView * 0.5f * kDegToRad);
        p(0, 0) = t / aspect();
        p(1, 1) = t;
        // At depth n this row gives -n, and dividing by w = n yields -1; at f it yields +1.
        p(2, 2) = (f + n) / (f - n);
        p(2, 3) = -2.0f * f * n / (f - n);
        p(3, 2) = 1.0f;  // w = depth: +Z looks into the screen
    }
    return p;
}

Vector3 CameraProjection::WorldToViewportPoint(Vector3 world) const {
    const Vector3 c = worldToCamera().MultiplyPoint3x4(world);
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return {w != 0 ? c.x / (2 * w) + 0.5f : 0.5f, h != 0 ? c.y / (2 * h) + 0.5f : 0.5f, c.z};
    }
    const float t = std::tan(fieldOfView * 0.5f * kDegToRad);
    // A point at or behind the eye has no projection; keep it finite rather than dividing by ~0.
    const float z = std::fabs(c.z) < 1e-6f ? 1e-6f : c.z;
    // With a 60 degree lens t is about 0.577, so a point at z = 1, y = 0.577 lands on 1, the top
    // edge. Points behind the eye come out mirrored; the returned z keeps its sign so callers can
    // tell.
    return {c.x / (z * t * aspect()) * 0.5f + 0.5f, c.y / (z * t) * 0.5f + 0.5f, c.z};
}

Vector3 CameraProjection::ViewportToWorldPoint(Vector3 v) const {
    Vector3 c;
    if (orthographic) {
        c = {(v.x - 0.5f) * 2 * orthographicSize * aspect(), (v.y - 0.5f) * 2 * orthographicSize, v.z};
    } else {
        const float t = std::tan(fieldOfView * 0.5f * kDegToRad);
        // The half extent of the view grows with depth, so v.z = 0 collapses every viewport point
        // onto the eye.
        c = {(v.x - 0.5f) * 2 * v.z * t * aspect(), (v.y - 0.5f) * 2 * v.z * t, v.z};
    }
    return Matrix4x4::TRS(position, rotation, Vector3::one).MultiplyPoint3x4(c);
}

Vector3 CameraProjection::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth, v.y * pixelHeight, v.z};
}

Vector3 CameraProjection::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(
        {pixelWidth > 0 ? s.x / pixelWidth : 0.5f, pixelHeight > 0 ? s.y / pixelHeight : 0.5f, s.z});
}

Ray CameraProjection::ScreenPointToRay(Vector3 s) const {
    // The caller's s.z is ignored. In perspective nearClip must not be 0, or the near point equals
    // the eye and the ray has no direction.
    const Vector3 onNear = ScreenToWorldPoint({s.x, s.y, nearClip});
    if (orthographic) return Ray(onNear, rotation * Vector3::forward);
    return Ray(onNear, onNear - position);
}

}  // namespace engine
