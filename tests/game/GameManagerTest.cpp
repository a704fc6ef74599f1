/*
 * Drives a GameManager inside a real engine, next to a real PersistentDataManager that writes to a
 * preference store in a temporary directory. Outside services such as ads, vibration, reachability
 * and attribution are lambdas placed in GameServices, so a test can count calls and choose
 * answers. Saves are observed through the log or by parsing the stored text, and delays by
 * stepping the engine with fixed frame times.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GA.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "game/PersistentDataManager.h"
#include "game/PowerUpShop.h"

namespace fs = std::filesystem;

namespace {

// One engine per test with a game manager and a persistence component on a fresh store.
class GameManagerTest : public ::testing::Test {
  protected:
    // The store must be in place before the first Step, because the persistence component reads it
    // when it starts. The log is cleared after that frame so that messages from start-up do not
    // enter the counts. Process id and test name in the path keep tests that run at the same time
    // apart.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hexpile-gm-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = std::make_unique<engine::PreferenceStore>(dir / "prefs.json");
        engine::PlayerPrefs::Use(store.get());
        engine::Log::ClearLines();
        GameServices::Get() = GameServices{};
        data.ApplyFirstRunValues();
        e = std::make_unique<engine::Engine>();
        auto* p = e->CreateGameObject("PersistentDataManager")->AddComponent<PersistentDataManager>();
        p->GData = &data;
        gm = e->CreateGameObject("GameManager")->AddComponent<GameManager>();
        gm->GData = &data;
        e->Step(0.016f);
        saves = 0;
        engine::Log::ClearLines();
    }
    // The engine goes first, while PlayerPrefs still points at an open store, since tearing down
    // the persistence component saves the record once more.
    void TearDown() override {
        e.reset();
        GameServices::Get() = GameServices{};
        engine::PlayerPrefs::Use(nullptr);
        store.reset();
        fs::remove_all(dir);
    }
    // Counts lines that contain the text anywhere; a line with two matches still counts once.
    static int Logged(const std::string& text) {
        int n = 0;
        for (const auto& l : engine::Log::Lines()) n += l.find(text) != std::string::npos;
        return n;
    }
    void Run(float seconds, float dt = 0.1f) {
        // The small margin absorbs the rounding error of adding up dt, so Run(0.4f) takes four
        // steps of 0.1 and not a fifth.
        for (float t = 0; t < seconds - 1e-4f; t += dt) e->Step(dt);
    }

    fs::path dir;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::Engine> e;
    // Declared after the engine and so destroyed before it; TearDown must reset the engine
    // explicitly, because its components point at this record.
    GameData data;
    // Owned by the engine, so it dangles once the engine is reset.
    GameManager* gm = nullptr;
    int saves = 0;
};

TEST_F(GameManagerTest, AddCoinsOfNothingNeitherChangesNorSaves) {
    int events = 0;
    data.OnCoinChanged.AddListener([&](float) { ++events; });
    gm->AddCoins(0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Logged("GameData Saved"), 0);
    gm->AddCoins(15);
    // 10 first-run coins plus 15.
    EXPECT_EQ(data.TotalCoins, 25);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Logged("GameData Saved"), 1);
}

TEST_F(GameManagerTest, BuyingWithExactlyTheBalanceSavesTheGrantedPowerUp) {
    data.TotalCoins = 50;
    bool failed = false;
    // CanBuyFromCash only picks one of the two actions; the coins are taken by the BuyFromCash
    // call inside the success action. A balance equal to the price is enough.
    gm->CanBuyFromCash(
        50, [&] { gm->BuyFromCash(50, [&] { ++PowerUpShop::Stock(data, PowerUp::StackHammer); }); },
        [&] { failed = true; });
    EXPECT_FALSE(failed);
    EXPECT_EQ(data.TotalCoins, 0);
    EXPECT_EQ(data.StackHammerPowerUp, 2);
    // No frame has run since the purchase, so the stored text comes from the purchase's own save.
    // It must already hold the second hammer, which means the grant has to happen before that
    // save.
    GameData saved;
    ASSERT_TRUE(GameData::FromJson(engine::PlayerPrefs::GetString("GameData"), saved));
    EXPECT_EQ(saved.TotalCoins, 0);
    EXPECT_EQ(saved.StackHammerPowerUp, 2);
}

TEST_F(GameManagerTest, TooFewCoinsRunTheFailureActionAndChangeNothing) {
    // One coin short of the price.
    data.TotalCoins = 49;
    bool ok = false, failed = false;
    gm->CanBuyFromCash(
        50, [&] { ok = true; }, [&] { failed = true; });
    gm->CanBuyFromCash(
        50, [&] { ok = true; }, nullptr);  // a missing action is skipped
    EXPECT_FALSE(ok);
    EXPECT_TRUE(failed);
    EXPECT_EQ(data.TotalCoins, 49);
    EXPECT_EQ(Logged("GameData Saved"), 0);
}

TEST_F(GameManagerTest, OnlyTheLatestRewardActionRunsAndNoAdNetworkMeansNoReward) {
    int first = 0, second = 0;
    // SetUp has emptied GameServices, so there is no showRewarded to call yet.
    gm->ShowRewarded([&] { ++first; });
    EXPECT_EQ(Logged("ShowRewarded: no ad network, nothing shown"), 1);
    EXPECT_EQ(first, 0);  // nothing paid out
    int shown = 0;
    GameServices::Get().showRewarded = [&] { ++shown; };
    gm->ShowRewarded([&] { ++second; });
    EXPECT_EQ(shown, 1);
    // Plays the part of the ad network reporting a finished video. The first action was never paid
    // out and has been replaced, so it must not run now.
    gm->OnWatchVideoSuccess();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(GameManagerTest, OfflineShowsTheNoInternetPanelEveryFiveSecondsOfGameTime) {
    gm->OfflinePanel = &e->templates().Add("OfflinePanel", [](engine::GameObject&) {});
    bool online = false;
    GameServices::Get().isReachable = [&] { return online; };
    // Panels are created from the template as root objects, and the copy is recognised by the
    // suffix on its name.
    auto panels = [&] {
        int n = 0;
        for (engine::GameObject* r : e->roots()) n += r->name() == "OfflinePanel(Clone)";
        return n;
    };
    // The checks fall at about 4.8 and 5.2 seconds, on either side of the five-second mark. The
    // last run passes the next mark while online: no second panel appears, and the first one
    // stays.
    Run(4.8f);
    EXPECT_EQ(panels(), 0);
    Run(0.4f);
    EXPECT_EQ(panels(), 1);
    online = true;
    Run(5.0f);
    EXPECT_EQ(panels(), 1);
}

TEST_F(GameManagerTest, VibrationFollowsTheSetting) {
    int pulses = 0;
    GameServices::Get().lightPulse = [&] { ++pulses; };
    gm->Vibrate();
    data.isVibrate = false;
    gm->Vibrate();
    EXPECT_EQ(pulses, 1);
    // The counter moves together with the real pulse, so the call made with the setting off leaves
    // both at 1.
    EXPECT_EQ(gm->vibrations(), 1);
}

TEST_F(GameManagerTest, AttributionStartsTwoSecondsAfterTheSplashWithTheConsentAnswer) {
    // An empty scene is enough, as the test only needs the change to StartLoading to take place.
    e->scenes().RegisterScene("StartLoading", [](engine::Engine&) {});
    int starts = 0;
    bool consented = false;
    std::string id;
    GameServices::Get().startAttribution = [&](bool c, const std::string& user) {
        ++starts;
        consented = c;
        id = user;
    };
    // Set before the scene change so that the delayed call has an answer to pass on; the checks at
    // 1.9 and 2.2 seconds enclose the two-second delay.
    gm->ATTFormAccepted = true;
    gm->ChangeScene("StartLoading");
    Run(1.9f);
    EXPECT_EQ(starts, 0);
    Run(0.3f);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(consented);
    EXPECT_EQ(id, "UniqueID");
}

}  // namespace
