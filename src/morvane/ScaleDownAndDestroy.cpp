/*
 * Shrinks its object to nothing over a set duration and then destroys it, starting by itself in
 * Start. Enabled instances also register in a list kept per engine, which AnyActive searches to
 * tell whether one is still at work.
 */
#include "morvane/ScaleDownAndDestroy.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Morvane {

namespace {
// Holds plain pointers it does not own; OnEnable and OnDisable must stay paired so that no entry
// outlives its component.
struct Shrinking {
    std::vector<ScaleDownAndDestroy*> enabled;
};
}  // namespace

void ScaleDownAndDestroy::OnEnable() {
    gameObject().engine().Local<Shrinking>().enabled.push_back(this);
}

void ScaleDownAndDestroy::OnDisable() {
    std::erase(gameObject().engine().Local<Shrinking>().enabled, this);
}

bool ScaleDownAndDestroy::AnyActive() {
    for (const ScaleDownAndDestroy* s : engine::Engine::Current().Local<Shrinking>().enabled)
        if (s->isActiveAndEnabled()) return true;
    return false;
}

void ScaleDownAndDestroy::Start() {
    StartRoutine(ShrinkAndDestroy());
}

engine::Routine ScaleDownAndDestroy::ShrinkAndDestroy() {
    // Each step blends from this fixed scale, so the shrink is linear: 0.25 s into a 0.5 s
    // duration gives half size.
    const engine::Vector3 recorded = transform().localScale();
    float elapsed = 0.0f;
    // Compared in floating point, so a zero duration ends at once instead of dividing by zero.
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        const float f = engine::Mathf::Clamp01(elapsed / duration);
        transform().SetLocalScale(engine::Vector3::Lerp(recorded, engine::Vector3::zero, f));
        co_await engine::NextFrame{};
    }
    // Reached directly when the loop never runs, so the scale is set to zero here too.
    transform().SetLocalScale(engine::Vector3::zero);
    engine::Destroy(&gameObject());
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::ScaleDownAndDestroy);
