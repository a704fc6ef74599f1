#include "morvane/ScaleDownAndDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Morvane {

void ScaleDownAndDestroy::Start() {
    StartRoutine(ShrinkAndDestroy());
}

engine::Routine ScaleDownAndDestroy::ShrinkAndDestroy() {
    const engine::Vector3 recorded = transform().localScale();
    float elapsed = 0.0f;
    // Compared in floating point, so a zero duration ends at once instead of dividing by zero.
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        const float f = engine::Mathf::Clamp01(elapsed / duration);
        transform().SetLocalScale(engine::Vector3::Lerp(recorded, engine::Vector3::zero, f));
        co_await engine::NextFrame{};
    }
    transform().SetLocalScale(engine::Vector3::zero);
    engine::Destroy(&gameObject());
}

}  // namespace Morvane
