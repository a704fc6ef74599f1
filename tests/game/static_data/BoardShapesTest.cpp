/*
 * Checks that three sets of data agree: the board shapes, the lists of cells each shape switches
 * off, and the shipped level catalogue. The cells a shape uses are its lock candidates plus its
 * placement cells, and the disabled list must be exactly the rest of the board. The last test then
 * looks up each level's shape and checks the level's cells against that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/static_data/BoardShapes.h"
#include "game/static_data/Levels.h"

namespace {

// Merging into a set drops repeats, so its size reveals a cell that is listed twice, within one
// list or across both.
std::set<int> Footprint(const BoardShape& s) {
    std::set<int> cells(s.lockCandidates.begin(), s.lockCandidates.end());
    cells.insert(s.placementCells.begin(), s.placementCells.end());
    return cells;
}

TEST(BoardShapesTest, ShapeTableHasTheDesignedSizesAndNoCandidateIsAPlacementCell) {
    const int placementCounts[kBoardShapeCount] = {17, 19, 20, 17, 17, 21, 19, 19,
                                                   15, 20, 15, 19, 18, 19, 18};
    for (int s = 0; s < kBoardShapeCount; ++s) {
        SCOPED_TRACE(s);
        const BoardShape& shape = BoardShapes()[static_cast<std::size_t>(s)];
        EXPECT_EQ(static_cast<int>(shape.placementCells.size()), placementCounts[s]);
        // At least five placement cells: three stacks and two permanent locks are drawn from them.
        EXPECT_GE(shape.placementCells.size(), 5u);
        // The 6 stands for the lock candidates. Shape 0 has 17 placement cells, so its footprint
        // must hold 23 different cells.
        EXPECT_EQ(Footprint(shape).size(), 6 + shape.placementCells.size()) << "a cell is listed twice";
        for (int c : Footprint(shape)) {
            EXPECT_GE(c, 0);
            EXPECT_LT(c, kBoardCellCount);
        }
    }
}

TEST(BoardShapesTest, EachShapeDisablesExactlyTheComplementOfItsFootprint) {
    for (int s = 0; s < kBoardShapeCount; ++s) {
        SCOPED_TRACE(s);
        const std::set<int> used = Footprint(BoardShapes()[static_cast<std::size_t>(s)]);
        std::vector<int> expected;
        for (int c = 0; c < kBoardCellCount; ++c)
            if (!used.count(c)) expected.push_back(c);
        // Sorted as a copy, since the table's own order does not matter. Comparing vectors rather
        // than sets also catches a cell that is disabled twice.
        std::vector<int> off = GridDisablers()[static_cast<std::size_t>(s)].GridsToDisable;
        std::sort(off.begin(), off.end());
        EXPECT_EQ(off, expected);
    }
}

// The proof the gameplay screen relies on: no level of the shipped catalogue names a cell its
// shape switches off (a switched-off cell with a lock or stack on it would be unplayable).
TEST(BoardShapesTest, EveryCellAShippedLevelUsesIsEnabledByItsShape) {
    Levels levels;
    std::string error;
    ASSERT_TRUE(Levels::LoadFile(Levels::DefaultFile(), levels, &error)) << error;
    ASSERT_EQ(levels.LD.size(), 10000u);
    for (std::size_t i = 0; i < levels.LD.size(); ++i) {
        const LevelData& l = levels.LD[i];
        // The range is asserted first because WhichGrid is used as an index just below.
        ASSERT_GE(l.WhichGrid, 0);
        ASSERT_LT(l.WhichGrid, kBoardShapeCount);
        const auto& off = GridDisablers()[static_cast<std::size_t>(l.WhichGrid)].GridsToDisable;
        for (const auto* list :
             {&l.GridNumbersToLock, &l.GridNumbersForRewardedGrid, &l.GridNumbersForLockedGrid,
              &l.GridNumbersForStacks, &l.GridNumbersForPermanentLockedGrid})
            for (int c : *list)
                ASSERT_EQ(std::count(off.begin(), off.end(), c), 0)
                    << "level " << i << " shape " << l.WhichGrid << " uses disabled cell " << c;
    }
}

}  // namespace
