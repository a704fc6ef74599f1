#pragma once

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

// Throws LevelRecordError with a one-line message naming the member that is wrong.
LevelData ParseLevelRecord(const std::string& jsonText);
LevelData LoadLevelRecord(const std::string& path);

// The record the next build of the gameplay scene plays instead of the catalogue's entry.
void SetPendingLevelRecord(std::optional<LevelData> record);
const std::optional<LevelData>& PendingLevelRecord();

}  // namespace content
