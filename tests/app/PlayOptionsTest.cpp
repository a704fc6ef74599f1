/*
 * Tests the options of the play command at two levels. The PlayOptions tests call the parser
 * directly and look at the filled-in fields or the one-line error. The PlayCommand tests start the
 * built binary through the shell and judge it by its exit status and by what it wrote to stderr
 * and its log file. Those that need a window run it under xvfb-run, and temporary names carry the
 * process id so that test processes running together don't mix their files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "TestTemp.h"
#include "app/PlayOptions.h"

namespace {

using app::PlayOptions;

// Mixes "--name value" with "--name=value" in one call, along with flags that take no value. The
// seed is the largest that fits 32 bits.
TEST(PlayOptions, ReadsEveryOptionInBothSpellings) {
    PlayOptions o;
    std::string error;
    ASSERT_TRUE(
        PlayOptions::Parse({"--level", "12", "--scene=MainMenu", "--data-dir", "/tmp/d", "--seed=4294967295",
                            "--frames", "3", "--size=720x1280", "--fullscreen", "--log-input"},
                           o, error))
        << error;
    EXPECT_EQ(o.level, 12);
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.logInput);
}

TEST(PlayOptions, DefaultsArePortraitAndUnseeded) {
    PlayOptions o;
    std::string error;
    ASSERT_TRUE(PlayOptions::Parse({}, o, error));
    // Width to height is 9 to 16, whatever the actual size: 720x1280 would pass, as 720 * 16 and
    // 1280 * 9 are both 11520.
    EXPECT_EQ(o.width * 16, o.height * 9);
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.level.has_value());
    // Level 0 is the first level, not "the saved one".
    ASSERT_TRUE(PlayOptions::Parse({"--level", "0"}, o, error)) << error;
    // The level is an optional, so an unset one would not compare equal to 0.
    EXPECT_EQ(o.level, 0);
}

// Each case fails for one reason, and the error must contain the given text. The numbers sit just
// outside their ranges: 4294967296 is one more than a 32-bit seed holds, and 0 and 17 lie either
// side of the replay speeds 1 to 16. The speed cases also pass a link, since without one the error
// would be about the missing replay. A screenshot without a frame count is refused with a mention
// of --frames.
TEST(PlayOptions, RejectsBadInputWithAReasonNamingIt) {
    struct Case {
        app::Args args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--level"}, "needs a value"},
        {{"--level", "-1"}, "--level"},
        {{"--level", "3x"}, "3x"},
        {{"--level", "99999999999999999999"}, "--level"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--frames", "0"}, "--frames"},
        {{"--size", "100"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--scene="}, "--scene"},
        {{"--fullscreen=yes"}, "takes no value"},
        {{"--screenshot", "a.png"}, "--frames"},
        {{"--frames", "2", "--screenshot="}, "--screenshot"},
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--platform", "windows"}, "--platform"},
        {{"--platform"}, "--platform"},
        {{"--network", "sometimes"}, "--network"},
        {{"--offline=yes"}, "takes no value"},
        {{"--replay-speed", "4"}, "needs --replay"},
        {{"--replay-link=abc", "--replay-speed", "0"}, "--replay-speed"},
        {{"--replay-link=abc", "--replay-speed", "17"}, "--replay-speed"},
    };
    for (const auto& c : cases) {
        PlayOptions o;
        std::string error;
        EXPECT_FALSE(PlayOptions::Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

// The binary itself: bad arguments give exit code 2 and one line of reason before the usage.
TEST(PlayCommand, BadArgumentExitsWithTwo) {
    // Only the exit code is checked here, so the error text is thrown away.
    std::string cmd = std::string(HEXPILE_BINARY) + " play --level nope 2>/dev/null";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// /dev/zero used to be read until memory ran out (exit 134), and a FIFO hung the game.
TEST(PlayCommand, ABoardThatIsNotARegularFileIsRefusedAtOnce) {
    for (const char* board : {"/dev/zero", "/tmp"}) {
        SCOPED_TRACE(board);
        const std::string err = "/tmp/hexpile-play-board-" + std::to_string(::getpid()) + ".err";
        const int status =
            std::system((std::string(HEXPILE_BINARY) + " play --board " + board + " 2>" + err).c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        std::ifstream in(err);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first line break must be the last character, which means one line. Empty output
        // would pass as well, since both sides are then npos, so the next check is the one that
        // demands a message.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        EXPECT_NE(text.find(std::string("board file ") + board + ": is "), std::string::npos) << text;
        std::remove(err.c_str());
    }
}

TEST(PlayCommand, WithoutADisplaySaysSoAndFails) {
    // Both variables are removed so that a desktop's own X or Wayland session is not picked up.
    // The status of a pipeline is that of its last command, so 0 means grep found the message.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(HEXPILE_BINARY) +
                      " play --data-dir /tmp/hexpile-play-nodisplay 2>&1 | grep -q 'no display'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace

namespace {

// A real window under a virtual X server: GLFW, the ES 3 context, the loop and a clean exit.
TEST(PlayCommand, RunsFramesInAVirtualDisplay) {
    std::string dir = "/tmp/hexpile-play-xvfb-" + std::to_string(::getpid());
    std::string log = dir + ".log";
    // With -a, xvfb-run picks a free display number, and it passes on the exit status of the game.
    std::string cmd = GpuChildEnv() + "xvfb-run -a " + std::string(HEXPILE_BINARY) +
                      " play --frames 5 --data-dir " + dir + " 2>" + log;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string grep = "grep -q 'first frame after' " + log + " && grep -q '5 frames' " + log;
    EXPECT_EQ(std::system(grep.c_str()), 0);
    std::system(("rm -rf " + dir + " " + log).c_str());
}

// Info lines (the template's debug texts, "Loaded 10000 levels ...") belong in the log file; the
// terminal gets them only with --verbose.
TEST(PlayCommand, DebugLinesGoToTheLogFileUnlessVerbose) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "default");
        const std::string dir = "/tmp/hexpile-play-log-" + std::to_string(::getpid());
        const std::string err = dir + ".err";
        const std::string cmd = GpuChildEnv() + "xvfb-run -a " + std::string(HEXPILE_BINARY) +
                                " play --level 3 --frames 3 --seed 1 --data-dir " + dir +
                                (verbose ? " --verbose" : "") + " 2>" + err;
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // True when grep finds the text in the file.
        auto has = [](const std::string& file, const char* text) {
            return std::system(("grep -q '" + std::string(text) + "' " + file).c_str()) == 0;
        };
        EXPECT_TRUE(has(dir + "/hexpile.log", "Changing color to selected random color"));
        EXPECT_TRUE(has(dir + "/hexpile.log", "Loaded 10000 levels"));
        // Compared with the flag itself, so the line must be on the terminal with --verbose and
        // must be absent without it.
        EXPECT_EQ(has(err, "Changing color to selected random color"), verbose);
        EXPECT_EQ(has(err, "Loaded 10000 levels"), verbose);
        // Expected in both rounds: a run with --frames reports its first frame on the terminal
        // even when not verbose.
        EXPECT_TRUE(has(err, "first frame after"));
        std::system(("rm -rf " + dir + " " + err).c_str());
    }
}

}  // namespace

namespace {

TEST(PlayOptions, AReplayCanBeWatchedFaster) {
    PlayOptions o;
    std::string error;
    // The parser accepts any text as a link here; "abc" is not decoded at this stage.
    ASSERT_TRUE(PlayOptions::Parse({"--replay-link=abc"}, o, error)) << error;
    EXPECT_EQ(o.replaySpeed, 1);
    ASSERT_TRUE(PlayOptions::Parse({"--replay-link=abc", "--replay-speed=16"}, o, error)) << error;
    EXPECT_EQ(o.replaySpeed, 16);
}

// Checks the defaults, then that --offline is a short form of --network offline. The last parse
// reuses the same object, so it also shows that later values replace earlier ones.
TEST(PlayOptions, DeviceOptions) {
    PlayOptions o;
    std::string error;
    EXPECT_EQ(o.platform, "other");
    EXPECT_EQ(o.network, "auto");
    ASSERT_TRUE(PlayOptions::Parse({"--platform=ios", "--offline"}, o, error)) << error;
    EXPECT_EQ(o.platform, "ios");
    EXPECT_EQ(o.network, "offline");
    ASSERT_TRUE(PlayOptions::Parse({"--platform", "android", "--network", "flaky"}, o, error)) << error;
    EXPECT_EQ(o.platform, "android");
    EXPECT_EQ(o.network, "flaky");
}

}  // namespace

namespace {

// SIGTERM, SIGINT and SIGHUP end the game through its quit path (exit 0, the closing report,
// the store flushed), not mid-frame.
TEST(PlayCommand, QuitSignalsEndTheGameCleanly) {
    for (const char* sig : {"TERM", "INT", "HUP"}) {
        SCOPED_TRACE(sig);
        const std::string dir = "/tmp/hexpile-play-signal-" + std::to_string(::getpid());
        const std::string log = dir + ".log";
        // The game runs in the background of the virtual display's shell; the test signals it
        // once its first frame is out, then waits for it and takes its exit status.
        const std::string script = dir + ".sh";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete before it is run. It polls the log up to 400 times, 0.05 s apart, about 20 s in
        // all, and then sends the signal either way. A shell without job control starts background
        // commands with SIGINT ignored, so the INT round depends on the game installing its own
        // handler.
        std::ofstream(script) << HEXPILE_BINARY << " play --data-dir " << dir << " 2>" << log << " &\n"
                              << "game=$!\n"
                              << "for i in $(seq 400); do grep -q 'first frame after' " << dir
                              << "/hexpile.log && break; sleep 0.05; done\n"
                              << "kill -" << sig << " $game\n"
                              << "wait $game\n";
        const std::string cmd = GpuChildEnv() + "xvfb-run -a sh " + script;
        const int status = std::system(cmd.c_str());
        // The script ends with the status that wait took from the game. A game killed by the
        // signal would give 128 plus its number, such as 143 for TERM, and not 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // The signal's name and the closing figures are info lines: they go to the log file; the
        // terminal of a normal game (no --verbose, no --frames) stays quiet.
        const std::string grep = std::string("grep -q 'Quitting on SIG") + sig + "' " + dir + "/hexpile.log" +
                                 " && grep -q ' frames, peak memory' " + dir + "/hexpile.log";
        EXPECT_EQ(std::system(grep.c_str()), 0) << "the quit path ran";
        // A nonzero status from grep is wanted here: none of the three texts may be in the
        // captured stderr.
        EXPECT_NE(std::system(("grep -qE 'first frame after|peak memory|ready' " + log).c_str()), 0)
            << "start-up and closing figures stay off a normal game's terminal";
        std::system(("rm -rf " + dir + " " + log + " " + script).c_str());
    }
}

}  // namespace
