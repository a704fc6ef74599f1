#pragma once

#include <string>
#include <vector>

namespace sdk {

// Stand-in for the analytics SDK: progression events only, written as JSON Lines to
// analytics.jsonl in the data folder ({"time", "status", "text"}). The game's keys would live
// in the SDK's own settings; nothing secret is ever written.
class Analytics {
  public:
    enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

    static void Initialize();
    static bool initialized();
    // Events sent before Initialize are held and written when it runs, as a real SDK would.
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression);

    static const char* StatusName(ProgressionStatus status);  // "Start", "Complete", ...
    // The events written this run, oldest first, as "<status> <text>" ("Start First_Loading"):
    // the sim dump's "events" (the file's lines also carry the time).
    static std::vector<std::string> Lines();
    // A new run: nothing initialised, no lines, the file of the current data folder.
    static void Reset();
};

}  // namespace sdk
