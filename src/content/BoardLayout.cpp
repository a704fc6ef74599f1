/*
 * Maps between cell numbers, axial coordinates and positions through one table whose index is the
 * cell number, so reordering its entries renumbers the board.
 */
#include "content/BoardLayout.h"

#include <array>
#include <cstdlib>

namespace content {

namespace {

constexpr std::array<Axial, kBoardCells> kCells = {{
    {0, 0},  {-1, 1}, {0, 1},  {1, 0},  {1, -1},  {0, -1},  {-1, 0}, {-2, 1},  {-2, 2}, {-1, 2},
    {0, 2},  {1, 1},  {2, 0},  {2, -1}, {2, -2},  {1, -2},  {0, -2}, {-1, -1}, {-2, 0}, {-3, 1},
    {-3, 2}, {-3, 3}, {-2, 3}, {-1, 3}, {0, 3},   {1, 2},   {2, 1},  {3, 0},   {3, -1}, {3, -2},
    {3, -3}, {2, -3}, {1, -3}, {0, -3}, {-1, -2}, {-2, -1}, {-3, 0},
}};

// Half the sum of the three axis differences: {0, 0} to {1, -1} gives (1 + 1 + 0) / 2 = 1.
int HexDistance(Axial a, Axial b) {
    const int dq = a.q - b.q, dr = a.r - b.r;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

}  // namespace

// Numbers outside 0..36 yield the centre cell's coordinates.
Axial CellAxial(int n) {
    return n >= 0 && n < kBoardCells ? kCells[n] : Axial{0, 0};
}

int CellAt(Axial a) {
    for (int n = 0; n < kBoardCells; ++n)
        if (kCells[n].q == a.q && kCells[n].r == a.r) return n;
    return -1;
}

// Each row shifts x by half a cell: cell 2, at {0, 1}, lands at x = 1, z = -1.732.
engine::Vector3 CellPosition(int n) {
    const Axial a = CellAxial(n);
    // r grows towards the player (down the screen), which is -z.
    return {kCellSpacing * (a.q + a.r * 0.5f), 0.0f, -kRowSpacing * a.r};
}

bool AreAdjacent(int a, int b) {
    return HexDistance(CellAxial(a), CellAxial(b)) == 1;
}

}  // namespace content
