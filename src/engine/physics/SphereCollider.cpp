/*
 * Derives the world sphere from the object's matrix, which carries the local centre into the
 * world.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

geometry::Sphere SphereCollider::worldSphere() const {
    const Matrix4x4 m = transform().localToWorldMatrix();
    float scale = 0.0f;
    // Column lengths are the axis scales: (1, 3, 2) turns radius 0.5 into 1.5.
    for (int i = 0; i < 3; ++i) scale = Mathf::Max(scale, m.GetColumn(i).xyz().Magnitude());
    return {m.MultiplyPoint3x4(center), std::fabs(radius) * scale};
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::SphereCollider);
