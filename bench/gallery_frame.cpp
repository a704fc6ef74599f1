// Logic cost of one frame of the showcase gallery: every set-up built (the classic board and the
// variant boards side by side), the camera resting on one, through the sim runner (null renderer
// and audio, fixed 60 fps step). Goal: under 100 us per frame. The draw calls of the same frame
// are reported by `hexpile shot --scene Showcase` (goal: at most 40).

#include <benchmark/benchmark.h>

#include <memory>

#include "app/SimRunner.h"

namespace {

std::unique_ptr<app::SimRunner> Gallery(const char* stop) {
    app::SimOptions o;
    o.scene = "Showcase";
    o.seed = 3;
    auto sim = std::make_unique<app::SimRunner>(o);
    sim->Run(3);
    if (stop) sim->Click(app::SimTarget::Path(stop));
    sim->Run(240);  // past the glide and the set-ups' own start-up
    return sim;
}

void BM_GalleryFrameOnTheClassicBoard(benchmark::State& state) {
    auto sim = Gallery(nullptr);
    for (auto _ : state) sim->Run(1);
}
BENCHMARK(BM_GalleryFrameOnTheClassicBoard)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrameOnTheComponentsStage(benchmark::State& state) {
    auto sim = Gallery("GalleryBar/Parts");
    for (auto _ : state) sim->Run(1);
}
BENCHMARK(BM_GalleryFrameOnTheComponentsStage)->Unit(benchmark::kMicrosecond);

}  // namespace
