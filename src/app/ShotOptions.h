#pragma once

#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/RunSetup.h"

namespace app {

// The options of `hexpile shot`: a part of the run's (scene, level, seed, board) and the
// picture's. "--frames 3" and "--frames=3" are both accepted.
struct ShotOptions : RunOptions {
    std::string out;
    int frames = 10;  // frames stepped (at 60 fps game time) before the picture is taken
    int width = 720;
    int height = 1280;
    // Multisampling of the offscreen target (0 or 1: none; -1, "auto": 4 unless the renderer is
    // a software rasteriser).
    int samples = -1;
    std::vector<std::string> presses;  // button paths pressed in order, a few frames apart
    int benchFrames = 0;               // > 0: time that many more rendered frames and print the figures
    bool help = false;                 // --help was asked for and printed

    // False with a one-line reason in `error` for an unknown option, a bad or missing value.
    static bool Parse(const Args& args, ShotOptions& out, std::string& error);
    static std::string Help();
};

}  // namespace app
