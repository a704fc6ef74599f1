/*
 * Turns JSON text into a BoardSetup, or throws a BoardFileError that says where in the document
 * the trouble is. LoadBoardFile reads the file and hands its text to ParseBoardFile, which walks
 * the top-level keys and sends each stack through ReadStack. Reading stops at the first problem,
 * so a caller gets a complete set-up or none. The pending set-up is separate, process-wide state:
 * parsing does not touch it, and a result gets there only through SetPendingBoard.
 */
#include "content/BoardFile.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/log/Printable.h"
#include "engine/storage/InputFile.h"
#include "morvane/StackColors.h"

namespace content {

namespace {

using nlohmann::json;

std::string PaletteNames() {
    std::string s;
    for (int i = 0; i < Morvane::StackColors::kNamedColors; ++i) {
        if (i) s += ", ";
        s += Morvane::StackColors::Name(static_cast<Morvane::StackColors::StackColor>(i));
    }
    return s;
}

const char* KindName(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        default:
            return "an unsupported value";
    }
}

using engine::Printable;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw BoardFileError(where + ": " + what);
}

// `where` is the stack's path in the document, such as cells.12; each element adds its index, so a
// bad third piece is reported at cells.12[2]. An empty array is accepted and gives an empty stack.
PieceColors ReadStack(const json& v, const std::string& where, int maxPieces) {
    if (!v.is_array()) Fail(where, std::string("expected an array of colour names, got ") + KindName(v));
    if (static_cast<int>(v.size()) > maxPieces)
        Fail(where, std::to_string(v.size()) + " pieces, at most " + std::to_string(maxPieces) + " allowed");
    PieceColors out;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!v[i].is_string()) Fail(at, std::string("expected a colour name, got ") + KindName(v[i]));
        const auto name = v[i].get<std::string>();
        const auto c = Morvane::StackColors::FromName(name);
        if (!c) Fail(at, "unknown colour \"" + Printable(name) + "\" (known: " + PaletteNames() + ")");
        out.push_back(static_cast<int>(*c));
    }
    return out;
}

// Accepts one spelling per cell: "7" passes while "07" and "+7" are refused, so two different keys
// cannot name the same cell.
int ReadCellNumber(const std::string& key) {
    int n = -1;
    const char* end = key.data() + key.size();
    // Digits only: from_chars takes "-0" as 0, which would silently replace cell 0's stack.
    const bool digits =
        !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A number too large for int sets ec and leaves n at -1, and is reported as not a cell number;
    // "37" parses here and fails the range check below.
    auto [ptr, ec] = std::from_chars(key.data(), end, n);
    if (!digits || ec != std::errc() || ptr != end || (key.size() > 1 && key[0] == '0'))
        Fail("cells", "key \"" + Printable(key) + "\" is not a cell number");
    if (n < 0 || n >= BoardSetup::kCells)
        Fail("cells", "cell " + key + " is out of range 0.." + std::to_string(BoardSetup::kCells - 1));
    return n;
}

}  // namespace

BoardSetup ParseBoardFile(const std::string& jsonText) {
    // The JSON reader takes a NUL byte for the end of the text; the whole file must be JSON.
    if (const auto nul = jsonText.find('\0'); nul != std::string::npos)
        throw BoardFileError("not valid JSON: a NUL byte at byte " + std::to_string(nul));
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::exception& e) {
        // Syntax errors and numbers beyond double range alike; the library's text carries the
        // place of the problem, after its "[json.exception.…] " tag.
        std::string what = e.what();
        // Cuts only when the text starts with the tag: "[json.exception.parse_error.101] parse
        // error at ..." becomes "parse error at ...".
        if (auto tag = what.find("] "); what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
            what.erase(0, tag + 2);
        throw BoardFileError("not valid JSON: " + what);
    }
    if (!doc.is_object()) Fail("document", std::string("expected an object, got ") + KindName(doc));

    BoardSetup setup;
    for (const auto& [key, value] : doc.items()) {
        if (key == "cells") {
            if (!value.is_object())
                Fail("cells", std::string("expected an object keyed by cell number, got ") + KindName(value));
            for (const auto& [cellKey, stack] : value.items()) {
                const int cell = ReadCellNumber(cellKey);
                setup.cells[cell] = ReadStack(stack, "cells." + cellKey, BoardSetup::kMaxPiecesPerCell);
            }
        } else if (key == "offers") {
            if (!value.is_array())
                Fail("offers", std::string("expected an array of up to ") +
                                   std::to_string(BoardSetup::kOfferSlots) + " stacks, got " +
                                   KindName(value));
            if (value.size() > BoardSetup::kOfferSlots)
                Fail("offers", std::to_string(value.size()) + " slots given, the board has " +
                                   std::to_string(BoardSetup::kOfferSlots));
            // From here on offers has a value, even for an empty array, which tells three empty
            // slots from a document that leaves offers out. A list of one stack fills slot 0 and
            // leaves slots 1 and 2 empty.
            auto& offers = setup.offers.emplace();
            for (size_t i = 0; i < value.size(); ++i) {
                const std::string at = "offers[" + std::to_string(i) + "]";
                if (value[i].is_null()) continue;
                auto stack = ReadStack(value[i], at, BoardSetup::kMaxPiecesPerOffer);
                // An empty array ends up like null: the slot stays without a value, so a slot that
                // has one holds at least one piece.
                if (!stack.empty()) offers[i] = std::move(stack);
            }
        } else {
            Fail("document", "unknown key \"" + Printable(key) + "\" (expected \"cells\" and/or \"offers\")");
        }
    }
    return setup;
}

BoardSetup LoadBoardFile(const std::string& path) {
    std::string text, why;
    if (engine::InputFile::Read(path, kMaxBoardFileBytes, text, why) != engine::InputFile::Status::Ok)
        throw BoardFileError("board file " + path + ": " + why);
    try {
        return ParseBoardFile(text);
    } catch (const BoardFileError& e) {
        // Thrown anew with the path in front, since ParseBoardFile knows only the text.
        throw BoardFileError("board file " + path + ": " + e.what());
    }
}

namespace {
std::optional<BoardSetup>& Pending() {
    static std::optional<BoardSetup> pending;
    return pending;
}
}  // namespace

// Replaces whatever was pending; an empty optional clears it.
void SetPendingBoard(std::optional<BoardSetup> setup) {
    Pending() = std::move(setup);
}
// Reading does not clear the set-up. The reference is to the shared slot, so a later
// SetPendingBoard changes what it shows.
const std::optional<BoardSetup>& PendingBoard() {
    return Pending();
}

}  // namespace content
