#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What the command line asked of this run (`play` or `sim`), for code that must act on it long
// after main() is gone: the game's start-up reads `level` to override the saved level.
struct LaunchOptions {
    std::optional<int> level;
    std::string scene;
    std::string dataDir;
    std::optional<std::uint32_t> seed;
    bool headless = false;  // `sim`: no window, fixed time step
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Another running copy of the game holds the data folder: this one writes nothing into it
    // (no prefs.json, no log file, no analytics or attribution lines).
    bool dataDirHeldElsewhere = false;

    // The process-wide instance; the verbs fill it before the first scene is built.
    static LaunchOptions& Current() {
        static LaunchOptions options;
        return options;
    }
};

}  // namespace engine
