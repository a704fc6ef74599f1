// Cost of the board's neighbour sweep and the pointer ray on a full board: 37 cell colliders and
// five piece colliders per cell on another layer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

using namespace engine;

namespace {

// Builds a hexagonal board of cells with piled pieces inside its own engine and times three
// physics queries against it. Each benchmark constructs a fresh board before its loop, so set-up
// stays out of the measured time.
struct Board {
    Engine engine;
    std::vector<GameObject*> cells;
    Board() {
        for (int q = -3; q <= 3; ++q)
            for (int r = -3; r <= 3; ++r) {
                // Of the 49 pairs of q and r, 12 have a sum beyond 3; skipping them leaves 37.
                if (std::abs(q + r) > 3) continue;
                GameObject* cell = engine.CreateGameObject("cell");
                // Puts adjacent centres 2 units apart: one step in r moves 1 in x and 1.732 in z.
                cell->transform().SetPosition({2.0f * (q + r * 0.5f), 0.0f, -1.7320508f * r});
                cell->SetLayer(1);
                cell->AddComponent<BoxCollider>()->size = {1.7f, 0.2f, 1.3f};
                for (int k = 0; k < 5; ++k) {
                    GameObject* piece = engine.CreateGameObject("piece", &cell->transform());
                    piece->transform().SetLocalPosition({0, 0.2f + 0.104f * k, 0});
                    piece->AddComponent<BoxCollider>()->size = {1.6f, 0.1f, 1.6f};
                }
                cells.push_back(cell);
            }
    }
};

void BM_NeighbourSweep(benchmark::State& state) {
    Board board;
    std::size_t i = 0;
    for (auto _ : state) {
        GameObject* cell = board.cells[i++ % board.cells.size()];
        // A radius of 1.27 reaches a side neighbour, whose box starts at 2 - 0.85 = 1.15, but not
        // the next ring.
        auto hits = Physics::SphereCastAll(cell->transform().position(), 1.27f, Vector3::up, 0.04f, 6);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_NeighbourSweep);

void BM_PointerRay(benchmark::State& state) {
    Board board;
    RaycastHit hit;
    for (auto _ : state) {
        // The ray comes down at a slant to (0.3, 0, 0), inside the centre cell, so it meets that
        // cell's pile.
        bool any = Physics::Raycast(Ray({0.3f, 30, -20}, Vector3(0, -30, 20)), hit);
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_PointerRay);

void BM_TriggerPass(benchmark::State& state) {
    Board board;
    GameObject* marker = board.engine.CreateGameObject("marker");
    marker->AddComponent<BoxCollider>()->isTrigger = true;
    PhysicsSystem& physics = PhysicsSystem::Install(board.engine);
    // Calling the pass directly leaves the rest of an engine step out of the timing.
    for (auto _ : state) physics.OnTriggers();
}
BENCHMARK(BM_TriggerPass);

}  // namespace
