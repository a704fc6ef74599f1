#pragma once

#include "engine/core/ComponentT.h"
#include "engine/physics/Collider.h"

namespace engine {

// Sphere: `radius` scaled by the largest axis of the object's world scale.
class SphereCollider : public ComponentT<SphereCollider, Collider> {
  public:
    float radius = 0.5f;

    geometry::Sphere worldSphere() const;

    std::optional<geometry::ContactHit> SweepSphere(Vector3 origin, float radius, Vector3 dir,
                                                    float maxDistance) const override;
    std::optional<geometry::ContactHit> Raycast(Vector3 origin, Vector3 dir,
                                                float maxDistance) const override;
    bool Overlaps(const Collider& other) const override;
    bool OverlapsSphere(const geometry::Sphere& s) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
};

}  // namespace engine
