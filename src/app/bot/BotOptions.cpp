#include "app/bot/BotOptions.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <vector>

#include "app/ArgParse.h"
#include "app/SimError.h"

namespace app::bot {

namespace {

// The bounds must fit an int, since the accepted value is narrowed on return.
int Whole(const std::string& name, const std::string& value, long long lo, long long hi) {
    long long v = 0;
    if (!ParseInt(value, lo, hi, v))
        throw SimError(name + ": expected a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi) + ", got '" + value + "'");
    return static_cast<int>(v);
}

// Parses with CLI11; false when help was printed. Parse errors become one-line SimErrors.
bool Parse(CLI::App& cli, const Args& args) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return false;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        if (auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
        throw SimError(what);
    }
    return true;
}

void NeedName(const CLI::App& cli, const char* option, const std::string& value) {
    if (cli.count(option) && value.empty()) throw SimError(std::string(option) + ": expected a file name");
}

}  // namespace

const char* PlayerName(PlayerKind kind) {
    switch (kind) {
        case PlayerKind::Strong:
            return "strong";
        case PlayerKind::Casual:
            return "casual";
        case PlayerKind::NoBoosts:
            return "no-boosts";
    }
    return "strong";
}

std::optional<BotOptions> ParseBotArgs(const Args& args) {
    BotOptions o;
    std::string levels, attempts, seed, jobs, lookahead, player, coins, stock, shard, survival;
    CLI::App cli{"Plays catalogue levels in the gameplay scene with a model-driven bot.", "hexpile bot"};
    cli.add_option("--levels", levels, "levels A-B to play, both included (default 0-9)");
    cli.add_option("--attempts", attempts, "attempts per level (default 1)");
    cli.add_option("--seed", seed, "run seed; each attempt's seed derives from it and the level (default 1)");
    cli.add_option("--jobs", jobs, "parallel worker processes (default: every core)");
    cli.add_option("--out", o.out, "CSV file, one row per attempt");
    cli.add_option("--plot", o.plot, "SVG plot of win rate, its 95% interval, median moves and survival");
    cli.add_option("--per-level", o.perLevel, "CSV file, one row of figures per level");
    cli.add_option("--lookahead", lookahead,
                   "moves the model looks ahead through the offers (1 to 3, default 3)");
    cli.add_option("--player", player, "strong (default), casual or no-boosts");
    cli.add_option("--coins", coins, "coins at the start of each attempt (default 10, a first run's)");
    cli.add_option("--stock", stock, "stock of each power-up at the start of each attempt (default 1)");
    cli.add_option("--shard", shard, "I/N: play every N-th level of the range, from its I-th (0 <= I < N)");
    cli.add_option("--survival-k", survival,
                   "attempts a player gives each level in the survival curve (default 3)");
    cli.add_option("--level-record", o.levelRecordPath,
                   "level record replacing the catalogue entries played");
    if (!Parse(cli, args)) return std::nullopt;
    if (!levels.empty()) {
        const auto dash = levels.find('-');
        long long a = 0, b = 0;
        const bool ok = dash == std::string::npos ? ParseInt(levels, 0, 1000000, a) && (b = a, true)
                                                  : ParseInt(levels.substr(0, dash), 0, 1000000, a) &&
                                                        ParseInt(levels.substr(dash + 1), 0, 1000000, b);
        if (!ok || b < a) throw SimError("--levels: expected A-B with 0 <= A <= B, got '" + levels + "'");
        o.first = static_cast<int>(a);
        o.last = static_cast<int>(b);
    }
    if (!attempts.empty()) o.attempts = Whole("--attempts", attempts, 1, 1000);
    if (!seed.empty()) {
        long long v = 0;
        if (!ParseInt(seed, 0, 4294967295LL, v))
            throw SimError("--seed: expected a whole number from 0 to 4294967295, got '" + seed + "'");
        o.seed = static_cast<std::uint64_t>(v);
    }
    if (!jobs.empty()) o.jobs = Whole("--jobs", jobs, 1, 256);
    if (!lookahead.empty()) o.lookahead = Whole("--lookahead", lookahead, 1, 3);
    if (cli.count("--player")) {
        if (player == "strong")
            o.player = PlayerKind::Strong;
        else if (player == "casual")
            o.player = PlayerKind::Casual;
        else if (player == "no-boosts")
            o.player = PlayerKind::NoBoosts;
        else
            throw SimError("--player: expected strong, casual or no-boosts, got '" + player + "'");
    }
    if (cli.count("--coins")) o.coins = Whole("--coins", coins, 0, 1000000);
    if (cli.count("--stock")) o.stock = Whole("--stock", stock, 0, 1000);
    if (cli.count("--shard")) {
        const auto slash = shard.find('/');
        long long i = 0, n = 0;
        if (slash == std::string::npos || !ParseInt(shard.substr(0, slash), 0, 100000, i) ||
            !ParseInt(shard.substr(slash + 1), 1, 100000, n) || i >= n)
            throw SimError("--shard: expected I/N with 0 <= I < N, got '" + shard + "'");
        o.shardIndex = static_cast<int>(i);
        o.shardCount = static_cast<int>(n);
    }
    if (cli.count("--survival-k")) o.survivalK = Whole("--survival-k", survival, 1, 1000);
    NeedName(cli, "--out", o.out);
    NeedName(cli, "--plot", o.plot);
    NeedName(cli, "--per-level", o.perLevel);
    NeedName(cli, "--level-record", o.levelRecordPath);
    return o;
}

std::optional<MergeOptions> ParseMergeArgs(const Args& args) {
    MergeOptions o;
    std::string survival;
    CLI::App cli{"Joins the CSV files of sharded bot runs into one, in level order.", "hexpile bot merge"};
    cli.add_option("files", o.inputs, "CSV files written by hexpile bot --out")->required();
    cli.add_option("--out", o.out, "the joined CSV file")->required();
    cli.add_option("--plot", o.plot, "SVG plot of the joined rows");
    cli.add_option("--per-level", o.perLevel, "CSV file, one row of figures per level");
    cli.add_option("--survival-k", survival,
                   "attempts a player gives each level in the survival curve (default 3)");
    if (!Parse(cli, args)) return std::nullopt;
    if (cli.count("--survival-k")) o.survivalK = Whole("--survival-k", survival, 1, 1000);
    NeedName(cli, "--out", o.out);
    NeedName(cli, "--plot", o.plot);
    NeedName(cli, "--per-level", o.perLevel);
    for (const auto& f : o.inputs)
        if (f.empty()) throw SimError("merge: expected a file name, got ''");
    return o;
}

}  // namespace app::bot
