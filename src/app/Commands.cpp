#include "app/Commands.h"

namespace app {

// Each verb is implemented in its own file (PlayCommand.cpp, SimCommand.cpp, ...).

const std::vector<Command>& AllCommands() {
    static const std::vector<Command> commands = {
    };
    return commands;
}

}  // namespace app
