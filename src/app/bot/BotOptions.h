#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Commands.h"

namespace app::bot {

struct BotOptions {
    int first = 0, last = 9;  // --levels A-B, both ends played
    int attempts = 1;
    std::uint64_t seed = 1;
    int jobs = 0;  // 0: every core
    std::string out;
    std::string plot;
    int lookahead = 3;
    std::string levelRecordPath;  // tests: one record replacing the catalogue's entries played
};

// Throws SimError with a one-line message naming the bad argument; nothing for --help.
std::optional<BotOptions> ParseBotArgs(const Args& args);

}  // namespace app::bot
