// `hexpile levels` and `hexpile shapes`: the level catalogue and the board shapes as JSON, for
// designers, QA and tests. `levels --generate FILE` is the design-time "Generate Levels" step
// that writes a fresh catalogue file.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Cli.h"
#include "app/Commands.h"
#include "content/DailyChallenge.h"
#include "content/LevelRecord.h"
#include "game/static_data/BoardShapes.h"
#include "game/static_data/Levels.h"
#include "game/static_data/PackedLevels.h"

namespace app {

namespace {

// Prints the reason to stderr and returns 2, so a caller can hand the result straight back as the
// exit code for bad arguments. Failures at run time print their own line and return 1 instead.
int BadArgs(const std::string& verb, const std::string& what) {
    std::fprintf(stderr, "hexpile %s: %s\n", verb.c_str(), what.c_str());
    return 2;
}

// A non-negative decimal number of at most `maxDigits` digits, all of `text`.
bool ParseIndex(const std::string& text, long long& out, std::size_t maxDigits = 9) {
    // The length limit comes before the conversion because std::stoll throws on a number too large
    // for its type; nine or ten digits always fit. Leading zeros count towards the limit, so
    // "0000000007" is refused at the default nine. On refusal `out` keeps its value.
    if (text.empty() || text.size() > maxDigits) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoll(text);
    return true;
}

// "A-B" (inclusive) or a single "N".
bool ParseRange(const std::string& text, long long& first, long long& last) {
    // Splits at the first dash: "3-7" gives 3 and 7. "-5" and "3-" each leave an empty half and
    // "1-2-3" leaves "2-3" as the second, so ParseIndex refuses them. The order of the ends is
    // left to the caller, and `first` may already be written when the second half fails.
    auto dash = text.find('-');
    if (dash == std::string::npos) {
        if (!ParseIndex(text, first)) return false;
        last = first;
        return true;
    }
    return ParseIndex(text.substr(0, dash), first) && ParseIndex(text.substr(dash + 1), last);
}

}  // namespace

// Runs one of four jobs, tested in this order: a daily record, a generated catalogue, a packed
// one, or the listing. Each of the first three returns from its own block and refuses options that
// belong to another job, so the code after a block can rely on that job not having been asked for.
int RunLevels(const Args& args) {
    // CLI11 keeps references to these strings and fills them during the parse. They stay text,
    // even the seed and the range, so that the checks below decide what is valid and word the
    // error.
    std::string range, file, generate, seedText, pack, daily;
    CLI::App cli{"The level catalogue as JSON, one record per line; --generate writes a fresh catalogue.",
                 "hexpile levels"};
    // Must come before the options are added, because CLI11 copies these defaults into an option
    // when it is created. With it `--range 1 --range 4-6` lists 4 to 6 and is no error.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.set_help_flag("-h,--help", "this help");
    cli.add_option("--range", range, "only levels A to B (both included), or level N")->option_text("A-B");
    cli.add_option("--file", file, "read this catalogue instead of the shipped one")
        ->option_text("CATALOGUE");
    cli.add_option("--generate", generate, "write a freshly generated catalogue to this file")
        ->option_text("OUT.json");
    cli.add_option("--seed", seedText, "with --generate: the generator's seed")->option_text("S");
    cli.add_option("--pack", pack,
                   "write the catalogue (--file or the shipped one) in the packed form the game reads")
        ->option_text("OUT.bin");
    cli.add_option("--daily", daily, "the daily challenge's level record and offer seed of a UTC date")
        ->option_text("YYYY-MM-DD");
    std::string error;
    switch (ParseCli(cli, args, error)) {
        case CliResult::Help:
            return 0;
        case CliResult::Error:
            return BadArgs("levels", error);
        case CliResult::Ok:
            break;
    }
    // An empty value is a mistake, never a request for the default (`--generate ""` used to
    // print the whole catalogue and succeed).
    for (const char* name : {"--range", "--file", "--generate", "--seed", "--pack", "--daily"})
        if (cli.count(name) && cli.get_option(name)->as<std::string>().empty())
            return BadArgs("levels", "option '" + std::string(name) + "' needs a value");
    const bool generating = cli.count("--generate") > 0;
    if (cli.count("--daily")) {
        // Made from the date alone: no catalogue is read.
        if (generating || !range.empty() || !file.empty() || !seedText.empty() || !pack.empty())
            return BadArgs("levels", "--daily takes no other option");
        // An empty row is how a text that is not a date comes back.
        const std::string row = content::DailyLevelRow(daily);
        if (row.empty()) return BadArgs("levels", "--daily: '" + daily + "' is not a date (YYYY-MM-DD)");
        std::printf("%s\n", row.c_str());
        return 0;
    }

    if (generating) {
        if (!range.empty() || !file.empty()) return BadArgs("levels", "--generate takes only --seed");
        long long seed = Levels::kCatalogueSeed;
        // Ten digits are needed for 4294967295 but also admit larger numbers, so the bound is
        // tested before the cast to 32 bits: 4294967296 would otherwise wrap to seed 0. ParseIndex
        // writes `seed` before the right side of the || reads it.
        if (!seedText.empty() && (!ParseIndex(seedText, seed, 10) || seed > 0xffffffffll))
            return BadArgs("levels", "seed '" + seedText + "' is not a number from 0 to 4294967295");
        Levels levels = Levels::Generate(static_cast<std::uint32_t>(seed));
        if (std::filesystem::is_directory(generate))
            return BadArgs("levels", "--generate: " + generate + " is a directory");
        if (!levels.SaveFile(generate, &error)) {
            std::fprintf(stderr, "hexpile levels: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (!seedText.empty()) return BadArgs("levels", "--seed goes with --generate");
    if (!pack.empty()) {
        // The packed catalogue the game reads (docs/levels.md), from the JSON one.
        if (!range.empty()) return BadArgs("levels", "--pack takes only --file");
        Levels levels, back;
        if (!Levels::LoadFile(file.empty() ? Levels::DefaultFile() : std::filesystem::path(file), levels,
                              &error)) {
            std::fprintf(stderr, "hexpile levels: %s\n", error.c_str());
            return 1;
        }
        const std::string bytes = PackedLevels::Pack(levels);
        // The packed bytes are read back and compared with the source, so a value the packed form
        // cannot hold is caught here. This happens before the output is opened, because opening
        // truncates: a refused catalogue leaves an existing file as it was.
        if (!PackedLevels::ReadAll(bytes, back, &error) || back.LD != levels.LD ||
            back.ScoreToSelect != levels.ScoreToSelect) {
            std::fprintf(stderr, "hexpile levels: --pack: the catalogue does not fit the packed form %s\n",
                         error.c_str());
            return 1;
        }
        std::ofstream out(pack, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Closing flushes what is still buffered, so the test below also sees a write that fails
        // late, such as on a full disk, as well as a file that could not be opened.
        out.close();
        if (!out) {
            std::fprintf(stderr, "hexpile levels: cannot write %s\n", pack.c_str());
            return 1;
        }
        return 0;
    }

    Levels levels;
    if (!Levels::LoadFile(file.empty() ? Levels::DefaultFile() : std::filesystem::path(file), levels, &error))
        return BadArgs("levels", error);

    // Both ends are inclusive: 100 records give 0 to 99. With no records `last` is -1, the loop
    // does not run and the output is still a valid empty array.
    long long first = 0, last = static_cast<long long>(levels.LD.size()) - 1;
    if (!range.empty()) {
        // ParseIndex takes no sign, so neither end can be negative and only the upper end needs a
        // check against the catalogue.
        if (!ParseRange(range, first, last) || first > last)
            return BadArgs("levels", "range '" + range + "' is not A-B with A <= B");
        if (last >= static_cast<long long>(levels.LD.size()))
            return BadArgs("levels", "range '" + range + "' goes past the last level " +
                                         std::to_string(levels.LD.size() - 1));
    }

    std::string out = "[\n";
    for (long long i = first; i <= last; ++i) {
        const LevelData& l = levels.LD[static_cast<std::size_t>(i)];
        // The ordered variant keeps keys as inserted, so "index" leads each record; the plain json
        // type would sort them.
        nlohmann::ordered_json o;
        o["index"] = i;
        content::WriteLevelRecord(o, l);
        // dump() without an indent stays on one line, which gives one record per line. The last
        // record gets no comma, as JSON allows none there.
        out += "  " + o.dump() + (i < last ? ",\n" : "\n");
    }
    out += "]\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// Follows the same parse and exit codes as RunLevels, but --help is its one option.
int RunShapes(const Args& args) {
    CLI::App cli{"Each board shape's disabled cells as JSON, one shape per line.", "hexpile shapes"};
    cli.set_help_flag("-h,--help", "this help");
    std::string error;
    switch (ParseCli(cli, args, error)) {
        case CliResult::Help:
            return 0;
        case CliResult::Error:
            return BadArgs("shapes", error);
        case CliResult::Ok:
            break;
    }
    const auto& disablers = GridDisablers();
    std::string out = "[\n";
    // The loop goes by kBoardShapeCount and not by the table's own size, so the two must agree
    // when a shape is added. The number printed as "shape" is the position in that table.
    for (int s = 0; s < kBoardShapeCount; ++s) {
        nlohmann::ordered_json o;
        o["shape"] = s;
        o["GridsToDisable"] = disablers[static_cast<std::size_t>(s)].GridsToDisable;
        out += "  " + o.dump() + (s + 1 < kBoardShapeCount ? ",\n" : "\n");
    }
    out += "]\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace app
