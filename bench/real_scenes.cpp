// The real scenes at rest and busy, next to the reference frames of the same run, and each
// figure's ratio to its reference printed at the end (machine load cancels out of the ratios):
// - BM_GamePlayAtRest/board:1: "GamePlay" level 5 with 298 resting pieces
//   (data/level5_full_board.json), nothing moving; /board:0 the same level empty.
// - BM_ShowcaseAtRest: the template's gallery at rest.
// - BM_GamePlayChain: level 5 with a board set for a chain (data/level5_chain_board.json): the
//   red offer dropped on the centre cell pulls in three red runs, they clear, the board settles;
//   timed from the drop over 240 frames. Counter steps_per_s.
// - BM_LevelFrame (the busy level 45 of bench_game_level), BM_StillBoardFrame, BM_BusyBoardFrame/0.
// The at-rest scenes are read against BM_StillBoardFrame, the busy ones against BM_BusyBoardFrame/0.
// Instructions per frame of the same scenes: bench/frame_instructions.sh (docs/performance.md).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/SimRunner.h"
#include "engine/core/Engine.h"
#include "game/GamePlayHandler.h"
#include "level_frame.h"
#include "morvane/Draggable.h"
#include "reference_frames.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
const std::string kData = HEXPILE_BENCH_DATA;

std::unique_ptr<app::SimRunner> Start(const std::string& scene, int level, const std::string& board) {
    app::SimOptions o;
    o.scene = scene;
    if (level >= 0) o.level = level;
    o.seed = 1;
    o.boardPath = board;
    auto sim = std::make_unique<app::SimRunner>(o);
    sim->Run(120);  // set-up done, tweens and the first checks over
    return sim;
}

void BM_GamePlayAtRest(benchmark::State& state) {
    auto sim = Start("GamePlay", 5, state.range(0) ? kData + "/level5_full_board.json" : "");
    GamePlayHandler* gp = GamePlayHandler::instance.get();
    if (!gp || gp->IsBoardBusy()) {
        state.SkipWithError("level 5 is not at rest");
        return;
    }
    engine::Engine& e = sim->engine();
    for (auto _ : state) e.Step(kDt);
    int pieces = 0;
    for (auto& cell : gp->TheGrid) pieces += cell->transform().childCount();
    state.counters["pieces_on_cells"] = pieces;
}
BENCHMARK(BM_GamePlayAtRest)->ArgName("board")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ShowcaseAtRest(benchmark::State& state) {
    auto sim = Start("Showcase", -1, "");
    engine::Engine& e = sim->engine();
    for (auto _ : state) e.Step(kDt);
}
BENCHMARK(BM_ShowcaseAtRest)->Unit(benchmark::kMicrosecond);

void BM_GamePlayChain(benchmark::State& state) {
    constexpr int kFrames = 240;
    std::int64_t frames = 0;
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = Start("GamePlay", 5, kData + "/level5_chain_board.json");
        GamePlayHandler* gp = GamePlayHandler::instance.get();
        engine::GameObject* offer = nullptr;
        if (gp && !gp->StackHolders.empty())
            for (engine::Transform* t : gp->StackHolders[0]->transform().children())
                if (!offer && t->gameObject().GetComponent<Morvane::Draggable>()) offer = &t->gameObject();
        if (!offer || gp->TheGrid.empty()) {
            state.SkipWithError("no offer or no board");
            return;
        }
        const int before =
            gp->TheGrid[1]->transform().childCount() + gp->TheGrid[3]->transform().childCount();
        sim->Drag(app::SimTarget::Object(static_cast<long long>(offer->id())),
                  app::SimTarget::Object(static_cast<long long>(gp->TheGrid[0]->id())), 6);
        state.ResumeTiming();
        sim->Run(kFrames);
        frames += kFrames;
        state.PauseTiming();
        const int after = gp->TheGrid[1]->transform().childCount() + gp->TheGrid[3]->transform().childCount();
        cleared += after < before;
        sim.reset();
        state.ResumeTiming();
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["chains"] = cleared;
}
BENCHMARK(BM_GamePlayChain)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LevelFrame(benchmark::State& state) {
    level_bench::LevelFrame(state);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

void BM_StillBoardFrame(benchmark::State& state) {
    puzzle_bench::StillBoardFrame(state);
}
BENCHMARK(BM_StillBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyBoardFrame(benchmark::State& state) {
    puzzle_bench::BusyBoardFrame(state);
}
BENCHMARK(BM_BusyBoardFrame)->ArgName("piece_colliders")->Arg(0)->Unit(benchmark::kMicrosecond);

// The console output as usual, plus the CPU time per iteration (per frame for the chain) of
// every run, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> cpuNs;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            const double ns = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
            cpuNs[r.benchmark_name()] = ns;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& t = reporter.cpuNs;
    auto find = [&t](const std::string& n) {
        auto it = t.find(n);
        return it == t.end() ? 0.0 : it->second;
    };
    const double still = find("BM_StillBoardFrame"), busy = find("BM_BusyBoardFrame/piece_colliders:0");
    struct Row {
        const char* name;
        double perFrameNs;
        double reference;
        const char* against;
    };
    const Row rows[] = {
        {"BM_GamePlayAtRest/board:1", find("BM_GamePlayAtRest/board:1"), still, "BM_StillBoardFrame"},
        {"BM_GamePlayAtRest/board:0", find("BM_GamePlayAtRest/board:0"), still, "BM_StillBoardFrame"},
        {"BM_ShowcaseAtRest", find("BM_ShowcaseAtRest"), still, "BM_StillBoardFrame"},
        {"BM_GamePlayChain (per frame)", find("BM_GamePlayChain/iterations:5") / 240, busy,
         "BM_BusyBoardFrame/0"},
        {"BM_LevelFrame", find("BM_LevelFrame"), busy, "BM_BusyBoardFrame/0"},
    };
    std::printf("\nRatios to the reference frames of this run (CPU time per frame):\n");
    std::printf("  %-30s %10s  %s\n", "figure", "us/frame", "ratio");
    std::printf("  %-30s %10.2f\n", "BM_StillBoardFrame", still / 1e3);
    std::printf("  %-30s %10.2f\n", "BM_BusyBoardFrame/0", busy / 1e3);
    for (const Row& r : rows) {
        if (r.perFrameNs <= 0 || r.reference <= 0) {
            std::printf("  %-30s %10s  (not run)\n", r.name, "-");
            continue;
        }
        std::printf("  %-30s %10.2f  %.2fx %s\n", r.name, r.perFrameNs / 1e3, r.perFrameNs / r.reference,
                    r.against);
    }
    return 0;
}
