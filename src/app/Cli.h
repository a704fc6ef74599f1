#pragma once

#include <string>

#include "app/Commands.h"

namespace CLI {
class App;
}

// What every verb's command line shares: CLI11 parses, and what goes wrong is one line.
namespace app {

enum class CliResult { Ok, Help, Error };

// Parses the arguments after the verb. Help: `--help` was asked for and the help text has been
// written to stdout. Error: `error` holds one line naming the bad argument.
CliResult ParseCli(CLI::App& cli, const Args& args, std::string& error);

// The help of a verb's parser (the README's command-line block is made of these).
std::string CliHelp(const CLI::App& cli);

}  // namespace app
