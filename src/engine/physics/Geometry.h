#pragma once

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// World-space shape queries behind the collider scene queries. Pure functions, no scene access.
namespace engine::geometry {

struct OrientedBox {
    Vector3 center;
    Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};  // unit, orthogonal
    Vector3 halfExtents;                                                // non-negative, along axes[0..2]

    static OrientedBox FromRotation(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
        return {center,
                {rotation * Vector3::right, rotation * Vector3::up, rotation * Vector3::forward},
                halfExtents};
    }
    Vector3 ToLocal(Vector3 worldPoint) const {
        const Vector3 d = worldPoint - center;
        return {Vector3::Dot(d, axes[0]), Vector3::Dot(d, axes[1]), Vector3::Dot(d, axes[2])};
    }
    Vector3 LocalDirection(Vector3 worldDir) const {
        return {Vector3::Dot(worldDir, axes[0]), Vector3::Dot(worldDir, axes[1]),
                Vector3::Dot(worldDir, axes[2])};
    }
    Vector3 ToWorldDirection(Vector3 local) const {
        return axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
    }
};

struct Sphere {
    Vector3 center;
    float radius = 0.0f;
};

// A collider's world shape, evaluated once per query.
struct Shape {
    enum class Kind { Box, Sphere } kind = Kind::Box;
    OrientedBox box;
    Sphere sphere;

    Vector3 center() const { return kind == Kind::Box ? box.center : sphere.center; }
};

struct ContactHit {
    float distance = 0.0f;  // along the (unit) direction; 0 when overlapping at the start
    Vector3 point;          // on the shape's surface (or inside it for a start overlap)
    Vector3 normal;         // away from the shape, towards the query
};

Vector3 ClosestPoint(const OrientedBox& box, Vector3 p);
Vector3 ClosestPoint(const Sphere& s, Vector3 p);

// First contact of a sphere of `radius` moving from origin along the unit vector dir for up to
// maxDistance. A sphere that already overlaps (or touches) the shape reports distance 0.
std::optional<ContactHit> SweepSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance,
                                      const OrientedBox& box);
std::optional<ContactHit> SweepSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance,
                                      const Sphere& target);

// First entry of a ray (unit dir) into the shape within maxDistance. A ray that starts inside a
// shape does not hit it (only surfaces facing the ray count).
std::optional<ContactHit> Raycast(Vector3 origin, Vector3 dir, float maxDistance, const OrientedBox& box);
std::optional<ContactHit> Raycast(Vector3 origin, Vector3 dir, float maxDistance, const Sphere& target);

bool Overlaps(const OrientedBox& a, const OrientedBox& b);
bool Overlaps(const OrientedBox& box, const Sphere& s);
bool Overlaps(const Sphere& a, const Sphere& b);

// The same queries on either kind of shape.
Vector3 ClosestPoint(const Shape& shape, Vector3 p);
std::optional<ContactHit> SweepSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance,
                                      const Shape& s);
std::optional<ContactHit> Raycast(Vector3 origin, Vector3 dir, float maxDistance, const Shape& s);
bool Overlaps(const Shape& a, const Shape& b);

}  // namespace engine::geometry
