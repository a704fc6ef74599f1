/*
 * Turns the bot's command line into a BotOptions. CLI11 sorts the arguments into plain strings;
 * the numeric ones are then parsed and range-checked here, so that a bad value ends in a SimError
 * naming its option. An option left out keeps the default from the struct.
 */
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

}  // namespace

std::optional<BotOptions> ParseBotArgs(const Args& args) {
    BotOptions o;
    // Numbers are held as text first; a string still empty after parsing leaves the default in
    // place.
    std::string levels, attempts, seed, jobs, lookahead;
    CLI::App cli{"Plays catalogue levels in the gameplay scene with a model-driven bot.", "hexpile bot"};
    cli.add_option("--levels", levels, "levels A-B to play, both included (default 0-9)");
    cli.add_option("--attempts", attempts, "attempts per level (default 1)");
    cli.add_option("--seed", seed, "run seed; each attempt's seed derives from it and the level (default 1)");
    cli.add_option("--jobs", jobs, "parallel worker processes (default: every core)");
    cli.add_option("--out", o.out, "CSV file, one row per attempt");
    cli.add_option("--plot", o.plot, "SVG plot of win rate and median moves against the level");
    cli.add_option("--lookahead", lookahead,
                   "moves the model looks ahead through the offers (1 to 3, default 3)");
    cli.add_option("--level-record", o.levelRecordPath,
                   "level record replacing the catalogue entries played");
    // CLI11's vector overload of parse expects the arguments last first and consumes them, hence
    // the reversed copy.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // CallForHelp derives from ParseError, so its handler has to come first or --help would
        // end as an error.
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        if (auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
        throw SimError(what);
    }
    if (!levels.empty()) {
        const auto dash = levels.find('-');
        long long a = 0, b = 0;
        // A lone number plays one level: 5 gives a = b = 5. Otherwise the text splits at the first
        // dash, so 3-7 gives 3 and 7, while 7-3 parses but fails b < a.
        const bool ok = dash == std::string::npos ? ParseInt(levels, 0, 1000000, a) && (b = a, true)
                                                  : ParseInt(levels.substr(0, dash), 0, 1000000, a) &&
                                                        ParseInt(levels.substr(dash + 1), 0, 1000000, b);
        if (!ok || b < a) throw SimError("--levels: expected A-B with 0 <= A <= B, got '" + levels + "'");
        o.first = static_cast<int>(a);
        o.last = static_cast<int>(b);
    }
    if (!attempts.empty()) o.attempts = Whole("--attempts", attempts, 1, 1000);
    if (!seed.empty()) {
        // The upper bound does not fit an int, so Whole cannot be used here.
        long long v = 0;
        if (!ParseInt(seed, 0, 4294967295LL, v))
            throw SimError("--seed: expected a whole number from 0 to 4294967295, got '" + seed + "'");
        o.seed = static_cast<std::uint64_t>(v);
    }
    if (!jobs.empty()) o.jobs = Whole("--jobs", jobs, 1, 256);
    if (!lookahead.empty()) o.lookahead = Whole("--lookahead", lookahead, 1, 3);
    // The file names are bound straight to the options, so the count tells an empty value from an
    // option left out.
    if (cli.count("--out") && o.out.empty()) throw SimError("--out: expected a file name");
    if (cli.count("--plot") && o.plot.empty()) throw SimError("--plot: expected a file name");
    if (cli.count("--level-record") && o.levelRecordPath.empty())
        throw SimError("--level-record: expected a file name");
    return o;
}

}  // namespace app::bot
