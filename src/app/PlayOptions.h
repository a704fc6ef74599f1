#pragma once

#include <string>

#include "app/Commands.h"
#include "app/RunSetup.h"

namespace app {

// The options of `hexpile play`: the run's (app/RunSetup.h) and the window's. Both "--level 3"
// and "--level=3" are accepted.
struct PlayOptions : RunOptions {
    int frames = 0;   // > 0: quit after that many frames (smoke tests, timing)
    int width = 540;  // window size in screen coordinates
    int height = 960;
    bool fullscreen = false;
    bool logInput = false;   // print pointer presses, drags and releases (browser smoke test)
    bool verbose = false;    // info lines on the terminal too, not only in the log file
    std::string screenshot;  // with --frames: the last frame as this PNG (checks the window path)
    int replaySpeed = 1;     // with a replay: that many fixed steps for each step of real time
    bool help = false;       // --help was asked for and printed

    // False with a one-line reason in `error` for an unknown option or a bad value.
    static bool Parse(const Args& args, PlayOptions& out, std::string& error);
    static std::string Help();
};

}  // namespace app
