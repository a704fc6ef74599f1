// Two copies of the game on one data folder, as a player who opened it twice would have them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "TestTemp.h"
#include "engine/storage/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

class DataFolderOwnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = TestTempPath("owner-" +
                           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        engine::PreferenceStore seed(dir / "data" / "prefs.json");
        seed.SetString("GameData", R"({"PlayerLevel":7,"TotalCoins":500.0})");
        ASSERT_TRUE(seed.Save());
    }
    void TearDown() override { fs::remove_all(dir); }

    // The game's own flow past the splash: it logs analytics and starts attribution.
    int Sim(std::string& err) {
        const std::string cmd = std::string("'") + HEXPILE_BINARY +
                                "' sim --seed 2 --frames 400 --data-dir '" + (dir / "data").string() +
                                "' >/dev/null 2>'" + (dir / "stderr").string() + "'";
        const int status = std::system(cmd.c_str());
        err = Slurp(dir / "stderr");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

TEST_F(DataFolderOwnerTest, ASecondCopyWritesNothingIntoAFolderAnotherHoldsAndSaysSoOnce) {
    const std::string before = Slurp(dir / "data" / "prefs.json");
    {
        // The first copy: it holds the folder for as long as its store is open.
        engine::PreferenceStore first(dir / "data" / "prefs.json", /*lockFolder=*/true);
        ASSERT_FALSE(first.readOnly());
        std::string err;
        EXPECT_EQ(Sim(err), 0) << err;
        EXPECT_EQ(Listing(dir / "data"), (std::set<std::string>{"hexpile.lock", "prefs.json"}));
        EXPECT_EQ(Slurp(dir / "data" / "prefs.json"), before);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_THAT(err, ::testing::HasSubstr("is in use by another running copy of the game (pid "));
        EXPECT_THAT(err, ::testing::HasSubstr("writes nothing there"));
    }
    // Once the folder is free, the same run is its owner and writes what it always does.
    std::string err;
    EXPECT_EQ(Sim(err), 0) << err;
    const auto names = Listing(dir / "data");
    EXPECT_TRUE(names.count("analytics.jsonl"));
    EXPECT_TRUE(names.count("attribution.jsonl"));
}

}  // namespace
