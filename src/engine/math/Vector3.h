/*
 * Three-component float vector for positions, directions and scales, with the geometric helpers
 * that rotations, rays and collision shapes build on. Dot, Cross and SqrMagnitude are the base:
 * lengths, angles, projections and reflections are all computed from them. Degenerate input is
 * handled case by case, with Normalized and Project returning zero and Angle returning 0, while
 * the plain division operators do no such check. Nothing here normalises its arguments for the
 * caller, so functions differ in whether a normal must already have unit length.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Left-handed: +X right, +Y up, +Z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit so that a Vector2 never turns into a Vector3 silently; z has to be accepted as 0 or
    // given on purpose.
    constexpr explicit Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    static const Vector3 zero, one, up, down, left, right, forward, back;

    constexpr Vector2 xy() const { return {x, y}; }

    // Index 0 is x, 1 is y and any other value falls through to z without a range check. Loops
    // over the axes rely on this x, y, z order.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector shorter than 1e-5 has no usable direction and normalises to zero.
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters, since swapping them negates the result. Here right x up
    // = (1, 0, 0) x (0, 1, 0) = (0, 0, 1), which is forward. Parallel vectors, or a zero one, give
    // zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(Vector3 v) { return v.Magnitude(); }
    static constexpr float SqrMagnitude(Vector3 v) { return v.SqrMagnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.Normalized(); }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude();
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Clamping t keeps the result between a and b; use LerpUnclamped when overshoot is wanted.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Steps by at most maxDelta and returns the target itself when it is that close, so arrival
    // can be detected by equality.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
        const float sq = dx * dx + dy * dy + dz * dz;
        // Distances are compared squared, so the root is taken only when a partial step is needed.
        // The maxDelta >= 0 test keeps a negative step from matching through its square; such a
        // step moves away from the target.
        if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
        const float d = std::sqrt(sq);
        // From the origin towards (0, 3, 4) with maxDelta 1, d is 5 and the result is (0, 0.6,
        // 0.8).
        return {current.x + dx / d * maxDelta, current.y + dy / d * maxDelta, current.z + dz / d * maxDelta};
    }
    // Shortens v to maxLength but keeps its direction: (3, 4, 0) limited to 2.5 has sq 25 against
    // 6.25, so m is 5 and the result is (1.5, 2, 0). A zero vector leaves at the early return, so
    // m is never zero in the division.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sq = v.SqrMagnitude();
        if (sq <= maxLength * maxLength) return v;
        const float m = std::sqrt(sq);
        return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
    }
    // Dividing by the squared length means onNormal need not be a unit vector: projecting (2, 3,
    // 0) on (0, 2, 0) gives d = 6 / 4 = 1.5 and the result (0, 3, 0).
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sq = Dot(onNormal, onNormal);
        if (sq < 1e-15f) return {};
        const float d = Dot(v, onNormal) / sq;
        return {onNormal.x * d, onNormal.y * d, onNormal.z * d};
    }
    // Removes the part of v along the normal. For a nearly zero normal Project returns zero, so v
    // comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // The normal must have unit length, because nothing here divides by it. With dir (1, -1, 0)
    // and normal (0, 1, 0), f is 2 and the result is (1, 1, 0).
    static constexpr Vector3 Reflect(Vector3 dir, Vector3 normal) {
        const float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y, f * normal.z + dir.z};
    }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of nearly parallel vectors just past 1 or -1, where acos
        // would return NaN; the clamp prevents that.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Only the side that axis points to matters, not its length. Forward to right about up gives
    // +90, since their cross product is up; swapping from and to gives -90. When the dot product
    // is zero, as for opposite vectors, the angle stays positive.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        const float a = Angle(from, to);
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
    // Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1,
    // 3, 0).
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, Vector3 a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(Vector3 a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
// Equal when the squared distance is below 9.99999944e-11 (absorbs float round-off).
constexpr bool operator==(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

}  // namespace engine
