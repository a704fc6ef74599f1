#pragma once

// A plain player for whole-attempt tests of the gameplay scene: puts the first offered stack on
// a free cell next to the same top colour (else on any free cell) until the level ends. It is
// deterministic for a seed, so a recording is always the same attempt.

#include <nlohmann/json.hpp>

#include "app/SimRunner.h"
#include "content/BoardBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/GamePlayHandler.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
#include "morvane/Draggable.h"
#include "morvane/RenderAccess.h"
#include "morvane/SpawnerOfStackContainer.h"

namespace {

inline GamePlayHandler* Gp() {
    return GamePlayHandler::instance.get();
}

inline bool Playing() {
    return Gp() && Gp()->state() == GamePlayHandler::LevelState::Playing;
}

// Waits until the board is quiet (or the level ended).
inline void Settle(app::SimRunner& sim) {
    int idle = 0;
    for (int f = 0; f < 3600 && idle < 8; ++f) {
        sim.Run(1);
        if (!Playing()) return;
        idle = Gp()->IsBoardBusy() ? 0 : idle + 1;
    }
}

// A plain player: the first offered stack onto the first free playable cell, until the level
// ends. Deterministic for a seed, so the recording is always the same attempt. With `touch` it
// drags with a finger, letting go below the cell by the carried stack's clearance (docs/input.md)
// so the stack it carries lands on the cell.
inline void PlayUntilEnd(app::SimRunner& sim, int maxMoves = 200, bool touch = false) {
    sim.Run(90);
    Settle(sim);
    for (int m = 0; m < maxMoves && Playing(); ++m) {
        engine::GameObject* offer = nullptr;
        for (const auto& holder : Gp()->StackHolders)
            if (const auto* slot = holder.get()) {
                for (int i = 0; i < slot->transform().childCount() && !offer; ++i) {
                    engine::GameObject& c = slot->transform().GetChild(i)->gameObject();
                    if (!c.destroyPending() && c.GetComponent<Morvane::Draggable>()) offer = &c;
                }
                if (offer) break;
            }
        if (!offer) {
            sim.Run(5);
            continue;
        }
        // A free cell next to one whose top piece has the offer's top colour, else any free cell.
        auto top = [](const engine::GameObject& stack) {
            const int n = stack.transform().childCount();
            return n ? Morvane::MaterialColor(stack.transform()
                                                  .GetChild(n - 1)
                                                  ->gameObject()
                                                  .GetComponent<engine::MeshRenderer>())
                     : engine::Color::clear;
        };
        const engine::Color want = top(*offer);
        int target = -1, fallback = -1;
        const auto& grid = Gp()->TheGrid;
        // Cells 0 and 1 are neighbours: their distance is the board's spacing.
        const float spacing =
            (grid[0].get()->transform().position() - grid[1].get()->transform().position()).Magnitude();
        for (int n = 0; n < static_cast<int>(grid.size()) && target < 0; ++n) {
            engine::GameObject* cell = grid[static_cast<size_t>(n)].get();
            if (!cell || !cell->activeInHierarchy() || cell->transform().childCount() > 0) continue;
            const auto* lock = cell->GetComponent<DisabledGridHandler>();
            if (lock && lock->MyLockType != DisabledGridHandler::LockedGridType::None) continue;
            if (fallback < 0) fallback = n;
            for (const auto& ref : grid) {
                const engine::GameObject* other = ref.get();
                if (!other || other == cell || other->transform().childCount() == 0) continue;
                const float d = (other->transform().position() - cell->transform().position()).Magnitude();
                if (d < 1.1f * spacing && top(*other) == want) target = n;
            }
        }
        if (target < 0) target = fallback;
        if (target < 0) {
            sim.Run(240);  // full: the fail countdown runs out
            continue;
        }
        app::SimTarget to = app::SimTarget::Cell(target);
        if (touch) {
            const nlohmann::json rect =
                sim.DumpSection("board")["cells"][static_cast<std::size_t>(target)]["screenRect"];
            const float h = static_cast<float>(engine::Camera::screenHeight());
            to = app::SimTarget::At(
                rect[0].get<float>() + rect[2].get<float>() / 2,
                rect[1].get<float>() + rect[3].get<float>() / 2 + content::kFingerClearance * h);
        }
        sim.Drag(app::SimTarget::Object(static_cast<long long>(offer->id())), to, 10, 0, touch);
        sim.Run(11);
        Settle(sim);
    }
    for (int f = 0; f < 600 && Playing(); ++f) sim.Run(1);
}

}  // namespace
