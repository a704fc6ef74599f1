#pragma once

#include "engine/core/ComponentT.h"
#include "engine/physics/Collider.h"

namespace engine {

// Oriented box: `size` along the object's axes, scaled by its world scale.
class BoxCollider : public ComponentT<BoxCollider, Collider> {
  public:
    Vector3 size{1.0f, 1.0f, 1.0f};
    ENGINE_FIELDS(size)

    geometry::OrientedBox worldBox() const;
    geometry::Shape worldShape() const override {
        geometry::Shape s;
        s.kind = geometry::Shape::Kind::Box;
        s.box = worldBox();
        return s;
    }
};

}  // namespace engine
