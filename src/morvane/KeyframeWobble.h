#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/time/Time.h"

namespace Morvane::detail {

// `d` scaled to length 1; zero for a (near) zero vector.
inline engine::Vector3 UnitDirection(const engine::Vector3& d) {
    const float length = d.Magnitude();
    return length > 0.00001f ? d / length : engine::Vector3::zero;
}

// The keyframe routine the three wobble animations share. `Access` reads and writes the animated
// value (Get/Set) and interpolates it (Interpolate); `keys` are the keyframes, `start` the value
// the first segment starts from. Each keyframe takes duration / keys.size() seconds; a new segment
// starts from wherever the value is then (another wobble may be moving it too). The caller puts
// the value back afterwards, so `finish` runs once the keyframes have passed.
// One vector of a transform (its world position, its local scale) as the keyframe routine reads
// and writes it.
template <engine::Vector3 (engine::Transform::*Get_)() const,
          void (engine::Transform::*Set_)(const engine::Vector3&)>
struct TransformVector {
    engine::Transform* t;
    engine::Vector3 Get() const { return (t->*Get_)(); }
    void Set(const engine::Vector3& v) const { (t->*Set_)(v); }
    static engine::Vector3 Interpolate(engine::Vector3 a, engine::Vector3 b, float f) {
        return engine::Vector3::Lerp(a, b, f);
    }
};
using WorldPosition = TransformVector<&engine::Transform::position, &engine::Transform::SetPosition>;
using LocalScale = TransformVector<&engine::Transform::localScale, &engine::Transform::SetLocalScale>;

// The keyframes base + unit direction x magnitude x multiplier, one per multiplier.
inline std::vector<engine::Vector3> OffsetKeys(engine::Vector3 base, engine::Vector3 direction,
                                               float magnitude, const std::vector<float>& multipliers) {
    const engine::Vector3 unit = UnitDirection(direction);
    std::vector<engine::Vector3> keys;
    keys.reserve(multipliers.size());
    for (float m : multipliers) keys.push_back(base + unit * (magnitude * m));
    return keys;
}

template <class Value, class Access, class Finish>
engine::Routine RunKeyframes(Access access, std::vector<Value> keys, float duration, Value start,
                             Finish finish) {
    const int n = static_cast<int>(keys.size());
    if (n > 0) {
        const float segment = duration / static_cast<float>(n);
        float elapsed = 0.0f;
        int previous = 0;
        while (elapsed < duration) {
            elapsed += engine::Time::deltaTime();
            const int k = static_cast<int>(std::floor(elapsed / duration * static_cast<float>(n)));
            if (k >= n) break;
            if (k != previous) {
                start = access.Get();
                previous = k;
            }
            const float t = engine::Mathf::Clamp01(std::fmod(elapsed, segment) / segment);
            access.Set(Access::Interpolate(start, keys[static_cast<std::size_t>(k)], t));
            co_await engine::NextFrame{};
        }
    }
    finish();
}

}  // namespace Morvane::detail
