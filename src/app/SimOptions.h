#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/RunSetup.h"

namespace app {

// Settings of one headless run: the run's (app/RunSetup.h) and the runner's; the command line of
// `hexpile sim` fills them (docs/sim.md).
struct SimOptions : RunOptions {
    SimOptions() { scene = "Consent"; }  // the game's first scene
    int fps = 60;                        // fixed step: every frame advances 1/fps seconds (10..1000)
    std::optional<int> frames;           // absent: just enough frames for the script (at least 1)
    int screenWidth = 1080;              // virtual screen in pixels
    int screenHeight = 1920;
    // A phone's notch and home bar: the safe area's insets (left, top, right, bottom) in pixels
    // for the run. Absent: the run leaves the layout's insets as they are (none in `sim`).
    std::optional<std::array<int, 4>> safeArea;
    std::string scriptPath;
    std::string dumpPath;  // final dump after the last frame
};

// Throws SimError with a one-line message naming the bad argument. Returns nothing when help
// was asked for (the usage has then been printed to stdout).
std::optional<SimOptions> ParseSimArgs(const Args& args);
// The text --help prints.
std::string SimHelp();

}  // namespace app
