/*
 * Checks the JSON frame shared by the game's small saved records and loads their text from the
 * preferences. ReadStoredRecord fetches the text and hands it to the caller's parse function,
 * which can use ParseVersionedRecord for the frame and RecordCount for the numbers inside it.
 */
#include "content/StoredRecord.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/UtcStamp.h"

namespace content {

using nlohmann::json;

bool ParseVersionedRecord(const std::string& text, int version, const char* member, std::size_t maxEntries,
                          json& doc, std::string* why) {
    auto fail = [why](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    try {
        doc = json::parse(text);
    } catch (const json::exception&) {
        return fail("not valid JSON");
    }
    // The tests run left to right, so "version" is looked up only in an object that has it.
    if (!doc.is_object() || !doc.contains("version") || !doc["version"].is_number_integer())
        return fail("no version");
    if (doc["version"].get<long long>() != version)
        return fail("version " + doc["version"].dump() + " (this build reads " + std::to_string(version) +
                    ")");
    if (!doc.contains(member) || !doc[member].is_object()) return fail(std::string("no ") + member);
    if (doc[member].size() > maxEntries) return fail(std::string("too many ") + member);
    return true;
}

int RecordCount(const json& o, const char* key) {
    if (!o.contains(key) || !o[key].is_number_integer()) return 0;
    // Clamped while still a long long: 5000000000 becomes 100000000 and -3 becomes 0 before the
    // cast to int could cut anything off.
    return static_cast<int>(std::clamp<long long>(o[key].get<long long>(), 0, 100000000));
}

bool ReadStoredRecord(const char* key, const char* what,
                      const std::function<bool(const std::string& text, std::string* why)>& parse) {
    if (!engine::PlayerPrefs::HasKey(key)) return false;
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    std::string why;
    if (parse(text, &why)) return true;
    const std::string aside = std::string(key) + ".corrupt-" + engine::UtcStamp();
    engine::Log::Warning(std::string(what) + " unreadable (" + why + "); kept as " + aside +
                         ", starting a new one");
    // If the aside key is already taken, its first copy stays. The original key is not written
    // here.
    if (!engine::PlayerPrefs::HasKey(aside)) engine::PlayerPrefs::SetString(aside, text);
    return false;
}

}  // namespace content
