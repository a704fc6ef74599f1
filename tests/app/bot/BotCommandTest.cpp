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

class BotCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bot-cmd-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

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
        for (std::string line; std::getline(in, line);) rows.push_back(line.substr(0, line.rfind(',')));
        return rows;
    }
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
    for (const char* args : {"--levels 9-3", "--levels x", "--levels -1-2", "--attempts 0", "--jobs 0",
                             "--lookahead 4", "--seed -5", "--out", "--frobnicate"}) {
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
