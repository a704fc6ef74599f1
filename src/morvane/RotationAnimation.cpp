/*
 * Shakes the object's world rotation through a list of keyframes around a remembered base. Shake
 * builds the keys from that base and starts a coroutine, which reads and writes the transform
 * through a small accessor and restores the base at the end.
 */
#include "morvane/RotationAnimation.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "morvane/KeyframeWobble.h"

namespace Morvane {

namespace {

// Holds a bare transform pointer, so it must not be used after that transform is gone.
struct WorldRotation {
    engine::Transform* t;
    engine::Quaternion Get() const { return t->rotation(); }
    void Set(const engine::Quaternion& q) const { t->SetRotation(q); }
    static engine::Quaternion Interpolate(engine::Quaternion a, engine::Quaternion b, float f) {
        return engine::Quaternion::Slerp(a, b, f);
    }
};

}  // namespace

RotationAnimation::RotationAnimation() {
    RegisterMethod("PlaySelectedAnimation", [this] { PlaySelectedAnimation(); });
    RegisterMethod("Shake", [this] { Shake(); });
}

void RotationAnimation::PlaySelectedAnimation() {
    switch (animationType) {
        case RotationAnimationType::Shake:
            Shake();
            break;
    }
}

void RotationAnimation::Shake() {
    // Leaves before the base is recorded, so startRot comes from the first play on an active
    // object.
    if (!gameObject().activeInHierarchy()) return;
    engine::Transform* t = &transform();
    if (!gotStartRot) {
        startRot = t->rotation();
        gotStartRot = true;
    }
    const engine::Quaternion base = startRot;
    std::vector<engine::Quaternion> keys;
    keys.reserve(multipliers.size());
    // The turn is multiplied on the right, so the axis is in the base's own frame. Magnitude 35
    // with multipliers 1, -0.8, 0.5 and 0 gives 35, -28, 17.5 and 0 degrees, the last being the
    // base itself.
    for (float m : multipliers)
        keys.push_back(base * engine::Quaternion::AngleAxis(magnitude * m, rotationAxis));
    StartRoutine(detail::RunKeyframes(WorldRotation{t}, std::move(keys), duration, base,
                                      [t, base] { t->SetRotation(base); }));
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::RotationAnimation);
