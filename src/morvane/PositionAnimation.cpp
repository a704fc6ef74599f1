/*
 * Plays a short wobble of the object's world position. Each play reads the current position,
 * derives the keyframes from it and hands them to a coroutine whose end callback puts the object
 * back. The registered names let the plays be started by string.
 */
#include "morvane/PositionAnimation.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "morvane/KeyframeWobble.h"

namespace Morvane {

PositionAnimation::PositionAnimation() {
    RegisterMethod("PlaySelectedAnimation", [this] { PlaySelectedAnimation(); });
    RegisterMethod("Move", [this] { Move(); });
}

void PositionAnimation::PlaySelectedAnimation() {
    switch (animationType) {
        case RotationAnimationType::Move:
            Move();
            break;
    }
}

void PositionAnimation::Move() {
    engine::Transform* t = &transform();
    // Read afresh at every play and captured by value below, so the run returns to where this call
    // found the object.
    const engine::Vector3 base = t->position();
    std::vector<engine::Vector3> keys = detail::OffsetKeys(base, direction, magnitude, multipliers);
    engine::Vector3 start = base;
    // With snapping on, the object jumps to the first key at once and the run starts there instead
    // of easing out from base.
    if (isSnappingToFirstMultiplier && !keys.empty()) {
        t->SetPosition(keys.front());
        start = keys.front();
    }
    StartRoutine(detail::RunKeyframes(detail::WorldPosition{t}, std::move(keys), duration, start,
                                      [t, base] { t->SetPosition(base); }));
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::PositionAnimation);
