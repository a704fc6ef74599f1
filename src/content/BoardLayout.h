#pragma once

#include "engine/math/Vector3.h"

// The game's 37-cell board: a centre cell and three rings, numbered as in the design notes
// (pointy-top rows, axial coordinates). Cells stand 2 units apart; with the cell collider below,
// a cell's neighbour sweep (radius 1.27) reaches exactly its adjacent cells.
namespace content {

struct Axial {
    int q, r;
};

inline constexpr int kBoardCells = 37;
inline constexpr float kCellSpacing = 2.0f;       // centre to centre
inline constexpr float kRowSpacing = 1.7320508f;  // spacing * sqrt(3) / 2
inline constexpr engine::Vector3 kCellColliderSize{1.7f, 0.2f, 1.3f};
inline constexpr float kPieceSpacing = 0.104f;  // the cells' stacking distance

// Axial coordinates of cell n (0..36).
Axial CellAxial(int n);
// Cell number at (q, r), or -1 outside the board.
int CellAt(Axial a);
// Local position of cell n under the board object (y = 0).
engine::Vector3 CellPosition(int n);
// Whether two cells touch (hexagon distance 1).
bool AreAdjacent(int a, int b);

}  // namespace content
