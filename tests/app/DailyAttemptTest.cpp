// A daily challenge attempt through the real menu and input path: its own end card, nothing of
// the level flow (no level advance, no coins, no level events, no ads, no second chance), the
// first attempt of the day counted and a retry as practice, the same board for every player,
// and its replay.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "TestTemp.h"
#include "app/AttemptPlayer.h"
#include "app/SimRunner.h"
#include "content/DailyChallenge.h"
#include "content/Replay.h"
#include "content/ReplayCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameData.h"
#include "game/GameManager.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path PlayerFolder(const std::string& name, int level) {
    const fs::path dir = TestTempPath(name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json")
        << R"({"GameData": "{\"TotalCoins\":120.0,\"PlayerLevel\":)" << level
        << R"(,\"isSound\":0.0,\"isMusic\":0.0,\"StackHammerPowerUp\":0,\"RefreshComingStacksPowerUp\":0,\"SwapStacksPowerUp\":0,\"GridHammerStacksPowerUp\":0}"})";
    return dir;
}

app::SimOptions MenuRun(const fs::path& dir, std::uint32_t seed) {
    app::SimOptions o;
    o.scene = "MainMenu";
    o.seed = seed;
    o.dataDir = dir.string();
    o.screenWidth = 720;
    o.screenHeight = 1280;
    return o;
}

bool Active(app::SimRunner& sim, const std::string& path) {
    engine::GameObject* g = sim.FindByPath(path);
    return g && g->activeInHierarchy();
}

// Opens the daily from the menu's button and waits for its board.
void OpenDaily(app::SimRunner& sim) {
    sim.Run(5);
    sim.Click(app::SimTarget::Path("Menu/MainPanel/DailyChallengeBtn"));
    ASSERT_TRUE(sim.RunUntil([] { return Gp() != nullptr; }, 600)) << "the daily did not open";
}

class DailyAttemptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // 2027-01-01, noon UTC.
        content::SetDailyClockForTesting([] { return static_cast<std::time_t>(1798761600 + 12 * 3600); });
    }
    void TearDown() override { content::SetDailyClockForTesting(nullptr); }
};

TEST_F(DailyAttemptTest, EndsOnItsOwnCardAndTouchesNothingOfTheLevelFlow) {
    const fs::path dir = PlayerFolder("daily-flow", 3);
    std::string replayFile;
    int score = -1;
    {
        app::SimRunner sim(MenuRun(dir, 5));
        OpenDaily(sim);
        sim.Run(2);
        EXPECT_EQ(*Gp()->Level(), content::DailyLevel("2027-01-01"));
        PlayUntilEnd(sim);
        ASSERT_FALSE(Playing());
        score = Gp()->TotalPiecesDestroyed;
        sim.Run(5);
        EXPECT_TRUE(Active(sim, "HUD/DailyCard")) << "no daily card";
        EXPECT_FALSE(Active(sim, "HUD/VictoryPanel"));
        EXPECT_FALSE(Active(sim, "HUD/FailPanel")) << "a second chance was offered";
        const GameData& d = *GameManager::instance->GData;
        EXPECT_EQ(d.PlayerLevel, 3) << "the level index moved";
        EXPECT_EQ(d.TotalCoins, 120.0f) << "coins were paid";
        EXPECT_FALSE(Active(sim, "Test Ads/Test Ad")) << "an ad showed";

        content::DailyRecord r = content::DailyRecord::Load();
        ASSERT_NE(r.Day("2027-01-01"), nullptr);
        EXPECT_EQ(r.Day("2027-01-01")->attempts, 1);
        EXPECT_EQ(r.Day("2027-01-01")->score, score);
        EXPECT_EQ(r.Streak("2027-01-01"), 1);

        // Try again: a practice attempt, the same board again.
        sim.Click(app::SimTarget::Path("HUD/DailyCard/Card/TryAgain"));
        ASSERT_TRUE(sim.RunUntil([] { return Playing(); }, 600));
        PlayUntilEnd(sim);
        sim.Run(5);
        EXPECT_TRUE(Active(sim, "HUD/DailyCard"));
        r = content::DailyRecord::Load();
        EXPECT_EQ(r.Day("2027-01-01")->attempts, 2);
        EXPECT_EQ(r.Day("2027-01-01")->score, score) << "the practice attempt replaced the counted one";
        EXPECT_EQ(GameManager::instance->GData->PlayerLevel, 3);

        sim.Click(app::SimTarget::Path("HUD/DailyCard/Card/Home"));
        sim.Run(5);
        replayFile = content::LastWrittenReplay();
    }
    // No level events for the daily (the menu's own events are not the level's).
    const std::string analytics = Read(dir / "analytics.jsonl");
    EXPECT_EQ(analytics.find("GameplayStartWithLevel"), std::string::npos);
    EXPECT_EQ(analytics.find("Completed"), std::string::npos);
    EXPECT_EQ(analytics.find("Failed"), std::string::npos);

    // Its replay plays back to the same end.
    ASSERT_FALSE(replayFile.empty());
    const content::Replay replay = content::LoadReplay(replayFile);
    EXPECT_EQ(replay.daily, "2027-01-01");
    app::SimOptions o;
    o.replayPath = replayFile;
    app::SimRunner sim(o);
    sim.RunToEnd();
    EXPECT_EQ(content::ReplayDifference(replay), "");
}

