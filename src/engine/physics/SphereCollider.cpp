#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

geometry::Sphere SphereCollider::worldSphere() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    const float k = Mathf::Max(std::fabs(s.x), Mathf::Max(std::fabs(s.y), std::fabs(s.z)));
    return {t.TransformPoint(center), std::fabs(radius) * k};
}

std::optional<geometry::ContactHit> SphereCollider::SweepSphere(Vector3 origin, float r, Vector3 dir,
                                                                float maxDistance) const {
    return geometry::SweepSphere(origin, r, dir, maxDistance, worldSphere());
}

std::optional<geometry::ContactHit> SphereCollider::Raycast(Vector3 origin, Vector3 dir,
                                                            float maxDistance) const {
    return geometry::Raycast(origin, dir, maxDistance, worldSphere());
}

bool SphereCollider::Overlaps(const Collider& other) const {
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&other))
        return geometry::Overlaps(worldSphere(), sphere->worldSphere());
    return other.OverlapsSphere(worldSphere());
}

bool SphereCollider::OverlapsSphere(const geometry::Sphere& s) const {
    return geometry::Overlaps(worldSphere(), s);
}

Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
    return geometry::ClosestPoint(worldSphere(), p);
}

}  // namespace engine
