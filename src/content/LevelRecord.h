#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/static_data/LevelData.h"

// One level record given on the command line (`--level-record FILE`): a JSON object in the row
// format of `hexpile levels` (its "index" member, if any, is ignored). It replaces the catalogue's
// entry for the level played, so a test starts from an exact level.
namespace content {

class LevelRecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A record is one catalogue row (under 300 bytes); a file far larger is refused unread.
constexpr std::size_t kMaxLevelRecordBytes = 1u << 20;

// Throws LevelRecordError with a one-line message naming what is wrong. A record is checked as
// every catalogue record is (Levels::ValidateRecord), and the whole text must be JSON.
LevelData ParseLevelRecord(const std::string& jsonText);
// The file must be a regular file of at most kMaxLevelRecordBytes; a directory, a FIFO or a
// device is refused before it is read.
LevelData LoadLevelRecord(const std::string& path);

// Writes a record's members into a JSON object (nlohmann's json or ordered_json), in the row
// order of `hexpile levels`, the order ParseLevelRecord reads.
template <class Json>
void WriteLevelRecord(Json& o, const LevelData& l) {
    o["WhichGrid"] = l.WhichGrid;
    o["GridNumbersToLock"] = l.GridNumbersToLock;
    o["GridNumbersForRewardedGrid"] = l.GridNumbersForRewardedGrid;
    o["GridNumbersForLockedGrid"] = l.GridNumbersForLockedGrid;
    o["GridNumbersForStacks"] = l.GridNumbersForStacks;
    o["GridNumbersForPermanentLockedGrid"] = l.GridNumbersForPermanentLockedGrid;
    o["ScoreToWin"] = l.ScoreToWin;
}

// The record the next build of the gameplay scene plays instead of the catalogue's entry.
void SetPendingLevelRecord(std::optional<LevelData> record);
const std::optional<LevelData>& PendingLevelRecord();

}  // namespace content
