/*
 * Holds the table that ties each verb's name and help text to the function that runs it. The
 * functions are declared here by hand, so their parameters must match the definitions or linking
 * fails.
 */
#include "app/Commands.h"

namespace app {

int RunPlay(const Args& args);
int RunLevels(const Args& args);
int RunShapes(const Args& args);
int RunSim(const Args& args);
int RunShot(const Args& args);
int RunBot(const Args& args);

// Each verb is implemented in its own file (PlayCommand.cpp, SimCommand.cpp, ...).

const std::vector<Command>& AllCommands() {
    // Built on the first call and then shared, so the returned reference stays valid afterwards.
    static const std::vector<Command> commands = {
        {"play", "play the game in a window", RunPlay},
        {"levels", "the level catalogue as JSON (--range A-B)", RunLevels},
        {"shapes", "each board shape's disabled cells as JSON", RunShapes},
        {"sim", "run a scene headless: fixed time step, scripted input, JSON dumps", RunSim},
        {"shot", "render frames of a scene offscreen and write a PNG", RunShot},
        {"bot", "play catalogue levels with a model-driven bot: CSV, summary, SVG plot", RunBot},
    };
    return commands;
}

}  // namespace app
