/*
 * Turns the arguments of `hexpile play` into options in two passes. CLI11 first writes flags and
 * the screenshot name straight into the caller's struct, while numbers and the size wait as text
 * in the parser object; Parse then converts those and checks which options need each other. Help
 * builds the same parser over throwaway options, so its text follows what is accepted.
 */
#include "app/PlayOptions.h"

#include <CLI/CLI.hpp>

#include "app/Cli.h"
#include "app/RunOptionsCli.h"

namespace app {

namespace {

struct PlayCli {
    CLI::App cli{"Plays the game in a window (the default verb).", "hexpile play"};
    // Declared after `cli` because members are built in declaration order and this one is handed
    // `cli`.
    RunOptionsCli run;
    std::string frames, size, replaySpeed;

    // The comma expression runs Defaults before `run` receives the parser, so options added from
    // then on take the last value when repeated. The parser refers to `o`, which must outlive it.
    explicit PlayCli(PlayOptions& o) : run((Defaults(cli), cli), o) {
        cli.add_option("--size", size, "window size in screen points (default 540x960)")->option_text("WxH");
        cli.add_flag("--fullscreen", o.fullscreen, "start in full screen (F11 toggles)")
            ->disable_flag_override();
        cli.add_option("--frames", frames, "quit after N frames; prints the start-up time and peak memory")
            ->option_text("N");
        cli.add_option("--screenshot", o.screenshot, "with --frames: the last frame as a PNG")
            ->option_text("FILE.png");
        cli.add_option("--replay-speed", replaySpeed,
                       "with --replay or --replay-link: play it back N times as fast (default 1)")
            ->option_text("N");
        cli.add_flag("--log-input", o.logInput, "print pointer presses, drags and releases")
            ->disable_flag_override();
        cli.add_flag("--verbose", o.verbose, "info lines on the terminal too, not only in the log file")
            ->disable_flag_override();
    }
    static void Defaults(CLI::App& cli) {
        cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        cli.set_help_flag("-h,--help", "this help");
    }
};

}  // namespace

std::string PlayOptions::Help() {
    PlayOptions o;
    PlayCli p(o);
    return CliHelp(p.cli);
}

bool PlayOptions::Parse(const Args& args, PlayOptions& out, std::string& error) {
    PlayCli p(out);
    if (!p.run.Parse(args, out.help, error)) return false;
    // Help counts as success and skips the checks below; the caller must look at `help` before
    // using the rest.
    if (out.help) return true;
    long long n = 0;
    if (p.cli.count("--frames")) {
        if (!WholeNumber("--frames", p.frames, 1, 100000000, n, error)) return false;
        out.frames = static_cast<int>(n);
    }
    if (p.cli.count("--replay-speed")) {
        if (!WholeNumber("--replay-speed", p.replaySpeed, 1, 16, n, error)) return false;
        if (!out.replaying()) {
            error = "--replay-speed needs --replay or --replay-link";
            return false;
        }
        out.replaySpeed = static_cast<int>(n);
    }
    // Without --size nothing is written, so the struct's default size stands.
    if (p.cli.count("--size") && !SizeValue("--size", p.size, 64, 16384, out.width, out.height, error))
        return false;
    if (p.cli.count("--screenshot") && out.screenshot.empty()) {
        error = "--screenshot wants a file name";
        return false;
    }
    // Needs `frames` converted above. A given count is at least 1, so 0 here means --frames was
    // absent.
    if (!out.screenshot.empty() && out.frames == 0) {
        error = "--screenshot needs --frames (the picture is the last frame)";
        return false;
    }
    return true;
}

}  // namespace app
