#include "morvane/ScaleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "morvane/KeyframeWobble.h"

namespace Morvane {

namespace {

struct LocalScale {
    engine::Transform* t;
    engine::Vector3 Get() const { return t->localScale(); }
    void Set(const engine::Vector3& v) const { t->SetLocalScale(v); }
    static engine::Vector3 Interpolate(engine::Vector3 a, engine::Vector3 b, float f) {
        return engine::Vector3::Lerp(a, b, f);
    }
};

}  // namespace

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
    if (!gotStartScale) {
        startScale = t->localScale();
        gotStartScale = true;
    }
    const engine::Vector3 base = startScale;
    const engine::Vector3 unit = detail::UnitDirection(direction);
    std::vector<engine::Vector3> keys;
    keys.reserve(multipliers.size());
    for (float m : multipliers) keys.push_back(base + unit * (magnitude * m));
    engine::Vector3 start = base;
    if (isSnappingToFirstMultiplier && !keys.empty()) {
        t->SetLocalScale(keys.front());
        start = keys.front();
    }
    const bool reset = resetOnEnd;
    StartRoutine(detail::RunKeyframes(LocalScale{t}, std::move(keys), duration, start, [t, base, reset] {
        if (reset) t->SetLocalScale(base);
    }));
}

}  // namespace Morvane
