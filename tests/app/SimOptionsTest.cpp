/*
 * Checks how command-line words become simulation options. One test reads back the defaults and
 * then a command line that sets every field it checks, while a parameterised test feeds
 * ParseSimArgs lists it must refuse. A refusal has to arrive as a SimError whose text fits on one
 * line and contains the argument at fault. The cases share no state, so a new refusal only needs
 * another entry in the list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/SimError.h"
#include "app/SimOptions.h"

namespace app {
namespace {

TEST(SimOptions, DefaultsAndEveryOption) {
    auto d = ParseSimArgs({});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->scene, "Consent");
    EXPECT_EQ(d->fps, 60);
    EXPECT_EQ(d->screenWidth, 1080);
    EXPECT_EQ(d->screenHeight, 1920);
    EXPECT_FALSE(d->frames);
    EXPECT_FALSE(d->seed);
    EXPECT_FALSE(d->level);

    // 4294967295 is the largest unsigned 32-bit value, so a parser going through a signed int
    // would lose it. The last option uses the joined --name=value form, the others the separated
    // one.
    auto o = ParseSimArgs({"--scene", "Game", "--level", "3", "--seed", "4294967295", "--data-dir", "/tmp/d",
                           "--fps", "30", "--frames", "120", "--screen", "720x1280", "--script", "s.jsonl",
                           "--dump=o.json"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->scene, "Game");
    EXPECT_EQ(o->level, 3);
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->fps, 30);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->screenWidth, 720);
    EXPECT_EQ(o->screenHeight, 1280);
    EXPECT_EQ(o->scriptPath, "s.jsonl");
    EXPECT_EQ(o->dumpPath, "o.json");
}

struct BadArgs {
    Args args;
    const char* mentions;
    // gtest finds this by argument-dependent lookup and prints the words of a case instead of its
    // raw bytes.
    friend void PrintTo(const BadArgs& b, std::ostream* os) {
        for (const auto& a : b.args) *os << a << ' ';
    }
};

class SimOptionsBad : public ::testing::TestWithParam<BadArgs> {};

TEST_P(SimOptionsBad, OneLineErrorNamingTheArgument) {
    try {
        ParseSimArgs(GetParam().args);
        FAIL() << "accepted";
    } catch (const SimError& e) {
        std::string msg = e.what();
        EXPECT_THAT(msg, ::testing::HasSubstr(GetParam().mentions));
        EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
    }
}

// Seed 4294967296 is one above the largest value accepted by the test above, and a lone --fps has
// no value after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimOptionsBad,
    ::testing::Values(BadArgs{{"--fps", "0"}, "--fps"}, BadArgs{{"--fps", "9"}, "--fps"},
                      BadArgs{{"--seed", "4294967296"}, "--seed"}, BadArgs{{"--fps", "fast"}, "--fps"},
                      BadArgs{{"--frames", "-3"}, "--frames"}, BadArgs{{"--frames", "10.5"}, "--frames"},
                      BadArgs{{"--level", "x"}, "--level"}, BadArgs{{"--seed", "-1"}, "--seed"},
                      BadArgs{{"--screen", "1080"}, "--screen"}, BadArgs{{"--screen", "0x100"}, "--screen"},
                      BadArgs{{"--screen", "10x10x10"}, "--screen"}, BadArgs{{"--scene", ""}, "--scene"},
                      BadArgs{{"--bogus"}, "--bogus"}, BadArgs{{"--fps"}, "--fps"},
                      BadArgs{{"extra"}, "extra"}));

}  // namespace
}  // namespace app
