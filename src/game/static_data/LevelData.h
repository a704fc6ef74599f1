#pragma once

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
