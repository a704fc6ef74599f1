/*
 * Turns the arguments of `hexpile shot` into a ShotOptions, or into a one-line reason for refusing
 * them. ShotCli declares the options to CLI11, which writes names and paths straight into the
 * result, while numbers arrive as text in ShotCli and are range-checked by Parse after the command
 * line has been read. A value not given keeps the default from ShotOptions. After a refusal the
 * result may be partly filled, so callers must drop it.
 */
#include "app/ShotOptions.h"

#include <CLI/CLI.hpp>

#include "app/ArgParse.h"
#include "app/Cli.h"
#include "app/RunOptionsCli.h"

namespace app {

namespace {

constexpr unsigned kShotRunParts =
    RunOptionsCli::kScene | RunOptionsCli::kLevel | RunOptionsCli::kSeed | RunOptionsCli::kBoard;

struct ShotCli {
    CLI::App cli{"Renders frames of a scene offscreen and writes the last one as a PNG.", "hexpile shot"};
    RunOptionsCli run;
    std::string frames, size, msaa, bench;

    // The comma expression runs Defaults before `run` adds its options, because CLI11 copies the
    // defaults into an option when it is added. `cli` must also stay declared above `run`, which
    // is built from it.
    explicit ShotCli(ShotOptions& o) : run((Defaults(cli), cli), o, kShotRunParts) {
        cli.add_option("--out", o.out, "the picture (required)")->option_text("FILE.png");
        cli.add_option("--frames", frames, "frames stepped at 60 fps before the picture (default 10)")
            ->option_text("N");
        cli.add_option("--size", size, "picture size in pixels (default 720x1280)")->option_text("WxH");
        // Overrides the TakeLast default, so `--press A --press B` yields both in order. Without
        // allow_extra_args(false) one --press would also swallow the words after it.
        cli.add_option("--press", o.presses, "press this button first (repeatable, in order)")
            ->option_text("PATH")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->allow_extra_args(false);
        cli.add_option("--msaa", msaa, "multisampling (default auto: none on a software rasteriser)")
            ->option_text("auto|0|2|4|8");
        cli.add_option("--bench", bench, "then time N more rendered frames and print the figures")
            ->option_text("N");
    }
    static void Defaults(CLI::App& cli) {
        cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        cli.set_help_flag("-h,--help", "this help");
    }
};

}  // namespace

std::string ShotOptions::Help() {
    ShotOptions o;
    ShotCli p(o);
    return CliHelp(p.cli);
}

bool ShotOptions::Parse(const Args& args, ShotOptions& out, std::string& error) {
    ShotCli p(out);
    if (!p.run.Parse(args, out.help, error)) return false;
    // Help wins over the required options checked below.
    if (out.help) return true;
    long long n = 0;
    if (p.cli.count("--frames")) {
        if (!WholeNumber("--frames", p.frames, 1, 100000, n, error)) return false;
        out.frames = static_cast<int>(n);
    }
    if (p.cli.count("--size") && !SizeValue("--size", p.size, 16, 8192, out.width, out.height, error))
        return false;
    if (p.cli.count("--msaa")) {
        if (p.msaa == "auto") {
            // ParseInt bounds n to 0..16 and `n & (n - 1)` is zero for powers of two: 8 & 7 is 0
            // and passes, 6 & 5 is 4 and is refused.
            out.samples = -1;
        } else if (!ParseInt(p.msaa, 0, 16, n) || (n > 1 && (n & (n - 1)) != 0)) {
            error = "--msaa wants auto, 0, 1, 2, 4, 8 or 16, not '" + p.msaa + "'";
            return false;
        } else {
            out.samples = static_cast<int>(n);
        }
    }
    if (p.cli.count("--bench")) {
        if (!WholeNumber("--bench", p.bench, 1, 100000, n, error)) return false;
        out.benchFrames = static_cast<int>(n);
    }
    for (const std::string& path : out.presses)
        if (path.empty()) {
            error = "--press wants a button path";
            return false;
        }
    if (out.scene.empty()) {
        error = "--scene NAME is required";
        return false;
    }
    if (out.out.empty()) {
        error = "--out FILE.png is required";
        return false;
    }
    return true;
}

}  // namespace app
