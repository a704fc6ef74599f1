#pragma once

#include <optional>
#include <string>
#include <vector>

// How a level ended, reduced to what every build of the game must agree on when it plays the
// same input: the result, the score, the stacks put down and each cell's pieces. Its hash is the
// golden run's check (docs/sim.md): a desktop run and a browser run of one attempt give the same
// hash, whatever the build id, the screen or the clock.
namespace content {

struct Replay;

struct FinalState {
    bool won = false;
    int score = 0;                   // cleared pieces
    int moves = 0;                   // stacks put down
    std::vector<std::string> board;  // per cell number, its pieces bottom first, by palette name

    bool operator==(const FinalState&) const = default;
};

// The running gameplay level's end; none while it plays or without a level.
std::optional<FinalState> FinalStateNow();
// The end a replay recorded.
FinalState FinalStateOf(const Replay& replay);
// 16 lower-case hex digits (64-bit FNV-1a of the state's canonical text).
std::string FinalStateHash(const FinalState& state);

// The dump's "final" section: {"result", "score", "moves", "hash"} once the level has ended.
void RegisterFinalStateDump();

}  // namespace content
