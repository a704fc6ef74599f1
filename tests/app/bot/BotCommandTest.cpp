// `hexpile bot` end to end through the binary: bad arguments, a short level won the same way
// twice, and worker processes giving the rows one process gives.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the real binary in a folder of its own. The process id and test name in the folder name
// keep parallel runs apart.
class BotCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bot-cmd-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Waits for the command to finish and returns its exit code, or -1 if it did not exit
    // normally, for example after a signal. Each call overwrites out.txt and err.txt, so they
    // describe the latest run only.
    int Bot(const std::string& args) {
        const std::string cmd = std::string(HEXPILE_BINARY) + " bot " + args + " >" +
                                (dir_ / "out.txt").string() + " 2>" + (dir_ / "err.txt").string();
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The rows without their wall time, the one column that differs between runs.
    std::vector<std::string> Rows(const std::string& name) const {
        std::vector<std::string> rows;
        std::stringstream in(Read(name));
        // Cuts each line at its last comma; a line without a comma is kept whole. A missing file
        // gives no rows, which lets the interrupt test poll before the file exists.
        for (std::string line; std::getline(in, line);) rows.push_back(line.substr(0, line.rfind(',')));
        return rows;
    }
    // A plain split at commas with no support for quotes. An empty field at the very end of the
    // row would be dropped.
    static std::vector<std::string> Field(const std::string& row) {
        std::vector<std::string> f;
        std::stringstream in(row);
        for (std::string x; std::getline(in, x, ',');) f.push_back(x);
        return f;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(BotCommandTest, BadArgumentsAreOneLineAndExitTwo) {
    for (const char* args : {"--levels 9-3",
                             "--levels x",
                             "--levels -1-2",
                             "--attempts 0",
                             "--jobs 0",
                             "--lookahead 4",
                             "--seed -5",
                             "--out",
                             "--frobnicate",
                             "--player expert",
                             "--player",
                             "--coins -1",
                             "--stock x",
                             "--shard 3/3",
                             "--shard 1",
                             "--shard 0/0",
                             "--shard 2/x",
                             "--levels 0-1 --shard 5/8",
                             "--survival-k 0",
                             "merge",
                             "merge a.csv",
                             "merge --out x.csv",
                             "merge nothere.csv --out x.csv"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Bot(args), 2);
        const std::string err = Read("err.txt");
        EXPECT_EQ(err.rfind("hexpile bot: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(BotCommandTest, ShortLevelIsWonTheSameWayTwice) {
    std::ofstream(Path("record.json")) << R"({"WhichGrid": 0, "ScoreToWin": 22})";
    const std::string common = "--levels 3-3 --seed 9 --jobs 1 --level-record " + Path("record.json");
    ASSERT_EQ(Bot(common + " --out " + Path("a.csv")), 0) << Read("err.txt");
    ASSERT_EQ(Bot(common + " --out " + Path("b.csv") + " --plot " + Path("p.svg")), 0) << Read("err.txt");
    const auto a = Rows("a.csv"), b = Rows("b.csv");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a, b);
    const auto f = Field(a[1]);
    EXPECT_EQ(f[0], "3");   // level
    EXPECT_EQ(f[3], "22");  // target
    EXPECT_EQ(f[5], "1");   // won
    EXPECT_GE(std::stoi(f[7]), 22);
    EXPECT_EQ(f[17], "0");  // model mismatches
    EXPECT_NE(Read("out.txt").find("won 1 (100.0%, 95% interval 20.7-100.0%)"), std::string::npos)
        << Read("out.txt");
    EXPECT_NE(Read("p.svg").find("<polyline"), std::string::npos);
}

// A level with three rewarded cells, three score locks and a short target, on one of the
// tighter shapes.
constexpr const char* kLockedRecord =
    R"({"WhichGrid":14,"GridNumbersToLock":[10,16,18,8,14,12],"GridNumbersForRewardedGrid":[12,8,10],)"
    R"("GridNumbersForLockedGrid":[14,18,16],"GridNumbersForStacks":[28,5,19],)"
    R"("GridNumbersForPermanentLockedGrid":[1,11],"ScoreToWin":60})";

// Each player uses what its policy gives it, through the screens a player taps; the columns
// say what was used, and the coins spent are the shop's prices of what was bought.
TEST_F(BotCommandTest, PlayersUseWhatTheirPolicyGives) {
    std::ofstream(Path("record.json")) << kLockedRecord;
    const std::string common =
        "--levels 50 --attempts 2 --seed 3 --jobs 2 --level-record " + Path("record.json");
    enum { kHammer = 9, kRefresh, kSwap, kGrid, kCoins, kAds, kRewarded, kSecond, kMismatch };
    struct Case {
        const char* args;
        bool cellsOpened;  // every rewarded cell opened by an advertisement
        int gridHammers;   // at the start, from stock
        bool anyBoost;
    };
    for (const Case& c :
         {Case{"", true, 1, true}, Case{"--player strong --stock 0 --coins 0", true, 0, true},
          Case{"--player strong --stock 2", true, 2, true}, Case{"--player no-boosts", false, 0, false}}) {
        SCOPED_TRACE(c.args);
        ASSERT_EQ(Bot(common + " " + c.args + " --out " + Path("p.csv")), 0) << Read("err.txt");
        const auto rows = Rows("p.csv");
        ASSERT_EQ(rows.size(), 3u);
        for (size_t i = 1; i < rows.size(); ++i) {
            const auto f = Field(rows[i]);
            auto n = [&](int k) { return std::stoi(f[static_cast<size_t>(k)]); };
            EXPECT_EQ(n(kMismatch), 0) << rows[i];
            EXPECT_EQ(n(kRewarded), c.cellsOpened ? 3 : 0) << rows[i];
            EXPECT_EQ(n(kGrid), c.gridHammers) << rows[i];
            // An advertisement for each rewarded cell and for a second chance taken by advertisement.
            EXPECT_GE(n(kAds), n(kRewarded)) << rows[i];
            EXPECT_LE(n(kAds), n(kRewarded) + n(kSecond)) << rows[i];
            if (!c.anyBoost) {
                for (int k = kHammer; k <= kSecond; ++k) EXPECT_EQ(n(k), 0) << rows[i] << " column " << k;
            }
            if (std::string(c.args).find("--coins 0") != std::string::npos) {
                EXPECT_EQ(n(kCoins), 0) << rows[i];
            }
        }
    }
}

// With coins and an empty stock the strong player buys in the shop; what it paid is what the
// shop charges for what it used (stack hammer 50, refresh 10, swap 50, grid hammer 75, second
// chance by coins 50).
TEST_F(BotCommandTest, CoinsSpentAreTheShopsPrices) {
    std::ofstream(Path("record.json"))
        << R"({"WhichGrid":13,"GridNumbersToLock":[10,16,27,14,8,36],"GridNumbersForRewardedGrid":[10,8,16],)"
           R"("GridNumbersForLockedGrid":[27,36,14],"GridNumbersForStacks":[17,25,4],)"
           R"("GridNumbersForPermanentLockedGrid":[26,11],"ScoreToWin":250})";
    ASSERT_EQ(Bot("--levels 60-62 --seed 1 --jobs 3 --coins 1000 --stock 0 --level-record " +
                  Path("record.json") + " --out " + Path("c.csv")),
              0)
        << Read("err.txt");
    const auto rows = Rows("c.csv");
    ASSERT_EQ(rows.size(), 4u);
    int bought = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto f = Field(rows[i]);
        auto n = [&](int k) { return std::stoi(f[static_cast<size_t>(k)]); };
        const int secondByCoins = n(16) && n(14) == n(15) ? 1 : 0;  // no advertisement for it
        EXPECT_EQ(n(13), 50 * n(9) + 10 * n(10) + 50 * n(11) + 75 * n(12) + 50 * secondByCoins) << rows[i];
        bought += n(9) + n(10) + n(11) + n(12);
    }
    EXPECT_GT(bought, 0) << "the fixture no longer makes the player buy anything";
}

// Shards hold every N-th level; merged, they are the rows of one run, whatever order the files
// come in. A merge refuses files that are not the bot's or that hold an attempt twice.
TEST_F(BotCommandTest, ShardsMergeIntoTheRowsOfOneRun) {
    // A short level in place of every catalogue entry keeps the run quick.
    std::ofstream(Path("record.json")) << R"({"WhichGrid": 0, "ScoreToWin": 22})";
    const std::string common =
        "--levels 16-22 --attempts 2 --seed 8 --jobs 3 --level-record " + Path("record.json");
    ASSERT_EQ(Bot(common + " --out " + Path("one.csv")), 0) << Read("err.txt");
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Bot(common + " --shard " + std::to_string(i) + "/3 --out " +
                      Path("s" + std::to_string(i) + ".csv")),
                  0)
            << Read("err.txt");
    const auto s1 = Rows("s1.csv");
    ASSERT_EQ(s1.size(), 5u);  // levels 17 and 20, two attempts each
    EXPECT_EQ(Field(s1[1])[0], "17");
    EXPECT_EQ(Field(s1[3])[0], "20");
    ASSERT_EQ(Bot("merge " + Path("s2.csv") + " " + Path("s0.csv") + " " + Path("s1.csv") + " --out " +
                  Path("all.csv") + " --plot " + Path("all.svg") + " --per-level " + Path("levels.csv")),
              0)
        << Read("err.txt");
    EXPECT_EQ(Rows("all.csv"), Rows("one.csv"));
    EXPECT_NE(Read("out.txt").find("attempts 14, levels 7"), std::string::npos) << Read("out.txt");
    EXPECT_EQ(Rows("levels.csv").size(), 8u);
    EXPECT_NE(Read("all.svg").find("<polygon"), std::string::npos);

    std::ofstream(Path("other.csv")) << "a,b\n1,2\n";
    std::ofstream(Path("damaged.csv")) << Read("s0.csv") << "16,9,0,60\n";
    struct Bad {
        std::string args, says;
    };
    for (const Bad& b : {Bad{Path("s0.csv") + " " + Path("s0.csv"), "level 16 attempt 0 is in both"},
                         Bad{Path("other.csv"), "is not a bot CSV file"},
                         Bad{Path("damaged.csv"), "line " + std::to_string(Rows("s0.csv").size() + 1)}}) {
        SCOPED_TRACE(b.args);
        EXPECT_EQ(Bot("merge " + b.args + " --out " + Path("x.csv")), 2);
        EXPECT_NE(Read("err.txt").find(b.says), std::string::npos) << Read("err.txt");
    }
}

TEST_F(BotCommandTest, WorkersGiveTheRowsOfOneProcess) {
    ASSERT_EQ(Bot("--levels 0-19 --seed 4 --jobs 1 --out " + Path("one.csv")), 0) << Read("err.txt");
    ASSERT_EQ(Bot("--levels 0-19 --seed 4 --jobs 4 --out " + Path("four.csv")), 0) << Read("err.txt");
    const auto one = Rows("one.csv"), four = Rows("four.csv");
    ASSERT_EQ(one.size(), 21u);
    EXPECT_EQ(one, four);
    for (size_t i = 1; i < one.size(); ++i) EXPECT_EQ(Field(one[i])[17], "0") << one[i];  // no model mismatch
}

TEST_F(BotCommandTest, InterruptKeepsTheRowsWritten) {
    const std::string csv = Path("part.csv");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::freopen((dir_ / "out.txt").c_str(), "w", stdout);
        std::freopen((dir_ / "err.txt").c_str(), "w", stderr);
        execl(HEXPILE_BINARY, HEXPILE_BINARY, "bot", "--levels", "0-400", "--jobs", "2", "--out", csv.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait for a few rows, then Ctrl+C.
    for (int i = 0; i < 200 && Rows("part.csv").size() < 4; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    const auto rows = Rows("part.csv");
    ASSERT_GE(rows.size(), 4u);
    EXPECT_LT(rows.size(), 402u);
    const std::string err = Read("err.txt");
    EXPECT_NE(err.find("interrupted; " + std::to_string(rows.size() - 1) + " of 401 attempts kept"),
              std::string::npos)
        << err;
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(Field(rows[i]).size(), 18u) << rows[i];
}

}  // namespace
