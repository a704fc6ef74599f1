#pragma once

// Made-up finished attempts for the replays list's tests: well-formed replays (the reader's
// checks pass) of levels 1.., the i-th won when i is even, with its own score and moves.

#include <filesystem>
#include <string>
#include <vector>

#include "content/DailyChallenge.h"
#include "content/Replay.h"
#include "content/ReplayCapture.h"

namespace {

inline content::Replay MadeUpReplay(int i, const std::string& daily = "") {
    content::Replay r;
    r.build = content::BuildId();
    r.random[0] = 1 + static_cast<std::uint32_t>(i);
    r.screenWidth = 1080;
    r.screenHeight = 1920;
    r.playerLevel = i;
    // Any record that follows the catalogue's rules will do: a daily board is one.
    r.level = content::DailyLevel(daily.empty() ? "2027-03-01" : daily);
    r.daily = daily;
    r.won = i % 2 == 0;
    r.score = 10 * i + 5;
    r.moves = i + 2;
    r.steps = 600;
    return r;
}

// Writes `count` replays (level i + 1 is the i-th written, so the newest is the last) and
// returns their paths in the order written.
inline std::vector<std::string> WriteMadeUpReplays(const std::filesystem::path& folder, int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i)
        paths.push_back(content::WriteReplayFile(folder.string(), MadeUpReplay(i)));
    return paths;
}

}  // namespace
