/*
 * Fills the loading bar and brings in the GamePlay scene as two independent jobs that Start sets
 * going together: the bar follows its tween, not the real loading progress, and the routine
 * doesn't wait for the bar.
 */
#include "game/panel_handlers/LoadingHandler.h"

#include <memory>

#include "engine/anim/Tween.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"

namespace {
engine::Routine LoadGamePlay() {
    co_await engine::WaitForSeconds{LoadingHandler::kWaitSeconds};
    std::shared_ptr<engine::AsyncOperation> op =
        engine::Engine::Current().scenes().LoadSceneAsync("GamePlay");
    while (op && !op->isDone && !op->failed) co_await engine::NextFrame{};
}
}  // namespace

void LoadingHandler::Start() {
    if (engine::Slider* s = theSlider.get()) {
        engine::Ref<engine::Slider> bar = theSlider;
        engine::Tweens::Value(
            s->value(), 1.0f, kBarSeconds,
            [bar](float v) {
                if (engine::Slider* b = bar.get()) b->SetValueWithoutNotify(v);
            },
            &gameObject());
    }
    StartRoutine(LoadGamePlay());
}

ENGINE_FIELD_CODE(LoadingHandler);
