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
#include <nlohmann/json.hpp>

#include "app/SimRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "game/GamePlayHandler.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/ColorManager.h"
#include "morvane/Draggable.h"
#include "morvane/ParabolicJump.h"
#include "morvane/SpawnerOfStackContainer.h"
#include "morvane/StackColors.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLevel = 45;

std::unique_ptr<app::SimRunner> StartLevel(std::uint32_t seed) {
    app::SimOptions o;
    o.scene = "GamePlay";
    o.level = kLevel;
    o.seed = seed;
    auto sim = std::make_unique<app::SimRunner>(o);
    sim->Run(40);  // set-up, ready-made stacks in place
    return sim;
}

void BM_LevelFrame(benchmark::State& state) {
    auto sim = StartLevel(3);
    engine::Engine& e = sim->engine();
    if (engine::GameObject* hud = sim->FindByPath("HUD")) e.DestroyImmediate(hud);
    GamePlayHandler* gp = GamePlayHandler::instance.get();
    if (!gp) {
        state.SkipWithError("no level");
        return;
    }
    // Free playable cells get eight pieces in two runs whose colours never meet a neighbour's top.
    const engine::GameObject* piece = e.templates().Get("Piece");
    std::vector<engine::GameObject*> filled;
    for (size_t n = 0; n < gp->TheGrid.size(); ++n) {
        engine::GameObject* cell = gp->TheGrid[n].get();
        auto* lock = cell->GetComponent<DisabledGridHandler>();
        if (!cell->activeInHierarchy() || lock->MyLockType != DisabledGridHandler::LockedGridType::None ||
            cell->transform().childCount() > 0)
            continue;
        for (int k = 0; k < 8; ++k) {
            engine::GameObject* p = engine::Instantiate(*piece, &cell->transform());
            p->transform().SetLocalPosition({0, 0.104f * static_cast<float>(k + 1), 0});
            const int colour = static_cast<int>((n * 5 + static_cast<size_t>(k / 4) * 3) % 9);
            p->GetComponent<Morvane::ColorManager>()->ChangeColor(
                gp->TheGrid[0]
                    ->GetComponent<Morvane::ColorManager>()
                    ->stackColors->colors[static_cast<size_t>(colour)]);
        }
        filled.push_back(cell);
    }
    // Twenty top pieces in flight to the next filled cell, on flights long enough to last the run.
    int flying = 0;
    for (size_t i = 0; i + 1 < filled.size() && flying < 20; ++i, ++flying) {
        engine::Transform* top = filled[i]->transform().GetChild(filled[i]->transform().childCount() - 1);
        auto* jump = top->gameObject().GetComponent<Morvane::ParabolicJump>();
        jump->jumpDuration = 1e6f;
        jump->parentAtStartOfJump = filled[i];
        top->SetParent(&filled[i + 1]->transform(), true);
        jump->SimpleJump(filled[i + 1]->transform().position() + engine::Vector3{0, 1.2f, 0}, false);
    }
    // A pass in its wait: the queue is serving.
    auto* served = filled.back()->GetComponent<Morvane::CheckNeighbours>();
    served->timeBetweenChecks = 1e6f;
    served->StartCheckNeighbourColorsCoroutine(0, false);
    for (int i = 0; i < 10; ++i) e.Step(kDt);
    if (!gp->IsBoardBusy()) state.SkipWithError("board is not busy");

    for (auto _ : state) e.Step(kDt);
    int pieces = 0;
    for (auto& cell : gp->TheGrid) pieces += cell->transform().childCount();
    state.counters["pieces"] = pieces;
    state.counters["flying"] = flying;
    state.counters["locks"] = static_cast<double>(
        std::count_if(gp->TheGrid.begin(), gp->TheGrid.end(), [](const engine::Ref<engine::GameObject>& c) {
            return c->GetComponent<DisabledGridHandler>()->MyLockType !=
                   DisabledGridHandler::LockedGridType::None;
        }));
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
