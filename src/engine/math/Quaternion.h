#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation. Euler angles are degrees applied about Z, then X, then Y
// (q = qy * qx * qz), so a yaw never tilts the roll/pitch already applied.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Euler angles (degrees, each in [0, 360)) that rebuild this rotation through Euler().
    Vector3 eulerAngles() const;

    // Rotation of angleDeg about axis (normalised here); a zero axis gives identity.
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // Rotation whose forward (+Z) looks along forward with its up as close to up as possible.
    // When forward is zero or parallel to up there is no such rotation: fallback is returned
    // unchanged (callers pass the current rotation to keep it), never NaN.
    static Quaternion LookRotation(Vector3 forward, Vector3 up, Quaternion fallback);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up) {
        return LookRotation(forward, up, identity);
    }
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations (0 for the same rotation, whatever the sign).
    static float Angle(Quaternion a, Quaternion b) {
        const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion Normalize(Quaternion q) {
        const float m = std::sqrt(Dot(q, q));
        if (m < 1e-15f) return identity;
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }
    Quaternion normalized() const { return Normalize(*this); }
    static constexpr Quaternion Conjugate(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Inverse(Quaternion q) {
        const float n = Dot(q, q);
        if (n < 1e-30f) return identity;
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }

    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegrees, landing exactly on to when closer.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Composition: (a * b) applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z)
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Same rotation: |dot| close to 1 (q and -q are the same rotation).
inline bool operator==(Quaternion a, Quaternion b) {
    return std::fabs(Quaternion::Dot(a, b)) > 0.999999f;
}
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

}  // namespace engine
