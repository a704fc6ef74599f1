#include "morvane/LookAtObject.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Morvane {

void LookAtObject::Update() {
    const engine::GameObject* watched = objectToLookAt.get();
    if (!watched) return;
    auto& t = transform();
    const engine::Vector3 own = t.position();
    target = watched->transform().position();
    // A fixed axis takes the own coordinate, so the object turns only about the others.
    if (!fixRotationOnX) target.x = own.x;
    if (!fixRotationOnY) target.y = own.y;
    if (!fixRotationOnZ) target.z = own.z;
    // Nothing to face (every axis fixed to the own coordinate, or the objects coincide): keep the
    // pose rather than piling the offset up frame after frame.
    if ((target - own).SqrMagnitude() < 1e-12f) return;
    t.SetRotation(engine::Quaternion::LookRotation(target - own, engine::Vector3::up, t.rotation()));
    t.Rotate(rotationOffset, engine::Space::Self);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::LookAtObject);
