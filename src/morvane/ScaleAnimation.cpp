/*
 * Pulses the object's local scale through keyframes, on request or each time it is enabled. The
 * base scale is recorded once and reused by later plays, and a coroutine runs the keys built from
 * it.
 */
#include "morvane/ScaleAnimation.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "morvane/KeyframeWobble.h"

namespace Morvane {

ScaleAnimation::ScaleAnimation() {
    RegisterMethod("PlaySelectedAnimation", [this] { PlaySelectedAnimation(); });
    RegisterMethod("Scale", [this] { Scale(); });
}

void ScaleAnimation::OnEnable() {
    if (playOnEnable) PlaySelectedAnimation();
}

void ScaleAnimation::PlaySelectedAnimation() {
    switch (animationType) {
        case ScaleAnimationType::Scale:
            Scale();
            break;
    }
}

void ScaleAnimation::Scale() {
    engine::Transform* t = &transform();
    // A replay in the middle of a pulse would otherwise take the half-changed scale as its base.
    if (!gotStartScale) {
        startScale = t->localScale();
        gotStartScale = true;
    }
    const engine::Vector3 base = startScale;
    std::vector<engine::Vector3> keys = detail::OffsetKeys(base, direction, magnitude, multipliers);
    engine::Vector3 start = base;
    // Snapping applies the first key in this call, and the run then starts from it.
    if (isSnappingToFirstMultiplier && !keys.empty()) {
        t->SetLocalScale(keys.front());
        start = keys.front();
    }
    // Copied for the callback, so changing resetOnEnd during a pulse affects only later plays.
    const bool reset = resetOnEnd;
    StartRoutine(
        detail::RunKeyframes(detail::LocalScale{t}, std::move(keys), duration, start, [t, base, reset] {
            if (reset) t->SetLocalScale(base);
        }));
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::ScaleAnimation);
