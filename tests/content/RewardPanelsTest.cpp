// The reward QA scenes: each opens its panel of the real menu, and a spin played there is on disk
// the moment the wheel stops (a kill right after it keeps the prize).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/RewardPanels.h"
#include "content/ScreenScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/GameData.h"
#include "game/GameServices.h"
#include "game/panel_handlers/LuckyBoxPanelHandler.h"
#include "game/panel_handlers/MainMenuHandler.h"
#include "game/spin_wheel/SpinWheelManager.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Loads the reward scenes by name into an engine stepped by hand, and checks which panel is open
// and what a spin leaves on disk. SetUp puts a preference file in a fresh folder, points the
// global PlayerPrefs at it and resets the shared game data and services, so that tests do not see
// each other's state. The spin test then opens a second store on the same file, comparing what was
// written rather than what is in memory. TearDown undoes this in order: the engine, then the
// global pointer, then the store, then the folder.
class RewardScenes : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep runs going on at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("hexpile-rscenes-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = std::make_unique<PreferenceStore>(dir / "prefs.json");
        // PlayerPrefs is given a bare pointer while the fixture keeps ownership, so it has to be
        // detached before the store is freed.
        PlayerPrefs::Use(store.get());
        GameServices::Get() = GameServices{};
        GameData::Shared() = GameData{};
        // The reset above leaves default values; this adds what a new player starts with.
        GameData::Shared().ApplyFirstRunValues();
        // A fixed seed makes the wheel's draw the same on each run.
        Random::InitState(5);
        e = std::make_unique<Engine>();
        content::RegisterScreenScenes(e->scenes());
        content::RegisterRewardsScenes(e->scenes());
    }
    void TearDown() override {
        // The engine goes first, while the services and the store its scene may still use are in
        // place.
        e.reset();
        GameServices::Get() = GameServices{};
        PlayerPrefs::Use(nullptr);
        store.reset();
        fs::remove_all(dir);
    }
    void Run(float seconds, float dt = 0.05f) {
        // The small margin absorbs rounding in the sum of steps: 0.2 seconds at 0.05 is meant to
        // be 4 steps, and a sum landing just under 0.2 must not add a fifth.
        for (float t = 0; t < seconds - 1e-4f; t += dt) e->Step(dt);
    }
    void Load(const char* scene) {
        e->scenes().LoadSceneNow(scene);
        Run(0.2f);
    }
    // Looked up at each call because Load replaces the scene, and a pointer kept from before would
    // belong to the old menu.
    MainMenuHandler* Menu() { return e->FindObjectOfType<MainMenuHandler>(true); }

    fs::path dir;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> e;
};

TEST_F(RewardScenes, EachSceneOpensItsPanelOverTheMenu) {
    // The plain scene is the baseline: both panels exist and are closed, so the checks after it
    // show that the scene opened them.
    Load("Rewards");
    ASSERT_NE(Menu(), nullptr);
    EXPECT_FALSE(Menu()->SpinWheelPanel->activeInHierarchy());
    EXPECT_FALSE(Menu()->LuckyBoxPanel->activeInHierarchy());
    Load("Rewards/Spin");
    EXPECT_TRUE(Menu()->SpinWheelPanel->activeInHierarchy());
    Load("Rewards/LuckyBox");
    EXPECT_TRUE(Menu()->LuckyBoxPanel->activeInHierarchy());
    // Opening the box has also handed out its full set of keys.
    EXPECT_EQ(GameData::Shared().TotalChestKeys, LuckyBoxPanelHandler::kKeys);
}

TEST_F(RewardScenes, ASpinsPrizeIsOnDiskTheMomentTheWheelStops) {
    Load("Rewards/Spin");
    auto* wheel = e->FindObjectOfType<SpinWheelManager>(true);
    ASSERT_NE(wheel, nullptr);
    // A copy, not a reference, since the shared data changes when the prize is granted.
    const GameData before = GameData::Shared();
    ASSERT_TRUE(wheel->TurnButton->Press());
    Run(4.0f);
    // Four seconds in, the wheel must still be turning; otherwise the loop below would not catch
    // the very frame it stops on.
    ASSERT_TRUE(wheel->_isStarted);
    while (wheel->_isStarted) e->Step(0.05f);  // stop on the frame the wheel stops
    const TheRewards& row = SpinRewards()[static_cast<size_t>(wheel->RewardIndex)];
    // A new store has to load the file, so a prize held just in memory would be missing here.
    PreferenceStore fresh(dir / "prefs.json");  // what a restart after a kill reads
    GameData saved;
    ASSERT_TRUE(GameData::FromJson(fresh.GetString("GameData"), saved));
    // Coins grow by the row's amount, while a power-up grows by one whatever the amount says.
    switch (row.theReward) {
        case Rewards::Coins:
            EXPECT_EQ(saved.TotalCoins, before.TotalCoins + static_cast<float>(row.Amount));
            break;
        case Rewards::PowerUpStackHammer:
            EXPECT_EQ(saved.StackHammerPowerUp, before.StackHammerPowerUp + 1);
            break;
        case Rewards::PowerUpRefresh:
            EXPECT_EQ(saved.RefreshComingStacksPowerUp, before.RefreshComingStacksPowerUp + 1);
            break;
        case Rewards::PowerUpSwapStack:
            EXPECT_EQ(saved.SwapStacksPowerUp, before.SwapStacksPowerUp + 1);
            break;
        case Rewards::PowerUpGridHammer:
            EXPECT_EQ(saved.GridHammerStacksPowerUp, before.GridHammerStacksPowerUp + 1);
            break;
    }
    EXPECT_FALSE(wheel->TurnButton->interactable);  // one free turn per visit
}

}  // namespace
