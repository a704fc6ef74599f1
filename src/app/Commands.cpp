#include "app/Commands.h"

namespace app {

int RunPlay(const Args& args);

// Each verb is implemented in its own file (PlayCommand.cpp, SimCommand.cpp, ...).

const std::vector<Command>& AllCommands() {
    static const std::vector<Command> commands = {
        {"play", "play the game in a window", RunPlay},
    };
    return commands;
}

}  // namespace app
