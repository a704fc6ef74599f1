#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"

namespace app::bot {

// How the bot uses what a player has besides the drops (docs/levels.md, "The players").
enum class PlayerKind {
    Strong,    // every power-up from stock and the shop, every rewarded cell, the second chance
    Casual,    // no look-ahead; the stack hammer from stock when the board is full; the second chance
    NoBoosts,  // drops only: no power-up, no advertisement, no second chance
};

const char* PlayerName(PlayerKind kind);

struct BotOptions {
    int first = 0, last = 9;  // --levels A-B, both ends played
    int attempts = 1;
    std::uint64_t seed = 1;
    int jobs = 0;  // 0: every core
    std::string out;
    std::string plot;
    std::string perLevel;  // --per-level FILE.csv: one row of figures per level
    int lookahead = 3;
    PlayerKind player = PlayerKind::Strong;
    std::optional<int> coins;            // --coins N: coins at the start of each attempt (first run: 10)
    std::optional<int> stock;            // --stock K: each power-up's stock at the start (first run: 1)
    int shardIndex = 0, shardCount = 1;  // --shard I/N: every N-th level of the range from I
    int survivalK = 3;
    std::string levelRecordPath;  // tests: one record replacing the catalogue's entries played
};

// Throws SimError with a one-line message naming the bad argument; nothing for --help.
std::optional<BotOptions> ParseBotArgs(const Args& args);

// `hexpile bot merge FILES... --out FILE.csv [--plot FILE.svg] [--per-level FILE.csv]
// [--survival-k K]`.
struct MergeOptions {
    std::vector<std::string> inputs;
    std::string out;
    std::string plot;
    std::string perLevel;
    int survivalK = 3;
};

std::optional<MergeOptions> ParseMergeArgs(const Args& args);

}  // namespace app::bot
