/*
 * Keeps per-level results in an ordered map and moves them to and from versioned JSON in the
 * preference store. Finish changes memory alone, so a result lasts beyond the run once Save is
 * called. Reading goes through FromJson, which builds a separate record and hands it over when the
 * whole text has passed.
 */
#include "content/LevelProgress.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/StoredRecord.h"
#include "engine/storage/PlayerPrefs.h"

namespace content {

using nlohmann::json;

void LevelProgress::Finish(int level, bool won, int score, int moves) {
    if (level < 0) return;
    LevelStats& s = levels[level];
    ++s.attempts;
    // A later loss does not take an earlier win away.
    s.won = s.won || won;
    s.bestScore = std::max(s.bestScore, score);
    // Zero means no win yet, so it must not take part in the comparison: wins in 12, 15 and 9
    // moves leave 12, 12 and then 9.
    if (won && (s.fewestMoves == 0 || moves < s.fewestMoves)) s.fewestMoves = moves;
    // A player far along keeps the most recent levels.
    while (levels.size() > kMaxLevels) levels.erase(levels.begin());
}

// Null for a level with no finished attempt. The pointer is into the map, so it must not be kept
// past a change that erases the entry.
const LevelStats* LevelProgress::Of(int level) const {
    auto it = levels.find(level);
    return it == levels.end() ? nullptr : &it->second;
}

std::string LevelProgress::ToJson() const {
    json o;
    o["version"] = kVersion;
    json l = json::object();
    for (const auto& [level, s] : levels)
        l[std::to_string(level)] = {{"attempts", s.attempts},
                                    {"won", s.won},
                                    {"bestScore", s.bestScore},
                                    {"fewestMoves", s.fewestMoves}};
    o["levels"] = std::move(l);
    return o.dump();
}

bool LevelProgress::FromJson(const std::string& text, LevelProgress& out, std::string* why) {
    auto fail = [why](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    json doc;
    if (!ParseVersionedRecord(text, kVersion, "levels", 2 * kMaxLevels, doc, why)) return false;
    LevelProgress r;
    for (const auto& [key, o] : doc["levels"].items()) {
        // Ten digits at most keep std::stoll from overflowing; the range check after it then makes
        // the cast to int fit.
        if (key.empty() || key.size() > 10 || key.find_first_not_of("0123456789") != std::string::npos ||
            !o.is_object())
            return fail("a level that is not a number");
        const long long level = std::stoll(key);
        if (level > 1000000000) return fail("a level out of range");
        LevelStats s;
        s.attempts = RecordCount(o, "attempts");
        s.won = o.contains("won") && o["won"].is_boolean() && o["won"].get<bool>();
        s.bestScore = RecordCount(o, "bestScore");
        s.fewestMoves = RecordCount(o, "fewestMoves");
        r.levels[static_cast<int>(level)] = s;
    }
    out = std::move(r);
    return true;
}

LevelProgress LevelProgress::Load() {
    LevelProgress r;
    // If reading fails, r is still empty, because FromJson assigns its result last.
    ReadStoredRecord(kPrefsKey, "Level progress record",
                     [&r](const std::string& text, std::string* why) { return FromJson(text, r, why); });
    return r;
}

void LevelProgress::Save() const {
    engine::PlayerPrefs::SetString(kPrefsKey, ToJson());
    engine::PlayerPrefs::Save();
}

}  // namespace content
