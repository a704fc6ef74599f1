/*
 * Checks the numbering and geometry of the hexagonal board. Cell numbers are converted to axial
 * coordinates and back, compared with known places in the world, and tested for adjacency against
 * the distance between centres.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/BoardLayout.h"

namespace content {
namespace {

TEST(BoardLayout, NumberingCoversTheThreeRingsOnce) {
    std::set<std::pair<int, int>> seen;
    for (int n = 0; n < kBoardCells; ++n) {
        const Axial a = CellAxial(n);
        EXPECT_TRUE(seen.insert({a.q, a.r}).second) << n;
        // Distance from the centre in axial coordinates. For q = 2, r = -1 it is (2 + 1 + 1) / 2 =
        // 2, the second ring.
        const int ring = (std::abs(a.q) + std::abs(a.r) + std::abs(a.q + a.r)) / 2;
        // Cell numbers grow ring by ring: 0, then 1..6, 7..18, 19..36.
        const int expectedRing = n == 0 ? 0 : n <= 6 ? 1 : n <= 18 ? 2 : 3;
        EXPECT_EQ(ring, expectedRing) << n;
        EXPECT_EQ(CellAt(a), n);
    }
    // Ring 4 lies outside the board, and a place without a cell gives -1.
    EXPECT_EQ(CellAt({4, 0}), -1);
}

TEST(BoardLayout, SpotChecksAgainstThePicture) {
    // Row r = 0 runs 36 18 6 0 3 12 27 from left to right.
    const int row[] = {36, 18, 6, 0, 3, 12, 27};
    for (int i = 0; i + 1 < 7; ++i) {
        EXPECT_LT(CellPosition(row[i]).x, CellPosition(row[i + 1]).x);
        EXPECT_NEAR(CellPosition(row[i + 1]).x - CellPosition(row[i]).x, kCellSpacing, 1e-5f);
        EXPECT_FLOAT_EQ(CellPosition(row[i]).z, 0.0f);
    }
    // The top row (33 32 31 30) is the farthest from the player.
    EXPECT_NEAR(CellPosition(33).z, 3 * kRowSpacing, 1e-5f);
    EXPECT_NEAR(CellPosition(24).z, -3 * kRowSpacing, 1e-5f);
    EXPECT_LT(CellPosition(5).x, CellPosition(0).x);
    EXPECT_GT(CellPosition(4).x, CellPosition(0).x);
}

TEST(BoardLayout, AdjacentCellsAreOneSpacingApart) {
    int pairs = 0;
    for (int a = 0; a < kBoardCells; ++a) {
        int neighbours = 0;
        for (int b = 0; b < kBoardCells; ++b) {
            if (a == b) continue;
            const float d = engine::Vector3::Distance(CellPosition(a), CellPosition(b));
            // The one percent allows for float rounding. The next nearest centres of a hexagonal
            // grid are about 1.73 spacings away, so none of them slips in.
            EXPECT_EQ(AreAdjacent(a, b), d < kCellSpacing * 1.01f) << a << " " << b;
            neighbours += AreAdjacent(a, b);
        }
        // Each pair is counted from both ends, hence the division by two below.
        pairs += neighbours;
        EXPECT_GE(neighbours, 3);
        EXPECT_LE(neighbours, 6);
    }
    EXPECT_EQ(pairs / 2, 90);  // 3R(3R+1) edges of a hexagon of R = 3 rings
}

}  // namespace
}  // namespace content
