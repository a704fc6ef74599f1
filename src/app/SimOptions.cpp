/*
 * Turns the arguments of `hexpile sim` into a SimOptions, throwing SimError for bad input and
 * returning nothing when help was asked for. SimCli binds file names directly to the result and
 * keeps the numeric options as text. ParseSimArgs then converts that text in an order that
 * matters: replay conflicts first, then the screen size, then the insets measured against it.
 */
#include "app/SimOptions.h"

#include <CLI/CLI.hpp>

#include "app/Cli.h"
#include "app/RunOptionsCli.h"
#include "app/SimError.h"
#include "app/SimScript.h"

namespace app {

namespace {

struct SimCli {
    CLI::App cli{"Runs a scene headless with a fixed time step, scripted input and JSON state dumps.",
                 "hexpile sim"};
    RunOptionsCli run;
    std::string fps, frames, screen, safeArea;

    // Defaults must run before `run` and the lines below add options, since CLI11 applies option
    // defaults to options added later. CLI11 holds references to `o` and to the strings here, so
    // both must outlive the parse.
    explicit SimCli(SimOptions& o) : run((Defaults(cli), cli), o) {
        cli.add_option("--fps", fps, "frames per simulated second (10 to 1000, default 60)")
            ->option_text("N");
        cli.add_option("--frames", frames, "number of frames to run (default: to the end of the script)")
            ->option_text("N");
        cli.add_option("--screen", screen, "virtual screen in pixels (default 1080x1920)")
            ->option_text("WxH");
        cli.add_option("--safe-area", safeArea,
                       "a notch and home bar: the safe area's insets in pixels (default none)")
            ->option_text("L,T,R,B");
        cli.add_option("--script", o.scriptPath, "JSON Lines input script (docs/sim.md)")
            ->option_text("FILE");
        cli.add_option("--dump", o.dumpPath, "write the state as JSON after the last frame")
            ->option_text("FILE");
    }
    static void Defaults(CLI::App& cli) {
        // A repeated option takes its last value: `--fps 30 --fps 60` runs at 60.
        cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        cli.set_help_flag("-h,--help", "this help");
    }
};

}  // namespace

std::string SimHelp() {
    SimOptions o;
    SimCli p(o);
    return CliHelp(p.cli);
}

std::optional<SimOptions> ParseSimArgs(const Args& args) {
    SimOptions o;
    SimCli p(o);
    std::string error;
    switch (ParseCli(p.cli, args, error)) {
        case CliResult::Help:
            return std::nullopt;
        case CliResult::Error:
            throw SimError(error);
        case CliResult::Ok:
            break;
    }
    if (!p.run.Finish(error)) throw SimError(error);
    long long n = 0;
    if (p.cli.count("--fps")) {
        if (!WholeNumber("--fps", p.fps, 10, 1000, n, error)) throw SimError(error);
        o.fps = static_cast<int>(n);
    }
    if (p.cli.count("--frames")) {
        if (!WholeNumber("--frames", p.frames, 1, kMaxSimFrames, n, error)) throw SimError(error);
        o.frames = static_cast<int>(n);
    }
    // A replay brings its own step, screen and input, so giving these as well is refused even when
    // the values agree. --frames stays allowed and replaces the replay's length.
    if (o.replaying())
        for (const char* other : {"--fps", "--screen", "--safe-area", "--script"})
            if (p.cli.count(other))
                throw SimError(std::string(o.replayPath.empty() ? "--replay-link" : "--replay") +
                               " cannot be combined with " + other + " (the replay sets it)");
    if (p.cli.count("--screen") &&
        !SizeValue("--screen", p.screen, 1, 16384, o.screenWidth, o.screenHeight, error))
        throw SimError(error);
    if (p.cli.count("--safe-area")) {
        // Four whole numbers, the two of a side leaving some of the screen.
        std::array<int, 4> inset{};
        std::string rest = p.safeArea;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t comma = rest.find(',');
            // Holds when the comma count is wrong: the first three numbers must be followed by a
            // comma and the fourth must not. "1,2,3" fails at the third number, "1,2,3,4,5" at the
            // fourth.
            if ((i < 3) == (comma == std::string::npos))
                throw SimError("--safe-area wants four insets L,T,R,B, not '" + p.safeArea + "'");
            if (!WholeNumber("--safe-area", rest.substr(0, comma), 0, 16384, n, error)) throw SimError(error);
            inset[i] = static_cast<int>(n);
            rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        }
        // Uses the screen size already settled above. On 1080x1920, "600,0,480,0" adds up to 1080
        // and is refused, while "0,120,0,80" leaves 1720 rows.
        if (inset[0] + inset[2] >= o.screenWidth || inset[1] + inset[3] >= o.screenHeight)
            throw SimError("--safe-area " + p.safeArea + " leaves nothing of the " +
                           std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight) + " screen");
        o.safeArea = inset;
    }
    // RunSim takes an empty path to mean that no script or dump was asked for, so an empty name
    // would be ignored silently if it passed here.
    if (p.cli.count("--script") && o.scriptPath.empty()) throw SimError("--script wants a file name");
    if (p.cli.count("--dump") && o.dumpPath.empty()) throw SimError("--dump wants a file name");
    return o;
}

}  // namespace app
