#pragma once

#include <array>
#include <vector>

// The 15 board shapes a level can use, on the 37-cell board numbered as in ARCHITECTURE.md §5
// (0 the centre, 1-6 the first ring, 7-18 the second, 19-36 the third).
//
// Two views of each shape exist: what the level generator may put on it (six lock candidates
// and a list of placement cells for ready-made stacks and permanent locks), and what the
// gameplay screen switches off (GridsToDisable). A shape disables exactly the cells the
// generator can never name, so every cell a level uses is a live cell.
constexpr int kBoardCellCount = 37;
constexpr int kBoardShapeCount = 15;

struct BoardShape {
    std::array<int, 6> lockCandidates;  // c0 ... c5, in this order
    std::vector<int> placementCells;
};

// One per shape, index = LevelData::WhichGrid: the cells (indexes into TheGrid) it switches off.
struct GridDisabler {
    std::vector<int> GridsToDisable;
};

const std::array<BoardShape, kBoardShapeCount>& BoardShapes();
const std::array<GridDisabler, kBoardShapeCount>& GridDisablers();
