/*
 * Applies a turn and a scale once in Awake, with the parent put back last so that its own
 * transform does not alter them.
 */
#include "morvane/SetTransformOnEnable.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Morvane {

void SetTransformOnEnable::Awake() {
    auto& t = transform();
    engine::Transform* parent = shouldUnparentAtStart ? t.parent() : nullptr;
    if (parent) t.SetParent(nullptr, true);
    t.Rotate(rotationAtStart, engine::Space::Self);
    // The field itself is corrected: (0, 2, -1) becomes (1, 2, 1).
    if (scaleAtStart.x <= 0) scaleAtStart.x = 1;
    if (scaleAtStart.y <= 0) scaleAtStart.y = 1;
    if (scaleAtStart.z <= 0) scaleAtStart.z = 1;
    t.SetLocalScale(scaleAtStart);
    if (parent) t.SetParent(parent, true);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::SetTransformOnEnable);
