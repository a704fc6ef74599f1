#include "app/Commands.h"

namespace app {

// Each verb is implemented in its own file (PlayCommand.cpp, SimCommand.cpp, ...).
int RunSim(const Args& args);

const std::vector<Command>& AllCommands() {
    static const std::vector<Command> commands = {
        {"sim", "run a scene headless: fixed time step, scripted input, JSON dumps", RunSim},
    };
    return commands;
}

}  // namespace app
