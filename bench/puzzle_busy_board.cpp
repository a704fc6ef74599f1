// Logic cost of one frame on a busy board (goal: under 50 us) and on a still one; the bodies live
// in reference_frames.h, shared with bench_real_scenes.

#include "reference_frames.h"

namespace {

void BM_BusyBoardFrame(benchmark::State& state) {
    puzzle_bench::BusyBoardFrame(state);
}
BENCHMARK(BM_BusyBoardFrame)->ArgName("piece_colliders")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StillBoardFrame(benchmark::State& state) {
    puzzle_bench::StillBoardFrame(state);
}
BENCHMARK(BM_StillBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
