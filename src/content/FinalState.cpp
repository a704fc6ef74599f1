/*
 * Reduces a finished level to its result and hashes it for comparison. The state comes either from
 * the running level or from a replay, and both go through the same FinalStateHash. The registered
 * dump section reads the running level each time it is called.
 */
#include "content/FinalState.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "content/Replay.h"
#include "engine/sim/SimRegistry.h"
#include "game/GamePlayHandler.h"
#include "morvane/Host.h"

namespace content {

std::optional<FinalState> FinalStateNow() {
    const GamePlayHandler* gp = GamePlayHandler::instance.get();
    if (!gp || gp->state() == GamePlayHandler::LevelState::Playing) return std::nullopt;
    FinalState s;
    s.won = gp->state() == GamePlayHandler::LevelState::Won;
    s.score = gp->TotalPiecesDestroyed;
    s.moves = Morvane::Host::Get().PlacedStacks();
    s.board = ReplayBoardNow();
    return s;
}

FinalState FinalStateOf(const Replay& replay) {
    // Filled by position, so the order must follow the members of FinalState.
    return {replay.won, replay.score, replay.moves, replay.board};
}

std::string FinalStateHash(const FinalState& state) {
    // The canonical text: fixed member order, cells in number order. Palette names hold no '|'.
    std::string text = std::string(state.won ? "won" : "lost") + "|score " + std::to_string(state.score) +
                       "|moves " + std::to_string(state.moves);
    // A win with 120 points in 14 moves gives "won|score 120|moves 14", then one part per cell.
    // Any change to this text changes the hashes.
    for (const std::string& cell : state.board) text += "|" + cell;
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen digits and the terminator; the padding keeps leading zeros.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

void RegisterFinalStateDump() {
    engine::RegisterDumpSection("final", [](engine::Engine&) -> nlohmann::json {
        const std::optional<FinalState> s = FinalStateNow();
        // Becomes a JSON null while no level has ended.
        if (!s) return nullptr;
        return {{"result", s->won ? "won" : "lost"},
                {"score", s->score},
                {"moves", s->moves},
                {"hash", FinalStateHash(*s)}};
    });
}

}  // namespace content
