#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One level of the catalogue. Every cell number indexes the gameplay screen's TheGrid.
struct LevelData {
    int WhichGrid = 0;                                   // board shape, 0..14
    std::vector<int> GridNumbersToLock;                  // the shape's lock candidates used by the generator
    std::vector<int> GridNumbersForRewardedGrid;         // open after a rewarded advertisement
    std::vector<int> GridNumbersForLockedGrid;           // open at 50, 100 and 200 points, in this order
    std::vector<int> GridNumbersForStacks;               // hold a ready-made stack at the start
    std::vector<int> GridNumbersForPermanentLockedGrid;  // locked for the whole level
    int ScoreToWin = 0;                                  // cleared pieces that win the level

    bool operator==(const LevelData&) const = default;
};

// The catalogue as its files store it (levels.json, levels.bin): the winning scores a level may
// draw and the records. Levels (Levels.h) adds the lookups, the generator and the file formats.
struct LevelTable {
    std::vector<int> ScoreToSelect;  // the winning scores a level may draw, ascending
    std::vector<LevelData> LD;       // the catalogue, index = level index (empty when read per level)
};

// What is wrong with one level record, or an empty text: a board shape; a positive winning
// score; every cell on the board and enabled by the shape; lock candidates each listed once; no
// cell in two of the rewarded, score-lock, ready-made stack and permanent lists, nor twice in one.
std::string ValidateLevelRecord(const LevelData& level);

// The shipped catalogue is under 1 MB; a catalogue file far larger is refused unread.
inline constexpr std::size_t kMaxLevelFileBytes = 8u << 20;
