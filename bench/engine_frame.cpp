// One engine frame with a busy scene: 1,000 objects with an Update each and 500 routines that
// wait a frame or a short time, the load of a full board with pieces in flight.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace {

class Spinner : public engine::ComponentT<Spinner> {
  public:
    float angle = 0.0f;
    void Update() override { angle += 90.0f * engine::Time::deltaTime(); }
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
