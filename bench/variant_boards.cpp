// Logic cost of one frame on the template's variant boards, run through the sim runner (null
// renderer and audio, fixed 60 fps step). Goal: under 50 us per frame each.
// - Pies: 19 cells full of five-slice pies sharing three colours, every cell asking for a check at
//   once: slices glide between pies, pies reorder, full pies clear. Frames are timed while the
//   board is busy; a board that has come to rest is built again (untimed).
// - SelectJump: 7 cells of eight pieces; every 12 frames a tap lifts a cell's top run and the
//   next tap sends it to another cell, so pieces are always lifting, sinking or flying.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/SimRunner.h"
#include "engine/core/Engine.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/ParabolicJump.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/Slice.h"

namespace {

std::unique_ptr<app::SimRunner> Start(const std::string& scene, const std::string& board) {
    const auto file =
        std::filesystem::temp_directory_path() / ("hexpile-bench-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << board;
    app::SimOptions o;
    o.scene = scene;
    o.seed = 3;
    o.boardPath = file.string();
    auto sim = std::make_unique<app::SimRunner>(o);
    std::filesystem::remove(file);
    sim->Run(3);
    return sim;
}

std::string PieBoard() {
    const char* colors[] = {"Blue", "Red", "Green"};
    std::string cells;
    for (int n = 0; n < 19; ++n) {
        std::string pie;
        for (int k = 0; k < 5; ++k) {
            if (k) pie += ", ";
            pie += std::string("\"") + colors[(n + k / 2) % 3] + "\"";
        }
        if (n) cells += ", ";
        cells += "\"" + std::to_string(n) + "\": [" + pie + "]";
    }
    return "{\"cells\": {" + cells + "}}";
}

std::unique_ptr<app::SimRunner> BusyPies() {
    auto sim = Start("Pies", PieBoard());
    for (auto* cell : sim->engine().FindObjectsOfType<Morvane::CheckNeighbours>())
        cell->StartCheckNeighbourColorsCoroutine(0, false);
    sim->Run(5);
    return sim;
}

bool PiesBusy(app::SimRunner& sim) {
    for (auto* s : sim.engine().FindObjectsOfType<Morvane::Slice>())
        if (s->isMoving) return true;
    for (auto* q : sim.engine().FindObjectsOfType<Morvane::CheckNeighboursQueue>())
        if (!q->IsIdle()) return true;
    return false;
}

void BM_BusyPieBoardFrame(benchmark::State& state) {
    auto sim = BusyPies();
    long moving = 0, frames = 0, rebuilds = 0;
    for (auto _ : state) {
        sim->Run(1);
        ++frames;
        for (auto* s : sim->engine().FindObjectsOfType<Morvane::Slice>()) moving += s->isMoving;
        if (!PiesBusy(*sim)) {
            state.PauseTiming();
            sim = BusyPies();
            ++rebuilds;
            state.ResumeTiming();
        }
    }
    state.counters["slices_moving"] = static_cast<double>(moving) / static_cast<double>(frames);
    state.counters["rebuilds"] = static_cast<double>(rebuilds);
}
BENCHMARK(BM_BusyPieBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_BusySelectJumpBoardFrame(benchmark::State& state) {
    // One colour everywhere, and no clearing: every move is accepted, so the board never rests.
    auto sim =
        Start("SelectJump",
              R"({"cells": {"0": ["Blue", "Blue", "Blue", "Blue"], "1": ["Blue", "Blue", "Blue", "Blue"],
        "2": ["Blue", "Blue", "Blue", "Blue"], "3": ["Blue", "Blue", "Blue", "Blue"], "4": ["Blue", "Blue", "Blue", "Blue"],
        "5": ["Blue", "Blue", "Blue", "Blue"], "6": ["Blue", "Blue", "Blue", "Blue"]}})");
    for (auto* cell : sim->engine().FindObjectsOfType<Morvane::CheckNeighbours>())
        cell->countOfStacksNeededToMatch = 999;
    Morvane::ShowcaseParent* root = sim->engine().FindObjectOfType<Morvane::ShowcaseParent>();
    long frames = 0, flying = 0, moves = 0;
    int from = 0, wait = 0;
    for (auto _ : state) {
        // Tap a cell to lift its run, and once it is up tap the next cell to send it there.
        if (wait > 0) {
            --wait;
        } else if (!root->IsAnyStackJumping()) {
            auto count = [&](int n) {
                return sim->FindByPath("SelectJump/Board/Cell " + std::to_string(n))
                    ->transform()
                    .childCount();
            };
            if (!root->IsSelectableLevitating()) {
                // Lift the fullest cell's run...
                from = 0;
                for (int n = 1; n < 7; ++n)
                    if (count(n) > count(from)) from = n;
                sim->Click(app::SimTarget::Path("SelectJump/Board/Cell " + std::to_string(from)));
            } else {
                // ...and send it to the emptiest other one, which has room for it.
                int to = from == 0 ? 1 : 0;
                for (int n = 0; n < 7; ++n)
                    if (n != from && count(n) < count(to)) to = n;
                sim->Click(app::SimTarget::Path("SelectJump/Board/Cell " + std::to_string(to)));
                ++moves;
            }
            wait = 8;
        }
        sim->Run(1);
        ++frames;
        flying += root->CountJumpingStacks();
    }
    state.counters["flying"] = static_cast<double>(flying) / static_cast<double>(frames);
    state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_BusySelectJumpBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
