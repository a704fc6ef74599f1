#pragma once

#include <array>
#include <cstdint>
#include <vector>

// A fast model of the board's merge and clear rules, used by the bot to score candidate moves.
// It plays the check queue as discrete passes: a drop queues its cell; a pass walks the cell's
// neighbours in sphere-query order and runs one transfer each (the checking cell gives its top
// run when its stack shows two colours, otherwise the neighbour gives, while the top colours
// match); a transfer that moved pieces queues the giver and then the receiver (what the landing
// of its last piece does). When the queue runs dry every cell's top run of
// `kRunToClear` or more is removed, and each removal queues every cell again, shortest run first
// (the order their removal routines end in).
namespace app::bot {

inline constexpr int kCells = 37;
inline constexpr int kMaxStack = 120;
inline constexpr int kRunToClear = 11;
inline constexpr std::uint8_t kNoColor = 255;

struct Stack {
    std::uint8_t n = 0;
    std::array<std::uint8_t, kMaxStack> p{};  // bottom first

    std::uint8_t Top() const { return n ? p[n - 1] : kNoColor; }
    int TopRun() const;
    // Colour changes from bottom to top (0 for a one-coloured or empty stack).
    int Changes() const;
    bool operator==(const Stack& o) const;
};

struct Board {
    std::array<Stack, kCells> cells{};
    // Cells the sphere query finds and a drop may use: active and not locked.
    std::array<bool, kCells> playable{};
    bool overflow = false;  // a stack outgrew kMaxStack: the prediction is not exact

    int FreeCells() const;
};

// Sphere-query order of each cell's neighbours (cell numbers, -1 past the end).
using NeighbourOrder = std::array<std::array<std::int8_t, 6>, kCells>;
// The six axial neighbours of each cell, in ascending cell number (the order the physics query
// returns for equally distant cells: creation order).
const NeighbourOrder& BoardNeighbours();

struct SettleResult {
    int cleared = 0;    // pieces removed by clears
    int clears = 0;     // runs removed
    int transfers = 0;  // transfers that moved pieces
};

// Drops `offer` (bottom first) on `cell` and plays the board to rest.
SettleResult DropAndSettle(Board& board, const std::vector<std::uint8_t>& offer, int cell,
                           const NeighbourOrder& order = BoardNeighbours());
// The swap power-up: the stacks of cells `a` and `b` change places, then both look for matches,
// `a` first. (The game runs the two passes side by side; the model runs them one after the
// other, which can differ when both reach the same neighbour.)
SettleResult SwapAndSettle(Board& board, int a, int b, const NeighbourOrder& order = BoardNeighbours());
// Plays the queue from `queued` cells to rest.
SettleResult Settle(Board& board, const std::vector<int>& queued,
                    const NeighbourOrder& order = BoardNeighbours());

struct Move {
    int offer = -1;  // slot index
    int cell = -1;
    double value = 0;
};

struct Weights {
    double cleared = 100;  // per cleared piece
    double free = 8;       // per free playable cell
    double changes = 4;    // per colour change inside a stack
    double topRun = 1.5;   // per piece of a top run, squared over kRunToClear
    double pairs = 2;      // per pair of neighbours showing the same top colour
    double height = 0.15;  // per piece on the board
};

// The value of a board at rest (higher is better).
double Evaluate(const Board& board, const Weights& w = {}, const NeighbourOrder& order = BoardNeighbours());

// The best move over the offered stacks (null entries are empty slots) and free cells, looking
// `lookahead` moves deep through the other offers. offer = -1 when no move exists.
Move ChooseMove(const Board& board, const std::vector<std::vector<std::uint8_t>>& offers, int lookahead,
                const Weights& w = {}, const NeighbourOrder& order = BoardNeighbours());

}  // namespace app::bot
