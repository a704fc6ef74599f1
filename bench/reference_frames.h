#pragma once

// The two reference frames every real-scene figure is read against (bench_puzzle_busy_board and
// bench_real_scenes both register them, so a ratio always compares figures of the same run).
// - BusyBoardFrame: logic of one frame on a busy board: 37 cells holding ~300 pieces, 30 pieces
//   in flight, the check queue serving a pass, three offers waiting. Argument 0: pieces without
//   colliders; 1: every piece carries a collider, so the trigger pass tests each marker against
//   ~300 pieces.
// - StillBoardFrame: a still board of 307 pieces, nothing moving or queued.

#include <benchmark/benchmark.h>

#include "morvane/Host.h"
#include "puzzle_board.h"

namespace puzzle_bench {

inline void BusyBoardFrame(benchmark::State& state) {
    Morvane::Host host;
    Morvane::Host::Scope scope(host);
    PuzzleBoard b(state.range(0) != 0);
    // Eight pieces per cell in runs of two colours that never match a neighbour's top.
    for (size_t i = 0; i < b.cells.size(); ++i)
        for (int k = 0; k < 8; ++k) b.Piece(b.cells[i], kPalette[(i + static_cast<size_t>(k / 4) * 3) % 6]);
    for (int s = 0; s < 3; ++s) b.Offer(s, 3, kPalette[s]);
    b.engine.Step(PuzzleBoard::kDt);

    // Thirty top pieces in flight towards the next cell, on flights long enough to last the run.
    std::vector<engine::Transform*> tops;
    for (int i = 0; i < 30; ++i) tops.push_back(b.cells[static_cast<size_t>(i)]->transform().GetChild(7));
    for (int i = 0; i < 30; ++i) {
        GameObject* from = b.cells[static_cast<size_t>(i)];
        GameObject* to = b.cells[static_cast<size_t>(i + 1)];
        engine::Transform* piece = tops[static_cast<size_t>(i)];
        auto* jump = piece->gameObject().GetComponent<Morvane::ParabolicJump>();
        jump->jumpDuration = 1e6f;
        jump->parentAtStartOfJump = from;
        piece->SetParent(&to->transform(), true);
        jump->SimpleJump(to->transform().position() + Vector3::up * 0.9f, false);
    }
    // A pass in its wait after a transfer: the queue is serving.
    auto* served = b.cells[36]->GetComponent<Morvane::CheckNeighbours>();
    served->timeBetweenChecks = 1e6f;
    b.Piece(b.cells[35], kPalette[5]);
    b.Piece(b.cells[36], kPalette[5]);
    served->StartCheckNeighbourColorsCoroutine(0, false);
    for (int i = 0; i < 10; ++i) b.engine.Step(PuzzleBoard::kDt);

    int flying = 0;
    for (auto* j : b.root->GetComponentsInChildren<Morvane::ParabolicJump>()) flying += j->IsJumping();
    if (flying < 30 || b.queue->IsIdle()) state.SkipWithError("board is not busy");

    for (auto _ : state) b.engine.Step(PuzzleBoard::kDt);
    state.counters["pieces"] =
        static_cast<double>(b.root->GetComponentsInChildren<Morvane::ParabolicJump>().size());
    state.counters["flying"] = flying;
}
inline void StillBoardFrame(benchmark::State& state) {
    Morvane::Host host;
    Morvane::Host::Scope scope(host);
    PuzzleBoard b;
    for (size_t i = 0; i < b.cells.size(); ++i)
        for (int k = 0; k < 8; ++k) b.Piece(b.cells[i], kPalette[(i + static_cast<size_t>(k / 4) * 3) % 6]);
    b.Offer(0, 3, kPalette[0]);
    b.Offer(1, 4, kPalette[1]);
    b.Offer(2, 4, kPalette[2]);
    for (int i = 0; i < 120 && !(i > 2 && b.Quiet()); ++i) b.engine.Step(PuzzleBoard::kDt);
    if (!b.Quiet()) state.SkipWithError("board is not still");
    for (auto _ : state) b.engine.Step(PuzzleBoard::kDt);
    state.counters["pieces"] =
        static_cast<double>(b.root->GetComponentsInChildren<Morvane::ParabolicJump>().size());
}
}  // namespace puzzle_bench
