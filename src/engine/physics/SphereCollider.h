#pragma once

#include "engine/core/ComponentT.h"
#include "engine/physics/Collider.h"

namespace engine {

// Sphere: `radius` scaled by the largest axis of the object's world scale.
class SphereCollider : public ComponentT<SphereCollider, Collider> {
  public:
    float radius = 0.5f;
    ENGINE_FIELDS(radius)

    geometry::Sphere worldSphere() const;
    geometry::Shape worldShape() const override {
        geometry::Shape s;
        s.kind = geometry::Shape::Kind::Sphere;
        s.sphere = worldSphere();
        return s;
    }
};

}  // namespace engine
