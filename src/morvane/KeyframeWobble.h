#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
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
