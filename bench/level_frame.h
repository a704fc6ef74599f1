#pragma once

// BM_LevelFrame's body, shared by bench_game_level and bench_real_scenes (whose ratios compare it
// with the reference frames of the same run). See game_level.cpp for what it measures.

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

namespace level_bench {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr int kLevel = 45;

inline std::unique_ptr<app::SimRunner> StartLevel(std::uint32_t seed) {
    app::SimOptions o;
    o.scene = "GamePlay";
    o.level = kLevel;
    o.seed = seed;
    auto sim = std::make_unique<app::SimRunner>(o);
    sim->Run(40);  // set-up, ready-made stacks in place
    return sim;
}

inline void LevelFrame(benchmark::State& state) {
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
}  // namespace level_bench
