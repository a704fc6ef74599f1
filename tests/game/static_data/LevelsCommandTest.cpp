// The `levels` and `shapes` verbs, run as the real binary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/static_data/BoardShapes.h"
#include "game/static_data/Levels.h"

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

// Runs the binary through a shell, so args is split and unquoted there; '' in a test reaches the
// program as an empty argument. The pipe carries standard output only, so standard error goes to a
// file whose name holds the process id to keep parallel runs apart.
CliRun Hexpile(const std::string& args) {
    const std::string errFile = "/tmp/hexpile-levels-cli-" + std::to_string(::getpid()) + ".err";
    const std::string cmd = std::string(HEXPILE_BINARY) + " " + args + " 2>" + errFile;
    CliRun r{};
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    // Waits for the program to end, so the error file is complete before it is read. A run that
    // did not exit normally, such as one ended by a signal, is reported as -1.
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    std::remove(errFile.c_str());
    return r;
}

TEST(LevelsCommandTest, RangePrintsOneObjectPerLevelWithTheSevenFields) {
    CliRun r = Hexpile("levels --range 14-16");
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    // Both ends of the range are included, so 14-16 gives three levels, and entry k corresponds to
    // level 14 + k.
    ASSERT_EQ(doc.size(), 3u);
    Levels levels;
    std::string error;
    ASSERT_TRUE(Levels::LoadFile(Levels::DefaultFile(), levels, &error)) << error;
    for (int k = 0; k < 3; ++k) {
        const auto& o = doc[static_cast<std::size_t>(k)];
        const LevelData& l = levels.LD[static_cast<std::size_t>(14 + k)];
        // Seven level fields plus the index; an extra or missing key would change the count.
        EXPECT_EQ(o.size(), 8u);
        EXPECT_EQ(o["index"], 14 + k);
        EXPECT_EQ(o["WhichGrid"], l.WhichGrid);
        EXPECT_EQ(o["GridNumbersToLock"], l.GridNumbersToLock);
        EXPECT_EQ(o["GridNumbersForRewardedGrid"], l.GridNumbersForRewardedGrid);
        EXPECT_EQ(o["GridNumbersForLockedGrid"], l.GridNumbersForLockedGrid);
        EXPECT_EQ(o["GridNumbersForStacks"], l.GridNumbersForStacks);
        EXPECT_EQ(o["GridNumbersForPermanentLockedGrid"], l.GridNumbersForPermanentLockedGrid);
        EXPECT_EQ(o["ScoreToWin"], l.ScoreToWin);
    }
}

TEST(LevelsCommandTest, WithoutARangeEveryLevelIsPrinted) {
    CliRun r = Hexpile("levels");
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    ASSERT_EQ(doc.size(), 10000u);
    EXPECT_EQ(doc[9999]["index"], 9999);
}

TEST(LevelsCommandTest, BadArgumentsGiveOneLineAndExitTwo) {
    // Covers reversed, out-of-range and malformed ranges, missing values, unknown options, --seed
    // without --generate, a file that does not exist and a seed that is too large. The last valid
    // index is 9999, so 0-10000 goes one too far.
    const char* cases[] = {
        "levels --range 5-2",
        "levels --range 0-10000",
        "levels --range x",
        "levels --range -3",
        "levels --range",
        "levels --bogus",
        "levels --seed 3",
        "levels --generate",
        "levels --file /nonexistent/levels.json",
        "shapes extra",
        "levels --generate /tmp/x.json --seed 99999999999",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        CliRun r = Hexpile(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        // Has to come before the newline check: for an empty string, both sides of that comparison
        // would be npos and it would pass.
        ASSERT_FALSE(r.err.empty());
        // The first newline must also be the last character, which means exactly one line with its
        // ending.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

TEST(LevelsCommandTest, GenerateWritesACatalogueThatLevelsReadsBack) {
    const std::string file = "/tmp/hexpile-gen-" + std::to_string(::getpid()) + ".json";
    CliRun g = Hexpile("levels --generate " + file + " --seed 7");
    ASSERT_EQ(g.status, 0) << g.err;
    CliRun r = Hexpile("levels --file " + file + " --range 20");
    ASSERT_EQ(r.status, 0) << r.err;
    // A single number selects one level, still wrapped in an array, so entry 0 is level 20.
    // Generating again with seed 7 must give the same stacks, which makes the file reproducible
    // from its seed.
    EXPECT_EQ(nlohmann::json::parse(r.out)[0]["GridNumbersForStacks"],
              Levels::Generate(7).LD[20].GridNumbersForStacks);

    // A damaged catalogue is a clear one-line error, not a crash.
    std::string text;
    {
        // The inner scope closes the reader before the same file is truncated and rewritten.
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Cutting off the last 100 characters leaves the JSON unfinished. The temporary stream closes
    // at the end of this statement, so the shortened text is on disk before the program reads it.
    std::ofstream(file, std::ios::trunc) << text.substr(0, text.size() - 100);
    CliRun bad = Hexpile("levels --file " + file);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("damaged"), std::string::npos) << bad.err;
    std::remove(file.c_str());
}

TEST(LevelsCommandTest, ShapesPrintsEachShapesDisabledCells) {
    CliRun r = Hexpile("shapes");
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    ASSERT_EQ(doc.size(), static_cast<std::size_t>(kBoardShapeCount));
    for (int s = 0; s < kBoardShapeCount; ++s) {
        EXPECT_EQ(doc[static_cast<std::size_t>(s)]["shape"], s);
        EXPECT_EQ(doc[static_cast<std::size_t>(s)]["GridsToDisable"],
                  GridDisablers()[static_cast<std::size_t>(s)].GridsToDisable);
    }
}

}  // namespace

namespace {

// Seeds have to fit in 32 bits: 4294967296 is 2 to the power of 32 and is refused, while
// 4294967295, one less, is accepted. Reading /dev/zero never reaches an end, so that case also
// shows that the loader does not read without limit.
TEST(LevelsCommandTest, EmptyValuesAndBadFilesAreRefusedAndTenDigitSeedsAllowed) {
    for (const char* args :
         {"levels --generate ''", "levels --file ''", "levels --range ''", "levels --file /dev/zero",
          "levels --file /tmp", "levels --generate /tmp/x.json --seed 4294967296"}) {
        SCOPED_TRACE(args);
        CliRun r = Hexpile(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << "nothing printed";
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    const std::string out = "/tmp/hexpile-levels-seed-" + std::to_string(::getpid()) + ".json";
    CliRun r = Hexpile("levels --generate " + out + " --seed 4294967295");
    EXPECT_EQ(r.status, 0) << r.err;
    Levels levels;
    std::string error;
    // Loading the file proves that the run with the largest seed wrote a complete catalogue,
    // beyond returning exit status 0.
    EXPECT_TRUE(Levels::LoadFile(out, levels, &error)) << error;
    std::remove(out.c_str());
}

}  // namespace
