#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/static_data/LevelData.h"

// A finished attempt, kept so it can be watched again or checked headless: everything the
// gameplay scene draws from at its start (the random generator's state, the clock, the screen,
// the level record, the few player fields the level reads) and every input event, numbered by
// the fixed step it was taken in. A replay file and a share link are outside input: ParseReplay
// reads them bounded, checks every member and refuses anything damaged or from another build.
namespace content {

class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ReplayEvent {
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel, KeyDown, KeyUp, Reward };
    int step = 0;  // 1 = the first step of the attempt
    Kind kind = Kind::Move;
    float x = 0, y = 0;  // screen units, origin top-left (pointer events)
    int key = 0;         // PlatformKey (key events)
    // Pointer events: a finger's gesture, not the mouse's. It matters: a stack carried by a
    // finger rides above it (docs/input.md), so the same points land it elsewhere.
    bool touch = false;

    bool operator==(const ReplayEvent&) const = default;
};

struct Replay {
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxBytes = 4u << 20;  // a long level is well under 1 MiB
    static constexpr int kMaxSteps = 6 * 60 * 60 * 60;  // six hours at 60 steps a second
    static constexpr std::size_t kMaxEvents = 500000;
    static constexpr int kMaxScreen = 8192;

    std::string build;                  // the build that recorded it (BuildId())
    std::uint32_t random[4] = {};       // engine generator state at the scene's start
    double time = 0, unscaledTime = 0;  // the clock at the scene's start
    std::int64_t frameCount = 0;
    float timeScale = 1;
    int fps = 60;  // the fixed step
    int screenWidth = 0, screenHeight = 0;
    // The safe area's insets when the attempt began (a notch, a home bar): left, top, right,
    // bottom, in the screen's units. They move the controls and the board's framing, so the
    // points land where they did only with the same insets. None in a replay that lacks them.
    float safeArea[4] = {};
    // The player fields the level reads.
    int playerLevel = 0;
    int coins = 0;
    int stackHammer = 0, refresh = 0, swap = 0, gridHammer = 0;
    LevelData level;
    std::string daily;  // "YYYY-MM-DD" for a daily attempt, else empty
    // How it ended, as recorded: the replay must reach the same.
    bool won = false;
    int score = 0;
    int moves = 0;
    int steps = 0;  // steps from the start to the end panel
    // The board then: per cell number, its pieces bottom first, as palette names.
    std::vector<std::string> board;
    std::vector<ReplayEvent> events;
};

// The build's identity (source revision, plus "-dirty" for a changed tree). Replays from any
// other build are refused: their input would not mean the same game.
const std::string& BuildId();

// The stored form: one JSON object with a checksum over everything else.
std::string ReplayToJson(const Replay& replay);
// Throws ReplayError with one line saying what is wrong (damaged, another build, ...).
// `expectBuild` empty skips the build check (tests of the format itself).
Replay ParseReplay(const std::string& text, const std::string& expectBuild = BuildId());
// Reads a file: a regular file of at most kMaxBytes, then ParseReplay.
Replay LoadReplay(const std::string& path);
// The gameplay scene's board as a replay keeps it (empty without the scene).
std::vector<std::string> ReplayBoardNow();
// Whether the running gameplay scene ended as `replay` did: empty when it did, else one line
// naming the first difference (result, score, or the first cell that differs).
std::string ReplayDifference(const Replay& replay);

}  // namespace content
