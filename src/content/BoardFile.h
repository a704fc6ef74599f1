#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A board set-up read from a JSON document (hexpile sim/play --board FILE): the pieces on each of
// the 37 cells and the stack in each offer slot. The format is documented in docs/sim.md.
namespace content {

// Palette positions (Morvane::StackColors::StackColor values), bottom piece first.
using PieceColors = std::vector<int>;

struct BoardSetup {
    static constexpr int kCells = 37;
    static constexpr int kOfferSlots = 3;
    static constexpr int kMaxPiecesPerCell = 99;
    static constexpr int kMaxPiecesPerOffer = 10;

    std::array<PieceColors, kCells> cells;
    // Present only when the document has "offers"; an entry without value is an empty slot.
    std::optional<std::array<std::optional<PieceColors>, kOfferSlots>> offers;
};

// Thrown with a one-line message that names the problem (and the place in the document).
class BoardFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

BoardSetup ParseBoardFile(const std::string& jsonText);
// A board of 37 cells of 99 pieces is a few kB; anything far larger is not a board file.
constexpr std::size_t kMaxBoardFileBytes = 1u << 20;
// Reads and parses a file; the message names the path. A directory, a FIFO or a device is
// refused before it is read, and so is a file larger than kMaxBoardFileBytes.
BoardSetup LoadBoardFile(const std::string& path);

// The board set-up the next build of the "Showcase" scene applies (set by the --board flag).
void SetPendingBoard(std::optional<BoardSetup> setup);
const std::optional<BoardSetup>& PendingBoard();

}  // namespace content
