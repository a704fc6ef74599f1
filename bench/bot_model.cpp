// The bot's model: the prediction of one candidate move on a busy board (copy the board, drop
// the stack, play the queue and the clears to rest, score the result), goal under 20 us; and
// the choice of a whole move over three offers (every offer x free cell, lookahead 1 to 3).

#include <benchmark/benchmark.h>

#include <random>

#include "app/bot/BotModel.h"

namespace {

using namespace app::bot;

// 30 of 37 cells hold stacks of 3 to 9 pieces in runs of up to three of six colours, so most
// drops start transfers and some chain into a clear.
Board BusyBoard(std::uint32_t seed) {
    std::mt19937 rng(seed);
    Board b;
    b.playable.fill(true);
    for (int c = 0; c < kCells; ++c) {
        if (c % 5 == 4) continue;  // the free cells
        const int n = 3 + static_cast<int>(rng() % 7);
        std::uint8_t colour = static_cast<std::uint8_t>(rng() % 6);
        for (int i = 0; i < n; ++i) {
            if (rng() % 3 == 0) colour = static_cast<std::uint8_t>(rng() % 6);
            b.cells[c].p[b.cells[c].n++] = colour;
        }
    }
    return b;
}

void BM_PredictOneCandidate(benchmark::State& state) {
    const Board board = BusyBoard(7);
    // Tops of the neighbours of cell 4 (a free cell): a stack of the first neighbour's top colour.
    const std::vector<std::uint8_t> offer = {2, board.cells[0].Top(), board.cells[0].Top()};
    int transfers = 0, cleared = 0;
    for (auto _ : state) {
        Board next = board;
        const SettleResult r = DropAndSettle(next, offer, 4);
        benchmark::DoNotOptimize(Evaluate(next));
        transfers += r.transfers;
        cleared += r.cleared;
    }
    state.counters["transfers/move"] = static_cast<double>(transfers) / state.iterations();
    state.counters["cleared/move"] = static_cast<double>(cleared) / state.iterations();
}
BENCHMARK(BM_PredictOneCandidate)->Unit(benchmark::kMicrosecond);

void BM_ChooseMove(benchmark::State& state) {
    const Board board = BusyBoard(11);
    const std::vector<std::vector<std::uint8_t>> offers = {{1, 1, 2}, {3, 0}, {5, 5, 5, 4}};
    for (auto _ : state)
        benchmark::DoNotOptimize(ChooseMove(board, offers, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ChooseMove)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
