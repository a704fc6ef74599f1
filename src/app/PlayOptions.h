#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "sdk/ServiceSettings.h"

namespace app {

// The options of `hexpile play`. Both "--level 3" and "--level=3" are accepted.
struct PlayOptions {
    std::optional<int> level;  // level index (0 = the first); none: the level the saved profile is at
    std::string scene;
    std::string board;        // board set-up file for the showcase or gameplay scene (docs/sim.md)
    std::string levelRecord;  // one level record replacing the catalogue's entry (docs/sim.md)
    std::string dataDir;
    std::optional<std::uint32_t> seed;  // none: seeded from the clock
    int frames = 0;                     // > 0: quit after that many frames (smoke tests, timing)
    int width = 540;                    // window size in screen coordinates
    int height = 960;
    bool fullscreen = false;
    bool logInput = false;   // print pointer presses, drags and releases (browser smoke test)
    bool verbose = false;    // info lines on the terminal too, not only in the log file
    std::string screenshot;  // with --frames: the last frame as this PNG (checks the window path)
    // The device the game pretends to be (sdk/DeviceOptions.h).
    std::string platform = "other";  // --platform android|ios|other
    std::string network = "auto";    // --offline, --network online|offline|flaky|auto
    sdk::ServiceSettings services;   // --ads, --consent-region (app/ServiceOptions.h)

    // False with a one-line reason in `error` for an unknown option or a bad value.
    static bool Parse(const Args& args, PlayOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace app
