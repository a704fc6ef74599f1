#pragma once

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// World-space shape queries behind the collider scene queries. Pure functions, no scene access.
namespace engine::geometry {

struct OrientedBox {
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;  // non-negative, along the box's own axes
};

struct Sphere {
    Vector3 center;
    float radius = 0.0f;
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

}  // namespace engine::geometry
