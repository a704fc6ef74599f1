// A running level of the "GamePlay" scene, headless (null backend, no renderer), through the
// in-process sim runner.
// - BM_LevelFrame: logic per frame of a busy level: level 45 of the catalogue (its shape, rewarded,
//   score and permanent locks, ready-made stacks), about 150 pieces on the board, 20 of them in
//   flight, the check queue serving a pass, the once-a-second rebuild, the game manager; the
//   placeholder HUD is removed first. Goal: under 60 us per frame.
// - BM_WholeLevel: a whole level at a fixed 60 Hz step, HUD-less too, with a driver that drops the
//   offers onto free cells as a player would (through the pointer, looking every sixth frame); the
//   counter is frames per second of CPU.
//   Goal: at least 20,000 steps per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "app/SimRunner.h"
#include "engine/core/Engine.h"
#include "game/GamePlayHandler.h"
#include "level_frame.h"
#include "morvane/Draggable.h"

namespace {

using level_bench::kDt;
using level_bench::StartLevel;

void BM_LevelFrame(benchmark::State& state) {
    level_bench::LevelFrame(state);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// Drops an offer onto the first free playable cell whenever the board rests and no drag runs.
struct Player {
    app::SimRunner& sim;
    int busyUntil = 0;

    void Step() {
        // A player looks every few frames, not every frame.
        if (sim.frame() < busyUntil || sim.frame() % 6 != 0) return;
        GamePlayHandler* gp = GamePlayHandler::instance.get();
        if (!gp || gp->IsBoardBusy()) return;
        engine::GameObject* container = nullptr;
        for (auto& slot : gp->StackHolders)
            for (engine::Transform* t : slot->transform().children())
                if (!container && t->gameObject().GetComponent<Morvane::Draggable>())
                    container = &t->gameObject();
        if (!container) return;
        for (auto& ref : gp->TheGridThatIsForPlaying) {
            engine::GameObject* cell = ref.get();
            if (cell && cell->transform().childCount() == 0) {
                sim.Drag(app::SimTarget::Object(static_cast<long long>(container->id())),
                         app::SimTarget::Object(static_cast<long long>(cell->id())), 6);
                busyUntil = sim.frame() + 20;
                return;
            }
        }
    }
};

void BM_WholeLevel(benchmark::State& state) {
    std::int64_t frames = 0;
    int moves = 0, won = 0, lost = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = StartLevel(seed++);
        if (engine::GameObject* hud = sim->FindByPath("HUD")) sim->engine().DestroyImmediate(hud);
        state.ResumeTiming();
        Player player{*sim};
        int f = 0;
        for (; f < 20000; ++f) {
            player.Step();
            sim->Run(1);
            const GamePlayHandler* gp = GamePlayHandler::instance.get();
            if (gp && gp->state() != GamePlayHandler::LevelState::Playing) break;
            if (player.busyUntil == sim->frame() + 19) ++moves;
        }
        frames += f;
        const GamePlayHandler* gp = GamePlayHandler::instance.get();
        won += gp && gp->state() == GamePlayHandler::LevelState::Won;
        lost += gp && gp->state() == GamePlayHandler::LevelState::Failed;
        state.PauseTiming();
        sim.reset();
        state.ResumeTiming();
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["won"] = won;
    state.counters["lost"] = lost;
    state.counters["moves"] = moves;
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
