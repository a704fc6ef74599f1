#pragma once

#include <functional>
#include <string>
#include <vector>

// The finished attempts kept in replays/ (content/ReplayCapture.h) as the replays list shows
// them, and what its buttons do. Watching and sharing depend on where the game runs: the
// window's session and the browser page install them (app/ReplayActions.cpp); without them (the
// sim, tests) a press only says what it would do.
namespace content {

struct ReplayEntry {
    std::string path;  // the file
    std::string when;  // "2027-01-01 05:16 UTC", from the file's name
    bool sameBuild = false;
    // As recorded (meaningful when sameBuild).
    std::string daily;    // "YYYY-MM-DD" for a daily attempt, else empty
    int playerLevel = 0;  // the catalogue level played (0 = the tutorial)
    bool won = false;
    int score = 0;
    int moves = 0;
};

struct ReplayShelf {
    std::vector<ReplayEntry> entries;  // newest first
    int unreadable = 0;                // damaged files, left out
};

// Reads every *.hexreplay in `folder` (a missing folder is an empty shelf). A damaged file costs
// only itself: it is counted, logged and left out; one from another build is listed (it
// cannot be played here, and the list says so).
ReplayShelf ReadReplayShelf(const std::string& folder);

// "20270101T051615Z-0000.hexreplay" -> "2027-01-01 05:16 UTC"; empty for another name.
std::string ReplayFileTime(const std::string& fileName);

// What the list's buttons do. `done` gets the short line the list shows (it may come later,
// once the page has an answer). Empty functions: the button is not offered.
struct ReplayActions {
    std::function<void(const ReplayEntry&, std::function<void(const std::string&)> done)> watch;
    std::function<void(const ReplayEntry&, std::function<void(const std::string&)> done)> share;
};
void SetReplayActions(ReplayActions actions);
const ReplayActions& CurrentReplayActions();

}  // namespace content
