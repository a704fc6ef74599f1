// Board files (sim/play --board): an accepted document round-trips through its own written
// form; a refused one gets a one-line message.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzCheck.h"
#include "content/BoardFile.h"
#include "morvane/StackColors.h"

namespace {

// Keeps the order of the pieces, since the order is part of what must survive the round trip.
nlohmann::json Stack(const content::PieceColors& pieces) {
    nlohmann::json a = nlohmann::json::array();
    for (int c : pieces)
        a.push_back(Morvane::StackColors::Name(static_cast<Morvane::StackColors::StackColor>(c)));
    return a;
}

// Builds the document that the parser must accept again. Empty cells are left out and "offers"
// appears only when set, so a board with nothing on it becomes {"cells":{}}.
std::string Write(const content::BoardSetup& s) {
    nlohmann::json doc = nlohmann::json::object();
    doc["cells"] = nlohmann::json::object();
    for (int i = 0; i < content::BoardSetup::kCells; ++i)
        if (!s.cells[i].empty()) doc["cells"][std::to_string(i)] = Stack(s.cells[i]);
    if (s.offers) {
        doc["offers"] = nlohmann::json::array();
        // An empty slot is written as null rather than skipped, so the slots after it keep their
        // positions.
        for (const auto& slot : *s.offers) doc["offers"].push_back(slot ? Stack(*slot) : nlohmann::json());
    }
    return doc.dump();
}

bool Same(const content::BoardSetup& a, const content::BoardSetup& b) {
    return a.cells == b.cells && a.offers == b.offers;
}

}  // namespace

// Parses, checks the piece limit, writes, parses again and compares. Only BoardFileError counts as
// a refusal; another exception type would escape and end the run as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    content::BoardSetup setup;
    try {
        setup = content::ParseBoardFile(text);
    } catch (const content::BoardFileError& e) {
        FUZZ_CHECK(OneLine(e.what()), e.what());
        return 0;
    }
    for (const auto& cell : setup.cells)
        FUZZ_CHECK(cell.size() <= content::BoardSetup::kMaxPiecesPerCell, text);
    const std::string written = Write(setup);
    content::BoardSetup again;
    try {
        again = content::ParseBoardFile(written);
    } catch (const content::BoardFileError& e) {
        // The check aborts, so the comparison below is reached only with a parsed board.
        FUZZ_CHECK(false, std::string("own form refused: ") + e.what() + " for " + written);
    }
    FUZZ_CHECK(Same(setup, again), written);
    return 0;
}
