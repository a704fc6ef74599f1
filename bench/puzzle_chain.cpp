// A whole move headless: a stack dropped onto the centre cell pulls the red runs of two neighbours
// onto it, the eleven reds clear, the board re-checks and comes to rest. Stepped at 60 steps per
// game second; the figure is steps per wall-clock second (goal: at least 20,000).

#include <benchmark/benchmark.h>

#include "engine/input/PointerEventData.h"
#include "morvane/ShowcaseHost.h"
#include "puzzle_board.h"

namespace {

using namespace puzzle_bench;

void BM_DropMergeClearChain(benchmark::State& state) {
    Morvane::ShowcaseHost host;
    Morvane::Host::Scope scope(host);
    const Color red = kPalette[1];
    int64_t steps = 0;
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto b = std::make_unique<PuzzleBoard>();
            // The centre cell; two of its neighbours hold blue / yellow under five reds.
            GameObject* centre = b->cells[18];
            std::vector<GameObject*> around;
            for (GameObject* c : b->cells)
                if (c != centre &&
                    (c->transform().position() - centre->transform().position()).Magnitude() < 1.1f)
                    around.push_back(c);
            b->Piece(around[0], kPalette[0]);
            b->Piece(around[1], kPalette[2]);
            for (int k = 0; k < 5; ++k) {
                b->Piece(around[0], red);
                b->Piece(around[1], red);
            }
            Morvane::Draggable* offer = b->Offer(0, 1, red);
            b->engine.Step(PuzzleBoard::kDt);
            host.ResetClearedPieces();
            state.ResumeTiming();

            offer->transform().SetPosition(centre->transform().position() + Vector3(0, 1, 0));
            offer->tempCollidingGrid = centre;
            offer->OnPointerUp(engine::PointerEventData{});
            engine::Ref<GameObject> container = &offer->gameObject();
            int quiet = 0;
            int frames = 0;
            while (quiet < 10 && frames < 2000) {
                b->engine.Step(PuzzleBoard::kDt);
                ++frames;
                quiet = (!container && b->Quiet()) ? quiet + 1 : 0;
            }
            steps += frames;
            cleared = host.ClearedPieces();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    if (cleared != 11) state.SkipWithError("the chain did not clear eleven pieces");
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["steps_per_move"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DropMergeClearChain)->Unit(benchmark::kMillisecond);

}  // namespace
