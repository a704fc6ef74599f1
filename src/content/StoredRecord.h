#pragma once
// The small versioned records the game keeps under a preference key of their own (the daily
// challenge, the level path): one reading of the common frame, one way a damaged one is kept aside.

#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace content {

// Parses `text` as {"version": <version>, "<member>": {...}} with at most `maxEntries` entries in
// the member. On failure says why (when asked) and returns false.
bool ParseVersionedRecord(const std::string& text, int version, const char* member, std::size_t maxEntries,
                          nlohmann::json& doc, std::string* why);

// A whole number member of `o`, clamped to 0..100,000,000; 0 when missing or not a whole number.
int RecordCount(const nlohmann::json& o, const char* key);

// Reads the text stored under `key` with `parse`. Nothing stored is not an error. A text `parse`
// refuses is kept aside as "<key>.corrupt-<time>" (once) with one warning naming `what`, and the
// caller starts a new record. Returns whether a stored record was read.
bool ReadStoredRecord(const char* key, const char* what,
                      const std::function<bool(const std::string& text, std::string* why)>& parse);

}  // namespace content