// The daily's board is for its attempts only: Home, then Play, opens the player's own level, the
// same record as before the daily was played (and a retry of that level too).
TEST_F(DailyAttemptTest, ThePlayersNextLevelIsItsOwnAfterADaily) {
    auto openLevel = [](app::SimRunner& sim) {
        sim.Click(app::SimTarget::Path("Menu/MainPanel/PlayBtn"));
        EXPECT_TRUE(sim.RunUntil([] { return Playing(); }, 900)) << "the level did not open";
        sim.Run(2);
    };
    LevelData own;
    {
        app::SimRunner sim(MenuRun(PlayerFolder("daily-then-own-before", 3), 5));
        sim.Run(5);
        openLevel(sim);
        ASSERT_NE(Gp(), nullptr);
        own = *Gp()->Level();
    }
    ASSERT_NE(own, content::DailyLevel("2027-01-01"));
    app::SimRunner sim(MenuRun(PlayerFolder("daily-then-own", 3), 5));
    OpenDaily(sim);
    PlayUntilEnd(sim);
    sim.Run(5);
    sim.Click(app::SimTarget::Path("HUD/DailyCard/Card/Home"));
    ASSERT_TRUE(sim.RunUntil([&] { return sim.FindByPath("Menu/MainPanel/PlayBtn") != nullptr; }, 900));
    sim.Run(5);
    openLevel(sim);
    ASSERT_NE(Gp(), nullptr);
    EXPECT_EQ(*Gp()->Level(), own) << "the level after a daily played the daily's board";
    EXPECT_EQ(GameManager::instance->GData->PlayerLevel, 3);
}

// Two players far apart in the game get the same daily: the same record and the same offers.
TEST_F(DailyAttemptTest, IsTheSameBoardForEveryPlayer) {
    std::string first;
    for (int level : {1, 9}) {
        SCOPED_TRACE(level);
        app::SimRunner sim(MenuRun(PlayerFolder("daily-same-" + std::to_string(level), level), 100u + level));
        OpenDaily(sim);
        sim.Run(30);
        nlohmann::json board = sim.DumpSection("board");
        ASSERT_TRUE(board.is_object());
        std::string seen;
        for (const auto& c : board["cells"]) seen += c["pieces"].dump();
        seen += board["offers"].dump();
        if (first.empty())
            first = seen;
        else
            EXPECT_EQ(seen, first);
    }
}

}  // namespace
