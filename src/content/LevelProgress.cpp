#include "content/LevelProgress.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/UtcStamp.h"

namespace content {

using nlohmann::json;

void LevelProgress::Finish(int level, bool won, int score, int moves) {
    if (level < 0) return;
    LevelStats& s = levels[level];
    ++s.attempts;
    s.won = s.won || won;
    s.bestScore = std::max(s.bestScore, score);
    if (won && (s.fewestMoves == 0 || moves < s.fewestMoves)) s.fewestMoves = moves;
    // A player far along keeps the most recent levels.
    while (levels.size() > kMaxLevels) levels.erase(levels.begin());
}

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
    try {
        doc = json::parse(text);
    } catch (const json::exception&) {
        return fail("not valid JSON");
    }
    if (!doc.is_object() || !doc.contains("version") || !doc["version"].is_number_integer())
        return fail("no version");
    if (doc["version"].get<long long>() != kVersion)
        return fail("version " + doc["version"].dump() + " (this build reads " + std::to_string(kVersion) +
                    ")");
    if (!doc.contains("levels") || !doc["levels"].is_object()) return fail("no levels");
    if (doc["levels"].size() > 2 * kMaxLevels) return fail("too many levels");
    auto count = [](const json& o, const char* k) -> int {
        if (!o.contains(k) || !o[k].is_number_integer()) return 0;
        return static_cast<int>(std::clamp<long long>(o[k].get<long long>(), 0, 100000000));
    };
    LevelProgress r;
    for (const auto& [key, o] : doc["levels"].items()) {
        if (key.empty() || key.size() > 10 || key.find_first_not_of("0123456789") != std::string::npos ||
            !o.is_object())
            return fail("a level that is not a number");
        const long long level = std::stoll(key);
        if (level > 1000000000) return fail("a level out of range");
        LevelStats s;
        s.attempts = count(o, "attempts");
        s.won = o.contains("won") && o["won"].is_boolean() && o["won"].get<bool>();
        s.bestScore = count(o, "bestScore");
        s.fewestMoves = count(o, "fewestMoves");
        r.levels[static_cast<int>(level)] = s;
    }
    out = std::move(r);
    return true;
}

LevelProgress LevelProgress::Load() {
    LevelProgress r;
    if (!engine::PlayerPrefs::HasKey(kPrefsKey)) return r;
    const std::string text = engine::PlayerPrefs::GetString(kPrefsKey, "");
    std::string why;
    if (FromJson(text, r, &why)) return r;
    const std::string aside = std::string(kPrefsKey) + ".corrupt-" + engine::UtcStamp();
    engine::Log::Warning("Level progress record unreadable (" + why + "); kept as " + aside +
                         ", starting a new one");
    if (!engine::PlayerPrefs::HasKey(aside)) engine::PlayerPrefs::SetString(aside, text);
    return LevelProgress{};
}

void LevelProgress::Save() const {
    engine::PlayerPrefs::SetString(kPrefsKey, ToJson());
    engine::PlayerPrefs::Save();
}

}  // namespace content
