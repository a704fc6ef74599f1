#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "sdk/ServiceSettings.h"

namespace app {

// Settings of one headless run; the command line of `hexpile sim` fills them (docs/sim.md).
struct SimOptions {
    std::string scene = "Consent";      // the game's first scene
    std::optional<int> level;           // start level, as the game numbers them
    std::optional<std::uint32_t> seed;  // engine random generator; clock when absent
    std::string dataDir;                // empty: a fresh temporary folder, removed afterwards
    int fps = 60;                       // fixed step: every frame advances 1/fps seconds (10..1000)
    std::optional<int> frames;          // absent: just enough frames for the script (at least 1)
    int screenWidth = 1080;             // virtual screen in pixels
    int screenHeight = 1920;
    std::string scriptPath;
    std::string dumpPath;         // final dump after the last frame
    std::string boardPath;        // board set-up for the showcase scene (content/BoardFile.h)
    std::string levelRecordPath;  // one level record for the gameplay scene (content/LevelRecord.h)
    // A recorded attempt to play back (content/Replay.h): it sets the scene, the screen, the
    // step, the level and the input, so none of those may be given with it.
    std::string replayPath;
    // The device the run pretends to be: `--platform android|ios|other`, `--offline` /
    // `--network online|offline|flaky|auto` (sdk/DeviceOptions.h).
    std::string platform = "other";
    std::string network = "auto";
    sdk::ServiceSettings services;  // --ads, --consent-region (app/ServiceOptions.h)
};

// Throws SimError with a one-line message naming the bad argument. Returns nothing when help
// was asked for (the usage has then been printed to stdout).
std::optional<SimOptions> ParseSimArgs(const Args& args);

}  // namespace app
