// One engine frame with a busy scene: 1,000 objects with an Update each and 500 routines that
// wait a frame or a short time, the load of a full board with pieces in flight.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace {

class Spinner : public engine::ComponentT<Spinner> {
  public:
    float angle = 0.0f;
    void Update() override { angle += 90.0f * engine::Time::deltaTime(); }

    ENGINE_FIELDS(angle)
};

class Waiter : public engine::ComponentT<Waiter> {
  public:
    int ticks = 0;
    engine::Routine Frames() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    engine::Routine Timed() {
        for (;;) {
            ++ticks;
            co_await engine::WaitForSeconds{0.05f};
        }
    }

    ENGINE_FIELDS(ticks)
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Log::SetTerminal(false);
    engine::Engine e;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 1000; ++i) {
        // Ten boards of a hundred pieces, so the hierarchy walk has some depth.
        engine::GameObject* g = e.CreateGameObject("piece");
        if (i % 100 != 0)
            g->transform().SetParent(&e.roots()[static_cast<std::size_t>(i / 100)]->transform());
        g->AddComponent<Spinner>();
        if (i % 2 == 0) waiters.push_back(g->AddComponent<Waiter>());
    }
    for (std::size_t i = 0; i < waiters.size(); ++i)
        waiters[i]->StartRoutine(i % 2 == 0 ? waiters[i]->Frames() : waiters[i]->Timed());
    e.Step(1.0f / 60.0f);
    for (auto _ : state) e.Step(1.0f / 60.0f);
    state.counters["routines"] = static_cast<double>(e.routines().liveCount());
    engine::Log::SetTerminal(true);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// World matrices of a board's worth of pieces (cell -> stack -> piece), as the renderer reads them.
void BM_WorldMatrices(benchmark::State& state) {
    engine::Log::SetTerminal(false);
    engine::Engine e;
    std::vector<engine::Transform*> pieces;
    engine::GameObject* board = e.CreateGameObject("board");
    board->transform().SetLocalRotation(engine::Quaternion::Euler(30, 0, 0));
    for (int c = 0; c < 37; ++c) {
        engine::GameObject* cell = e.CreateGameObject("cell", &board->transform());
        cell->transform().SetLocalPosition({static_cast<float>(c % 7), 0, static_cast<float>(c / 7)});
        for (int p = 0; p < 27; ++p) {
            engine::GameObject* piece = e.CreateGameObject("piece", &cell->transform());
            piece->transform().SetLocalPosition({0, 0.2f * static_cast<float>(p), 0});
            pieces.push_back(&piece->transform());
        }
    }
    float sum = 0.0f;
    int frame = 0;
    for (auto _ : state) {
        // One stack moves per frame, as when a piece flies.
        ++frame;
        board->transform().GetChild(frame % 37)->SetLocalPosition({0, 0.01f * static_cast<float>(frame), 0});
        for (engine::Transform* t : pieces) sum += t->localToWorldMatrix().m[12];
    }
    benchmark::DoNotOptimize(sum);
    state.counters["objects"] = static_cast<double>(pieces.size());
    engine::Log::SetTerminal(true);
}
BENCHMARK(BM_WorldMatrices)->Unit(benchmark::kMicrosecond);

}  // namespace
