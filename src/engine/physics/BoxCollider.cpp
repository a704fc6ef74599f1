#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

geometry::OrientedBox BoxCollider::worldBox() const {
    // One matrix gives centre, axes and scale; walking the chain once per query keeps sweeps cheap.
    const Matrix4x4 m = transform().localToWorldMatrix();
    geometry::OrientedBox box;
    box.center = m.MultiplyPoint3x4(center);
    const Vector3 fallback[3] = {Vector3::right, Vector3::up, Vector3::forward};
    for (int i = 0; i < 3; ++i) {
        const Vector3 column = m.GetColumn(i).xyz();
        const float length = column.Magnitude();
        box.axes[i] = length > 1e-12f ? column / length : fallback[i];
        box.halfExtents[i] = std::fabs(size[i]) * length * 0.5f;
    }
    return box;
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::BoxCollider);
