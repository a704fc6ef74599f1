#pragma once

#include <string>
#include <vector>

// The verbs of the hexpile binary. Each takes the arguments after the verb and returns the
// process exit code (0 success, 1 failure at run time, 2 bad arguments or input).
namespace app {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* summary;
    int (*run)(const Args& args);
};

// The table lives in Commands.cpp; main() and the help text read it.
const std::vector<Command>& AllCommands();

}  // namespace app
