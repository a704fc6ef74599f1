/*
 * Declares the run options on a CLI11 parser and turns what was typed into a RunOptions. The
 * constructor adds the groups a verb asks for: free text lands directly in `out`, while numbers,
 * --ads and --consent-region wait in members as text. Finish then checks the values and their
 * combinations, stops at the first problem and puts one line in `error`. The parser writes into
 * this object and into `out`, so both must stay alive and in place until parsing is over. Parse
 * does both stages; a verb that runs the parser itself has to call Finish afterwards.
 */
#include "app/RunOptionsCli.h"

#include <CLI/CLI.hpp>

#include "app/ArgParse.h"
#include "app/Cli.h"
#include "app/ServiceOptions.h"

namespace app {

bool WholeNumber(const std::string& name, const std::string& text, long long lo, long long hi, long long& out,
                 std::string& error) {
    if (ParseInt(text, lo, hi, out)) return true;
    // For --level given as '-1' this reads: --level wants a whole number from 0 to 1000000, not
    // '-1'.
    error = name + " wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
            ", not '" + text + "'";
    return false;
}

bool SizeValue(const std::string& name, const std::string& text, int lo, int hi, int& w, int& h,
               std::string& error) {
    if (ParseSize(text, lo, hi, w, h)) return true;
    error = name + " wants WIDTHxHEIGHT, each " + std::to_string(lo) + " to " + std::to_string(hi) +
            ", not '" + text + "'";
    return false;
}

// `parts` is a bit mask of Parts: kLevel | kSeed is 2 + 4 = 6 and adds just those two options, and
// kAll, 255, is the sum of the eight groups.
RunOptionsCli::RunOptionsCli(CLI::App& cli, RunOptions& out, unsigned parts) : cli_(cli), out_(out) {
    if (parts & kScene)
        cli.add_option("--scene", out.scene, "scene to open (hexpile help lists them)")->option_text("NAME");
    // Bound to a string, so the parser takes whatever is typed and WholeNumber words the refusal
    // in Finish.
    if (parts & kLevel) cli.add_option("--level", level_, "level to play, 0 the first")->option_text("N");
    if (parts & kSeed)
        cli.add_option("--seed", seed_, "seed of the random generator (default: the clock)")
            ->option_text("S");
    if (parts & kDataDir)
        cli.add_option("--data-dir", out.dataDir, "folder for saves and logs")->option_text("DIR");
    if (parts & kBoard)
        cli.add_option("--board", out.boardPath, "board file laid on the level first (docs/sim.md)")
            ->option_text("FILE");
    if (parts & kLevelRecord)
        cli.add_option("--level-record", out.levelRecordPath, "level record replacing the catalogue's entry")
            ->option_text("FILE");
    if (parts & kReplay) {
        cli.add_option("--replay", out.replayPath, "play back a recorded attempt (docs/replays.md)")
            ->option_text("FILE");
        cli.add_option("--replay-link", out.replayLink,
                       "play back a share link's attempt (the value after #replay=)")
            ->option_text("VALUE");
    }
    if (parts & kDevice) {
        cli.add_option("--platform", out.platform, "device platform (default other)")
            ->option_text("android|ios|other");
        // Without the override ban CLI11 would accept `--offline=false`.
        cli.add_flag("--offline", offline_, "no internet (same as --network offline)")
            ->disable_flag_override();
        cli.add_option("--network", out.network, "reachability (default auto)")
            ->option_text("online|offline|flaky|auto");
        cli.add_option("--ads", ads_, "the local test ad network (default ok)")
            ->option_text("ok|slow|fail|none");
        cli.add_option("--consent-region", consentRegion_,
                       "whether the consent form must ask (default other)")
            ->option_text("eea|other");
    }
}

bool RunOptionsCli::Parse(const Args& args, bool& help, std::string& error) {
    switch (ParseCli(cli_, args, error)) {
        case CliResult::Help:
            // Help returns true without Finish, so the values are unchecked: a caller must look at
            // `help` before it uses the options.
            help = true;
            return true;
        case CliResult::Error:
            return false;
        case CliResult::Ok:
            break;
    }
    return Finish(error);
}

bool RunOptionsCli::Finish(std::string& error) {
    // False both for an option that was not typed and for one this verb never added. The lookup
    // comes first because count() throws on a name the parser does not know.
    auto given = [&](const char* name) { return cli_.get_option_no_throw(name) && cli_.count(name) > 0; };
    const std::pair<const char*, const std::string*> texts[] = {
        {"--scene", &out_.scene},       {"--data-dir", &out_.dataDir},
        {"--board", &out_.boardPath},   {"--level-record", &out_.levelRecordPath},
        {"--replay", &out_.replayPath}, {"--replay-link", &out_.replayLink}};
    // An empty share link is a damaged one, said as the link's own check says it.
    if (given("--replay-link") && out_.replayLink.empty()) {
        error = "--replay-link: damaged replay link: it is empty";
        return false;
    }
    // An empty string in RunOptions stands for "not given", so `--board ""` would otherwise be
    // ignored without a word. Options that were not typed may stay empty.
    for (const auto& [name, value] : texts)
        if (given(name) && value->empty()) {
            error = std::string(name) + " wants a value, not an empty one";
            return false;
        }
    // A replay brings its own scene, level and input, and saves nothing.
    if (given("--replay") && given("--replay-link")) {
        error = "--replay cannot be combined with --replay-link (one replay at a time)";
        return false;
    }
    // The device options are not in the list, so `--replay F --ads ok` parses; RunSetup then sets
    // the ad mode and network of a replay itself.
    for (const char* replay : {"--replay", "--replay-link"})
        if (given(replay))
            for (const char* other :
                 {"--scene", "--level", "--seed", "--board", "--level-record", "--data-dir"})
                if (given(other)) {
                    error = std::string(replay) + " cannot be combined with " + other +
                            " (the replay sets it, and saves nothing)";
                    return false;
                }
    long long n = 0;
    if (given("--level")) {
        if (!WholeNumber("--level", level_, 0, 1000000, n, error)) return false;
        out_.level = static_cast<int>(n);
    }
    if (given("--seed")) {
        // The upper bound is 2^32 - 1, the largest std::uint32_t, so the cast below loses nothing.
        if (!WholeNumber("--seed", seed_, 0, 4294967295LL, n, error)) return false;
        out_.seed = static_cast<std::uint32_t>(n);
    }
    // --platform stands for the whole kDevice group, which the constructor adds together. Without
    // it there is nothing more to check.
    if (!cli_.get_option_no_throw("--platform")) return true;
    if (out_.platform != "android" && out_.platform != "ios" && out_.platform != "other") {
        error = "--platform wants android, ios or other, not '" + out_.platform + "'";
        return false;
    }
    if (out_.network != "online" && out_.network != "offline" && out_.network != "flaky" &&
        out_.network != "auto") {
        error = "--network wants online, offline, flaky or auto, not '" + out_.network + "'";
        return false;
    }
    // --offline replaces the default network, and `--offline --network offline` is fine, but
    // `--offline --network flaky` is refused. The test for a typed --network keeps the default
    // from counting as a contradiction.
    if (offline_) {
        if (given("--network") && out_.network != "offline") {
            error = "--offline contradicts --network " + out_.network;
            return false;
        }
        out_.network = "offline";
    }
    // The comma drops ParseServiceOption's result and lets a non-empty `error` decide, so `error`
    // must be empty when Finish is called.
    if (given("--ads") && (ParseServiceOption("--ads", ads_, out_.services, error), !error.empty()))
        return false;
    if (given("--consent-region") &&
        (ParseServiceOption("--consent-region", consentRegion_, out_.services, error), !error.empty()))
        return false;
    return true;
}

}  // namespace app
