#include "app/SimOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <iostream>

#include "app/ServiceOptions.h"
#include "app/SimError.h"
#include "app/SimScript.h"

namespace app {

namespace {

template <typename T>
bool ParseNumber(const std::string& s, T& out) {
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && !s.empty();
}

int IntInRange(const std::string& name, const std::string& value, int min, int max) {
    int v = 0;
    if (!ParseNumber(value, v) || v < min || v > max)
        throw SimError(name + ": expected a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", got '" + value + "'");
    return v;
}

}  // namespace

std::optional<SimOptions> ParseSimArgs(const Args& args) {
    SimOptions o;
    std::string level, seed, fps, frames, screen;

    CLI::App cli{"Runs a scene headless with a fixed time step, scripted input and JSON state dumps.",
                 "hexpile sim"};
    cli.add_option("--scene", o.scene, "scene to load (default Consent, the game's first scene)");
    cli.add_option("--level", level, "start level");
    cli.add_option("--seed", seed, "seed of the engine random generator (default: clock)");
    cli.add_option("--data-dir", o.dataDir, "folder for saves and logs (default: a temporary folder)");
    cli.add_option("--fps", fps, "frames per simulated second (10 to 1000, default 60)");
    cli.add_option("--frames", frames, "number of frames to run (default: to the end of the script)");
    cli.add_option("--screen", screen, "virtual screen WxH in pixels (default 1080x1920)");
    cli.add_option("--script", o.scriptPath, "JSON Lines input script");
    cli.add_option("--dump", o.dumpPath, "write the state as JSON after the last frame");
    cli.add_option("--board", o.boardPath, "board set-up file for the showcase or gameplay scene");
    cli.add_option("--level-record", o.levelRecordPath, "level record replacing the catalogue entry played");
    cli.add_option("--replay", o.replayPath, "play back a recorded attempt (docs/replays.md)");
    cli.add_option("--platform", o.platform, "device platform: android, ios or other (default other)");
    bool offline = false;
    cli.add_flag("--offline", offline, "no internet (same as --network offline)");
    cli.add_option("--network", o.network, "reachability: online, offline, flaky or auto (default auto)");
    std::string ads, consentRegion;
    cli.add_option("--ads", ads, "test ad network: ok, slow, fail or none (default ok)");
    cli.add_option("--consent-region", consentRegion, "consent region: eea or other (default other)");

    // CLI11 consumes a vector from the back.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        if (auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
        throw SimError(what);
    }

    if (o.scene.empty()) throw SimError("--scene: expected a scene name");
    if (!level.empty()) {
        int v = 0;
        if (!ParseNumber(level, v) || v < 0)
            throw SimError("--level: expected a whole number >= 0, got '" + level + "'");
        o.level = v;
    }
    if (!seed.empty()) {
        std::uint32_t v = 0;
        if (!ParseNumber(seed, v))
            throw SimError("--seed: expected a whole number from 0 to 4294967295, got '" + seed + "'");
        o.seed = v;
    }
    if (!fps.empty()) o.fps = IntInRange("--fps", fps, 10, 1000);
    if (!frames.empty()) o.frames = IntInRange("--frames", frames, 1, kMaxSimFrames);
    if (!screen.empty()) {
        auto x = screen.find_first_of("xX");
        int w = 0, h = 0;
        if (x == std::string::npos || !ParseNumber(screen.substr(0, x), w) ||
            !ParseNumber(screen.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
            throw SimError("--screen: expected WIDTHxHEIGHT in pixels (1 to 16384), got '" + screen + "'");
        o.screenWidth = w;
        o.screenHeight = h;
    }
    if (cli.count("--script") && o.scriptPath.empty()) throw SimError("--script: expected a file name");
    if (cli.count("--dump") && o.dumpPath.empty()) throw SimError("--dump: expected a file name");
    if (cli.count("--board") && o.boardPath.empty()) throw SimError("--board: expected a file name");
    if (cli.count("--level-record") && o.levelRecordPath.empty())
        throw SimError("--level-record: expected a file name");
    if (cli.count("--replay")) {
        if (o.replayPath.empty()) throw SimError("--replay: expected a file name");
        for (const char* other : {"--scene", "--level", "--seed", "--fps", "--screen", "--script", "--board",
                                  "--level-record", "--data-dir"})
            if (cli.count(other))
                throw SimError(std::string("--replay: cannot be combined with ") + other +
                               " (the replay sets it, and saves nothing)");
    }
    for (const auto& [name, value] :
         {std::pair<const char*, const std::string*>{"--ads", &ads}, {"--consent-region", &consentRegion}}) {
        if (!cli.count(name)) continue;
        std::string error;
        ParseServiceOption(name, *value, o.services, error);
        if (!error.empty()) throw SimError(error);
    }
    if (o.platform != "android" && o.platform != "ios" && o.platform != "other")
        throw SimError("--platform: expected android, ios or other, got '" + o.platform + "'");
    if (o.network != "online" && o.network != "offline" && o.network != "flaky" && o.network != "auto")
        throw SimError("--network: expected online, offline, flaky or auto, got '" + o.network + "'");
    if (offline) {
        if (cli.count("--network") && o.network != "offline")
            throw SimError("--offline: contradicts --network " + o.network);
        o.network = "offline";
    }
    return o;
}

}  // namespace app
