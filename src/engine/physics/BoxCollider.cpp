#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

geometry::OrientedBox BoxCollider::worldBox() const {
    const Transform& t = transform();
    const Vector3 s = Vector3::Scale(size, t.lossyScale());
    return {t.TransformPoint(center),
            t.rotation(),
            {std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f}};
}

std::optional<geometry::ContactHit> BoxCollider::SweepSphere(Vector3 origin, float r, Vector3 dir,
                                                             float maxDistance) const {
    return geometry::SweepSphere(origin, r, dir, maxDistance, worldBox());
}

std::optional<geometry::ContactHit> BoxCollider::Raycast(Vector3 origin, Vector3 dir,
                                                         float maxDistance) const {
    return geometry::Raycast(origin, dir, maxDistance, worldBox());
}

bool BoxCollider::Overlaps(const Collider& other) const {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&other))
        return geometry::Overlaps(worldBox(), box->worldBox());
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&other))
        return geometry::Overlaps(worldBox(), sphere->worldSphere());
    return false;  // no other shapes exist
}

bool BoxCollider::OverlapsSphere(const geometry::Sphere& s) const {
    return geometry::Overlaps(worldBox(), s);
}

Vector3 BoxCollider::ClosestPoint(Vector3 p) const {
    return geometry::ClosestPoint(worldBox(), p);
}

}  // namespace engine
