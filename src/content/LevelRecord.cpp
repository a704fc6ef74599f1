/*
 * Turns the JSON text of one level into LevelData, refusing it with a LevelRecordError at the
 * first rule it breaks. The checks go from the text to the members, then to the level as a whole,
 * so later steps can rely on types and ranges. A separate slot holds one record between the
 * command line and the scene build; BuildGamePlay copies it out and clears it, so it serves a
 * single level.
 */
#include "content/LevelRecord.h"

#include <nlohmann/json.hpp>

#include "engine/log/Printable.h"
#include "engine/storage/InputFile.h"
#include "game/static_data/BoardShapes.h"
#include "game/static_data/Levels.h"

namespace content {

namespace {

// A missing key gives an empty list, so a record may leave out the cell lists it does not need.
// Errors name the key and position, as in "GridNumbersForStacks[2]".
std::vector<int> Cells(const nlohmann::json& doc, const char* key) {
    std::vector<int> out;
    if (!doc.contains(key)) return out;
    const auto& v = doc[key];
    if (!v.is_array()) throw LevelRecordError(std::string(key) + ": not a list of cell numbers");
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The type is tested before the value is read, and the value is compared as long long:
        // narrowed to int first, 4294967296 would turn into 0 and pass as a cell number.
        if (!v[i].is_number_integer() || v[i].get<long long>() < 0 ||
            v[i].get<long long>() >= kBoardCellCount)
            throw LevelRecordError(std::string(key) + "[" + std::to_string(i) + "]: not a cell number 0.." +
                                   std::to_string(kBoardCellCount - 1));
        out.push_back(v[i].get<int>());
    }
    return out;
}

// Being local to the function, the slot is constructed on first use, whatever the order in which
// other files' statics start.
std::optional<LevelData>& Pending() {
    static std::optional<LevelData> record;
    return record;
}

}  // namespace

LevelData ParseLevelRecord(const std::string& jsonText) {
    // The JSON reader takes a NUL byte for the end of the text; the whole file must be JSON.
    if (const auto nul = jsonText.find('\0'); nul != std::string::npos)
        throw LevelRecordError("not valid JSON: a NUL byte at byte " + std::to_string(nul));
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers beyond double range (1e400) alike; the library's text says
        // where, after its "[json.exception.…] " tag.
        std::string what = e.what();
        if (auto tag = what.find("] "); what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
            what.erase(0, tag + 2);
        throw LevelRecordError("not valid JSON: " + engine::Printable(what));
    }
    if (!doc.is_object()) throw LevelRecordError("not a JSON object");
    // "index" is accepted so that a row of the level listing can be used as it is, but its value
    // is never read.
    static const char* const known[] = {"index",
                                        "WhichGrid",
                                        "GridNumbersToLock",
                                        "GridNumbersForRewardedGrid",
                                        "GridNumbersForLockedGrid",
                                        "GridNumbersForStacks",
                                        "GridNumbersForPermanentLockedGrid",
                                        "ScoreToWin"};
    // A misspelt list name would otherwise count as a missing list, and the level would quietly
    // play without those cells.
    for (const auto& [key, value] : doc.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) throw LevelRecordError("unknown member \"" + engine::Printable(key) + "\"");
    }
    LevelData l;
    // This member and ScoreToWin are required, unlike the cell lists. The contains test must come
    // first, since a const or missing key cannot be read as a number.
    if (!doc.contains("WhichGrid") || !doc["WhichGrid"].is_number_integer() ||
        doc["WhichGrid"].get<long long>() < 0 || doc["WhichGrid"].get<long long>() >= kBoardShapeCount)
        throw LevelRecordError("WhichGrid: needs a shape number 0.." + std::to_string(kBoardShapeCount - 1));
    l.WhichGrid = doc["WhichGrid"].get<int>();
    if (!doc.contains("ScoreToWin") || !doc["ScoreToWin"].is_number_integer() ||
        doc["ScoreToWin"].get<long long>() < 1 || doc["ScoreToWin"].get<long long>() > 1000000)
        throw LevelRecordError("ScoreToWin: needs a whole number from 1 to 1000000");
    l.ScoreToWin = doc["ScoreToWin"].get<int>();
    l.GridNumbersToLock = Cells(doc, "GridNumbersToLock");
    l.GridNumbersForRewardedGrid = Cells(doc, "GridNumbersForRewardedGrid");
    l.GridNumbersForLockedGrid = Cells(doc, "GridNumbersForLockedGrid");
    l.GridNumbersForStacks = Cells(doc, "GridNumbersForStacks");
    l.GridNumbersForPermanentLockedGrid = Cells(doc, "GridNumbersForPermanentLockedGrid");
    // The same rules as every catalogue record: a cell the shape switches off, or one named twice,
    // would stack pieces where the board has no cell, or pile a level onto one cell.
    if (std::string bad = Levels::ValidateRecord(l); !bad.empty()) throw LevelRecordError(bad);
    return l;
}

LevelData LoadLevelRecord(const std::string& path) {
    std::string text, why;
    if (engine::InputFile::Read(path, kMaxLevelRecordBytes, text, why) != engine::InputFile::Status::Ok)
        throw LevelRecordError("level record " + engine::Printable(path) + ": " + why);
    try {
        return ParseLevelRecord(text);
    } catch (const LevelRecordError& e) {
        // Parse errors do not know where the text came from, so they are thrown again with the
        // path in front, in the same form as read errors.
        throw LevelRecordError("level record " + engine::Printable(path) + ": " + e.what());
    }
}

// Passing std::nullopt empties the slot; a new record replaces one not yet played.
void SetPendingLevelRecord(std::optional<LevelData> record) {
    Pending() = std::move(record);
}

// The reference is to the slot itself, so it shows later changes. BuildGamePlay takes a copy
// because it clears the slot before the level is set up.
const std::optional<LevelData>& PendingLevelRecord() {
    return Pending();
}

}  // namespace content
