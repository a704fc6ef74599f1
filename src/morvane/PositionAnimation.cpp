#include "morvane/PositionAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "morvane/KeyframeWobble.h"

namespace Morvane {

namespace {

struct WorldPosition {
    engine::Transform* t;
    engine::Vector3 Get() const { return t->position(); }
    void Set(const engine::Vector3& v) const { t->SetPosition(v); }
    static engine::Vector3 Interpolate(engine::Vector3 a, engine::Vector3 b, float f) {
        return engine::Vector3::Lerp(a, b, f);
    }
};

}  // namespace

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
    const engine::Vector3 base = t->position();
    const engine::Vector3 unit = detail::UnitDirection(direction);
    std::vector<engine::Vector3> keys;
    keys.reserve(multipliers.size());
    for (float m : multipliers) keys.push_back(base + unit * (magnitude * m));
    engine::Vector3 start = base;
    if (isSnappingToFirstMultiplier && !keys.empty()) {
        t->SetPosition(keys.front());
        start = keys.front();
    }
    StartRoutine(detail::RunKeyframes(WorldPosition{t}, std::move(keys), duration, start,
                                      [t, base] { t->SetPosition(base); }));
}

}  // namespace Morvane
