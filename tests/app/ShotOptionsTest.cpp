/*
 * Tests the options of the shot command at two levels. The first tests call ShotOptions::Parse
 * directly and look at the fields or the error text; the last one runs the built binary through
 * the shell and looks at its exit code and at whether a picture appeared. Exit code 2 stands for
 * refused input, 1 for a failure while running.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "TestTemp.h"
#include "app/ShotOptions.h"

using app::ShotOptions;

TEST(ShotOptions, ReadsEveryOption) {
    ShotOptions o;
    std::string err;
    ASSERT_TRUE(ShotOptions::Parse({"--scene", "RenderTest", "--out=a.png", "--frames", "3", "--size",
                                    "360x640", "--seed", "7", "--msaa", "0", "--bench", "5"},
                                   o, err))
        << err;
    EXPECT_EQ(o.scene, "RenderTest");
    EXPECT_EQ(o.out, "a.png");
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.width, 360);
    EXPECT_EQ(o.height, 640);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.samples, 0);
    EXPECT_EQ(o.benchFrames, 5);

    // Left out, or "auto", the renderer chooses.
    ShotOptions d;
    ASSERT_TRUE(ShotOptions::Parse({"--scene", "X", "--out", "a.png"}, d, err)) << err;
    EXPECT_EQ(d.samples, -1);
    // Parsing "4" into the same object first gives the "auto" case its meaning: -1 has to be put
    // back, not just left over from construction.
    ASSERT_TRUE(ShotOptions::Parse({"--scene", "X", "--out", "a.png", "--msaa", "4"}, d, err)) << err;
    ASSERT_TRUE(ShotOptions::Parse({"--scene", "X", "--out", "a.png", "--msaa", "auto"}, d, err)) << err;
    EXPECT_EQ(d.samples, -1);
}

TEST(ShotOptions, RefusesBadArguments) {
    // Apart from the fault under test each argument list is complete, so the message can be tied
    // to that fault. "0x100" has the right shape but a width of 0, and "3x" starts with a valid
    // number, so reading only the leading digits would wrongly accept it.
    struct Case {
        std::vector<std::string> args;
        const char* expect;
    } cases[] = {
        {{"--out", "a.png"}, "--scene NAME is required"},
        {{"--scene", "RenderTest"}, "--out FILE.png is required"},
        {{"--scene", "X", "--out", "a.png", "--size", "720"}, "--size wants WIDTHxHEIGHT"},
        {{"--scene", "X", "--out", "a.png", "--size", "0x100"}, "--size wants WIDTHxHEIGHT"},
        {{"--scene", "X", "--out", "a.png", "--size", "99999x100"}, "--size wants WIDTHxHEIGHT"},
        {{"--scene", "X", "--out", "a.png", "--frames", "0"}, "--frames wants"},
        {{"--scene", "X", "--out", "a.png", "--frames", "3x"}, "--frames wants"},
        {{"--scene", "X", "--out", "a.png", "--msaa", "3"}, "--msaa wants"},
        {{"--scene", "X", "--out", "a.png", "--seed", "-1"}, "--seed wants"},
        {{"--scene", "X", "--out"}, "option --out needs a value"},
        {{"--scene", "X", "--out", "a.png", "--colour"}, "unknown option '--colour'"},
    };
    for (const auto& c : cases) {
        ShotOptions o;
        std::string err;
        EXPECT_FALSE(ShotOptions::Parse(c.args, o, err)) << c.expect;
        EXPECT_NE(err.find(c.expect), std::string::npos) << "got: " << err;
    }
}

// Through the binary: bad input gives one line and exit code 2, and no picture.
TEST(ShotCommand, BadInputExitsWithTwoAndWritesNothing) {
    const std::string out =
        ::testing::TempDir() + "hexpile-shot-refused-" + std::to_string(::getpid()) + ".png";
    // A picture left by an earlier run would make the existence checks below fail for the wrong
    // reason.
    std::remove(out.c_str());
    struct Case {
        std::string args;
        int code;
    } cases[] = {
        {"--scene NoSuchScene --out " + out, 2},
        {"--scene RenderTest --size 10x10 --out " + out, 2},
        {"--scene RenderTest", 2},
    };
    for (const auto& c : cases) {
        const std::string cmd = std::string(HEXPILE_BINARY) + " shot " + c.args + " 2>/dev/null";
        const int status = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code; WEXITSTATUS means something only
        // if the child exited normally.
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), c.code) << c.args;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.args;
    }
    // An unwritable destination is a run-time failure (1), reported, nothing left behind.
    const std::string bad = "/nonexistent-dir/x.png";
    // Scene, size and frame count are all acceptable here, which leaves the missing directory as
    // the reason to fail.
    const int status =
        std::system((GpuChildEnv() + std::string(HEXPILE_BINARY) +
                     " shot --scene RenderTest --frames 1 --size 64x64 --out " + bad + " 2>/dev/null")
                        .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}
