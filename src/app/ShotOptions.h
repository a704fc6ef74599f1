#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"

namespace app {

// The options of `hexpile shot`. "--frames 3" and "--frames=3" are both accepted.
struct ShotOptions {
    std::string scene;
    std::string out;
    int frames = 10;  // frames stepped (at 60 fps game time) before the picture is taken
    int width = 720;
    int height = 1280;
    // Multisampling of the offscreen target (0 or 1: none; -1, "auto": 4 unless the renderer is
    // a software rasteriser).
    int samples = -1;
    std::optional<std::uint32_t> seed;
    std::vector<std::string> presses;  // button paths pressed in order, a few frames apart
    std::optional<int> level;          // the level a game scene opens
    std::string boardPath;             // a board file laid on the level (docs/sim.md)
    int benchFrames = 0;               // > 0: time that many more rendered frames and print the figures

    // False with a one-line reason in `error` for an unknown option, a bad or missing value.
    static bool Parse(const Args& args, ShotOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace app
