/*
 * Checks the analytics events of a game session: their texts, statuses and order, both in memory
 * and in a JSON lines file. Launch builds a fresh engine with the persistence manager and the
 * analytics manager, which share one GA record, and one step starts them. One-time events set a
 * flag in that record and save it, so a later launch on the same preferences stays silent, while
 * level events can be sent again and again. Each test works in a temporary directory of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestTemp.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GA.h"
#include "game/GameData.h"
#include "game/PersistentDataManager.h"
#include "game/game_analytics/GameAnalyticsManager.h"
#include "sdk/Analytics.h"

namespace fs = std::filesystem;
using GameAnalyticsDravell::GameAnalyticsManager;

namespace {

class GameAnalyticsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = TestTempPath(std::string("ga-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The event file is written below this directory, so it is set before any launch.
        engine::LaunchOptions::Current().dataDir = dir.string();
        store = std::make_unique<engine::PreferenceStore>(dir / "prefs.json");
        engine::PlayerPrefs::Use(store.get());
    }
    void TearDown() override {
        // The engine goes while its preferences still exist; the store is freed only after
        // PlayerPrefs has let go of it.
        engine.reset();
        engine::PlayerPrefs::Use(nullptr);
        store.reset();
        engine::LaunchOptions::Current().dataDir.clear();
        sdk::Analytics::Reset();
        fs::remove_all(dir);
    }

    // One launch of the game: a fresh engine, the persistence manager (which loads both records
    // at its start) and the analytics manager, through their Start.
    GameAnalyticsManager* Launch() {
        // The old engine goes first, because its components point at ga and data, which are
        // overwritten next.
        engine.reset();
        sdk::Analytics::Reset();
        // Both records start from their defaults, so a flag that is set after a launch must have
        // come from the preferences.
        ga = GA{};
        data = GameData{};
        engine = std::make_unique<engine::Engine>();
        auto* pdm = engine->CreateGameObject("Persistence")->AddComponent<PersistentDataManager>();
        pdm->GData = &data;
        pdm->GAData = &ga;
        auto* gam = engine->CreateGameObject("Analytics")->AddComponent<GameAnalyticsManager>();
        gam->GAData = &ga;
        engine->Step(0.016f);
        return gam;
    }

    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        // Each line must be a complete JSON value; a broken one makes parse throw and the test
        // fail.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    fs::path dir;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::Engine> engine;
    GA ga;
    GameData data;
};

TEST_F(GameAnalyticsManagerTest, EventTextsStatusesAndOrderOfOneSession) {
    GameAnalyticsManager* gam = Launch();
    EXPECT_TRUE(sdk::Analytics::initialized());
    data.PlayerLevel = 4;
    gam->GA_FirstLoading();
    gam->GA_MainMenu();
    gam->GA_GamePlayStart();
    data.PlayerLevel = 5;  // the win panel advances the level before it reports
    gam->GA_LevelComplete();
    gam->GA_GamePlayStart();
    gam->GA_LevelFail();
    gam->GA_MainMenu();  // once per install
    // The level is read when an event is sent: the first start reports 4, and the completion 5
    // after the change above.
    const std::vector<std::string> expected = {"Start First_Loading",           "Start Main_Menu",
                                               "Start GameplayStartWithLevel4", "Complete Level5Completed",
                                               "Start GameplayStartWithLevel5", "Fail Level5Failed"};
    EXPECT_EQ(sdk::Analytics::Lines(), expected);
    EXPECT_EQ(gam->LevelSelected, 0);

    // The file holds the same events, each with a UTC time and nothing else.
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 3u);
        EXPECT_EQ(lines[i]["status"].get<std::string>() + " " + lines[i]["text"].get<std::string>(),
                  expected[i]);
        const std::string t = lines[i]["time"];
        // 24 characters fit an ISO time with milliseconds, such as 2026-12-22T23:59:30.250Z.
        EXPECT_EQ(t.size(), 24u) << t;
        EXPECT_EQ(t.back(), 'Z');
    }
}

TEST_F(GameAnalyticsManagerTest, LevelNumberFollowsTheStartFromZeroSwitch) {
    GameAnalyticsManager* gam = Launch();
    data.PlayerLevel = 4;
    gam->GA_GamePlayStart();
    // With the switch on, one is added to the stored level, so level 4 is reported as 5.
    gam->isLevelStartingFrom0 = true;
    gam->GA_GamePlayStart();
    data.PlayerLevel = 0;
    gam->isLevelStartingFrom0 = false;
    gam->GA_LevelFail();
    EXPECT_EQ(sdk::Analytics::Lines(),
              (std::vector<std::string>{"Start GameplayStartWithLevel4", "Start GameplayStartWithLevel5",
                                        "Fail Level0Failed"}));
}

TEST_F(GameAnalyticsManagerTest, OneTimeEventsAreRememberedAcrossLaunches) {
    GameAnalyticsManager* gam = Launch();
    gam->GA_FirstLoading();
    EXPECT_TRUE(ga.FirstLoading);
    // Saved at once: the record on disk already says so.
    GA onDisk;
    // Opens the file through a second store, so a flag still held only in memory would not be
    // found.
    ASSERT_TRUE(GA::FromJson(engine::PreferenceStore(dir / "prefs.json").GetString("GameAnalytics"), onDisk));
    EXPECT_TRUE(onDisk.FirstLoading);
    EXPECT_FALSE(onDisk.MainMenu);

    // The second launch clears the events in memory but reads the flag back, so only the main menu
    // is reported.
    gam = Launch();
    gam->GA_FirstLoading();
    gam->GA_MainMenu();
    EXPECT_EQ(sdk::Analytics::Lines(), (std::vector<std::string>{"Start Main_Menu"}));
    // Both launches appended to the same file.
    EXPECT_EQ(FileLines().size(), 2u);
}

TEST_F(GameAnalyticsManagerTest, UnusedOneTimeEventsHaveTheirTexts) {
    GameAnalyticsManager* gam = Launch();
    gam->GA_LevelSelection();
    gam->GA_CharacterSelection();
    gam->GA_GarageSelection();
    gam->GA_ModeSelection();
    gam->GA_ModeSelection();
    EXPECT_EQ(sdk::Analytics::Lines(),
              (std::vector<std::string>{"Start Level_Selection", "Start Character_Selection",
                                        "Start Garage_Selection", "Start Mode_Selection"}));
}

TEST_F(GameAnalyticsManagerTest, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    GameAnalyticsManager* first = Launch();
    engine->scenes().RegisterScene("Next", [](engine::Engine& e) {
        e.CreateGameObject("Analytics2")->AddComponent<GameAnalyticsManager>();
    });
    // The first manager survives the load, and the one made by the scene removes itself in favour
    // of it.
    engine->scenes().LoadSceneNow("Next");
    engine->Step(0.016f);
    EXPECT_EQ(GameAnalyticsManager::instance.get(), first);
    EXPECT_EQ(engine->FindObjectsOfType<GameAnalyticsManager>().size(), 1u);
}

}  // namespace
