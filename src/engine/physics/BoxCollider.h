#pragma once

#include "engine/core/ComponentT.h"
#include "engine/physics/Collider.h"

namespace engine {

// Oriented box: `size` along the object's axes, scaled by its world scale.
class BoxCollider : public ComponentT<BoxCollider, Collider> {
  public:
    Vector3 size{1.0f, 1.0f, 1.0f};

    geometry::OrientedBox worldBox() const;

    std::optional<geometry::ContactHit> SweepSphere(Vector3 origin, float radius, Vector3 dir,
                                                    float maxDistance) const override;
    std::optional<geometry::ContactHit> Raycast(Vector3 origin, Vector3 dir,
                                                float maxDistance) const override;
    bool Overlaps(const Collider& other) const override;
    bool OverlapsSphere(const geometry::Sphere& s) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
};

}  // namespace engine
