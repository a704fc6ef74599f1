#include "game/static_data/LevelData.h"

#include <cstdint>
#include <string>

#include "game/static_data/BoardShapes.h"

std::string ValidateLevelRecord(const LevelData& l) {
    if (l.WhichGrid < 0 || l.WhichGrid >= kBoardShapeCount)
        return "WhichGrid " + std::to_string(l.WhichGrid) + " is not a board shape";
    if (l.ScoreToWin <= 0) return "ScoreToWin is not positive";
    // One bit per board cell: the cells the level's shape switches off.
    std::uint64_t off = 0;
    for (int c : GridDisablers()[static_cast<std::size_t>(l.WhichGrid)].GridsToDisable) off |= 1ull << c;
    auto check = [&](int c, const char* what) -> std::string {
        if (c < 0 || c >= kBoardCellCount)
            return std::string(what) + std::to_string(c) + " is not a board cell";
        if (off & (1ull << c))
            return std::string(what) + std::to_string(c) + " is switched off by shape " +
                   std::to_string(l.WhichGrid);
        return {};
    };
    // The lock candidates name the cells the locks are drawn from: each once, on the board.
    std::uint64_t candidates = 0;
    for (int c : l.GridNumbersToLock) {
        if (std::string bad = check(c, "lock candidate "); !bad.empty()) return bad;
        if (candidates & (1ull << c)) return "lock candidate " + std::to_string(c) + " is listed twice";
        candidates |= 1ull << c;
    }
    // A cell holds one thing: a rewarded lock, a score lock, a ready-made stack or a permanent lock.
    std::uint64_t used = 0;
    for (const auto* list : {&l.GridNumbersForRewardedGrid, &l.GridNumbersForLockedGrid,
                             &l.GridNumbersForStacks, &l.GridNumbersForPermanentLockedGrid}) {
        for (int c : *list) {
            if (std::string bad = check(c, "cell "); !bad.empty()) return bad;
            if (used & (1ull << c)) return "cell " + std::to_string(c) + " is used twice";
            used |= 1ull << c;
        }
    }
    return {};
}
