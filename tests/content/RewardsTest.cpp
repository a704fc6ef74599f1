// The menu's rewards and settings, through the menu scene in the sim runner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "app/SimScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/panel_handlers/DateTimeHandler.h"
#include "game/panel_handlers/LuckyBoxPanelHandler.h"
#include "game/panel_handlers/MainMenuHandler.h"
#include "game/panel_handlers/SettingPanelHandler.h"
#include "game/spin_wheel/SpinWheelManager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays the menu's rewards and settings in a SimRunner and checks each change in the live game
// data and, for much of it, in the preference file. Tests click by UI path or call a handler
// directly, as when an advertisement pays out, then let frames run before looking. The live
// objects are reached through the global instances of MainMenuHandler and GameManager, so a menu
// must be running first. The data folder belongs to the test and not to the runner, so ending one
// runner and starting another on it acts as a restart of the game.
class Rewards : public ::testing::Test {
  protected:
    // Set when the fixture is constructed, so both SetUp and Menu() can use it.
    fs::path dir =
        fs::temp_directory_path() / ("hexpile-rewards-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::unique_ptr<app::SimRunner> Menu(std::uint32_t seed = 9) {
        app::SimOptions o;
        o.scene = "MainMenu";
        o.seed = seed;
        o.dataDir = dir.string();
        auto sim = std::make_unique<app::SimRunner>(o);
        // A few frames for the scene to start before the first click.
        sim->Run(3);
        return sim;
    }
    json Saved() {
        std::ifstream in(dir / "prefs.json");
        // Parsed twice: the file is JSON, and its "GameData" entry is a string that holds JSON
        // itself. The file is read afresh on each call, so this shows what is on disk at that
        // moment.
        return json::parse(json::parse(in)["GameData"].get<std::string>());
    }
};

// A reference to the live data of the running menu. Copy it into a GameData to keep the values
// from before a step.
GameData& Data() {
    return *GameManager::instance->GData;
}

void Click(app::SimRunner& sim, const std::string& path) {
    sim.Click(app::SimTarget::Path(path));
    sim.Run(3);
}

// Folds coins and power-ups into one number so that a single difference shows the whole grant: 30
// coins add 30, one power-up adds 1000, and both together would add 1030. It does not tell which
// power-up was given.
int Total(const GameData& d) {
    return static_cast<int>(d.TotalCoins) + 1000 * (d.StackHammerPowerUp + d.RefreshComingStacksPowerUp +
                                                    d.SwapStacksPowerUp + d.GridHammerStacksPowerUp);
}

TEST_F(Rewards, EveryWheelStopNamesItsSectorAndGrantsExactlyThatRow) {
    auto sim = Menu();
    Click(*sim, "Menu/MainPanel/SpinBtn");
    SpinWheelManager* wheel = MainMenuHandler::instance->SpinWheelPanel->GetComponent<SpinWheelManager>();
    ASSERT_NE(wheel, nullptr);
    // The free turn, then turns paid by advertisements, each from where the last one stopped.
    Click(*sim, "Menu/SpinWheelPanel/Card/TurnButton");
    std::set<int> seen;
    // Turns until the 8 sectors of 45 degrees have each come up, with 60 turns as the limit.
    for (int turn = 0; turn < 60 && seen.size() < 8; ++turn) {
        // The click above started turn 0; later ones start here, as if an advertisement had been
        // watched.
        if (turn > 0) wheel->OnWatchVideoComplete();
        // Taken while the wheel is already turning, so the prize must come after the start of the
        // turn to be counted.
        const GameData before = Data();
        sim->Run(60);
        // The wheel turns towards negative angles, and _startAngle still holds the place where
        // this turn began.
        EXPECT_LT(wheel->angle(), wheel->_startAngle - 1.0f) << "turning";
        EXPECT_FALSE(wheel->CloseBtn->interactable);
        EXPECT_FALSE(wheel->RewardedButton->interactable);
        // With the 60 frames above, that makes 250, enough for the wheel to come to rest.
        sim->Run(3 * 60 + 10);
        ASSERT_FALSE(wheel->_isStarted);
        // After the stop _startAngle holds the resting angle, above -360 and at most 0, ready for
        // the next turn to begin from.
        const int stop = static_cast<int>(wheel->_startAngle);
        EXPECT_EQ(stop % 45, 0) << stop;
        EXPECT_LE(stop, 0);
        EXPECT_GT(stop, -360);
        const int sector = SectorForAngle(stop);
        ASSERT_GE(sector, 0);
        EXPECT_EQ(wheel->RewardIndex, sector);
        EXPECT_EQ(wheel->angle(), wheel->_finalAngle);  // stands exactly on the drawn sector
        seen.insert(sector);
        // Exactly the row: its coins, or one power-up whatever its amount.
        const TheRewards& row = SpinRewards()[static_cast<size_t>(sector)];
        // The leading :: is needed: in this namespace plain Rewards is the test fixture, not the
        // enum of prizes.
        const int expected = row.theReward == ::Rewards::Coins ? row.Amount : 1000;
        EXPECT_EQ(Total(Data()) - Total(before), expected) << "sector " << sector;
        EXPECT_EQ(Saved()["TotalCoins"], static_cast<int>(Data().TotalCoins));
        // Stays off after the paid turns too, which do not bring the free one back.
        EXPECT_FALSE(wheel->TurnButton->interactable) << "one free turn per visit";
        EXPECT_TRUE(wheel->CloseBtn->interactable);
        EXPECT_TRUE(wheel->RewardedButton->interactable);
    }
    EXPECT_EQ(seen.size(), 8u);
    // Angles between the stops have no sector, and neither has -360: a full turn is written as 0.
    EXPECT_EQ(SectorForAngle(-20), -1);
    EXPECT_EQ(SectorForAngle(-360), -1);
    EXPECT_EQ(SectorForAngle(0), 0);
}

TEST_F(Rewards, LuckyBoxOpensThreeCratesPerKeySetPaysShownCoinsAndRefillsOnce) {
    auto sim = Menu();
    Click(*sim, "Menu/MainPanel/LuckyBoxBtn");
    auto* box = MainMenuHandler::instance->LuckyBoxPanel->GetComponent<LuckyBoxPanelHandler>();
    ASSERT_NE(box, nullptr);
    // Opening the box gives three keys, and they are on disk at once.
    EXPECT_EQ(Data().TotalChestKeys, 3);
    EXPECT_EQ(Saved()["TotalChestKeys"], 3);
    ASSERT_EQ(box->_chestRewards.size(), 6u);
    float coins = Data().TotalCoins;
    for (int i = 0; i < 3; ++i) {
        // Crates are numbered from 1 in the UI and from 0 in the lists, so "Crate 1" pays
        // _chestRewards[0].
        Click(*sim, "Menu/LuckyBoxPanel/Card/Crate " + std::to_string(i + 1));
        const int prize = box->_chestRewards[static_cast<size_t>(i)].Reward;
        EXPECT_GE(prize, 100);
        EXPECT_LE(prize, 149);
        EXPECT_EQ(box->RewardTxt[static_cast<size_t>(i)]->text, std::to_string(prize));  // shown = granted
        coins += static_cast<float>(prize);
        EXPECT_EQ(Data().TotalCoins, coins);
        EXPECT_EQ(Saved()["TotalCoins"], static_cast<int>(coins));
    }
    EXPECT_EQ(Data().TotalChestKeys, 0);
    // The three keys are spent, so this crate must stay shut and unpaid; it is opened further
    // down, after the refill.
    Click(*sim, "Menu/LuckyBoxPanel/Card/Crate 4");
    EXPECT_EQ(Data().TotalCoins, coins) << "no key left";
    Click(*sim, "Menu/LuckyBoxPanel/Card/Crate 1");
    EXPECT_EQ(Data().TotalCoins, coins) << "an open crate stays open";

    // Called directly in place of a real advertisement.
    box->OnRewardVideoSuccess();  // the advertisement paid out
    EXPECT_EQ(Data().TotalChestKeys, 3);
    EXPECT_FALSE(box->RewardedBtn->interactable);
    // Opens with one of the new keys and leaves two, which is why the second payout below must
    // leave the count at 2 and not 3.
    Click(*sim, "Menu/LuckyBoxPanel/Card/Crate 4");
    EXPECT_EQ(Data().TotalCoins, coins + static_cast<float>(box->_chestRewards[3].Reward));
    box->OnRewardVideoSuccess();  // a second payout gives nothing more
    EXPECT_EQ(Data().TotalChestKeys, 2);

    Click(*sim, "Menu/LuckyBoxPanel/Card/Close");
    // Closing the box gives up the two keys left. Stored keys are what a box left open leaves
    // behind, as the next test shows.
    EXPECT_EQ(Saved()["TotalChestKeys"], 0);
}

TEST_F(Rewards, MenuReopensALuckyBoxLeftOpen) {
    {
        // The inner block ends this runner before the second one starts on the same folder.
        auto sim = Menu();
        Click(*sim, "Menu/MainPanel/LuckyBoxBtn");
    }  // quit with the box open: three keys stored
    auto sim = Menu();
    EXPECT_TRUE(MainMenuHandler::instance->LuckyBoxPanel->activeSelf());
}

TEST_F(Rewards, DailyRewardTableSavesEachGrant) {
    auto sim = Menu();
    struct Row {
        int day, coins, hammer, swap, refresh, grid;
    };
    // Days count from 0, with the columns in the order of Row's fields: day 1 is 30 coins, day 2
    // one swap. Days 7 and -1 are outside the week and must grant nothing.
    const Row rows[] = {{0, 0, 1, 0, 0, 0}, {1, 30, 0, 0, 0, 0}, {2, 0, 0, 1, 0, 0}, {3, 40, 0, 0, 0, 0},
                        {4, 0, 0, 0, 1, 0}, {5, 50, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0}};
    for (const Row& r : rows) {
        // A copy from before the claim; d below is a reference that sees the data after it.
        const GameData before = Data();
        MainMenuHandler::instance->ClaimDailyReward(r.day);
        const GameData& d = Data();
        EXPECT_EQ(d.TotalCoins - before.TotalCoins, static_cast<float>(r.coins)) << "day " << r.day;
        EXPECT_EQ(d.StackHammerPowerUp - before.StackHammerPowerUp, r.hammer) << "day " << r.day;
        EXPECT_EQ(d.SwapStacksPowerUp - before.SwapStacksPowerUp, r.swap) << "day " << r.day;
        EXPECT_EQ(d.RefreshComingStacksPowerUp - before.RefreshComingStacksPowerUp, r.refresh)
            << "day " << r.day;
        EXPECT_EQ(d.GridHammerStacksPowerUp - before.GridHammerStacksPowerUp, r.grid) << "day " << r.day;
        const json saved = Saved();
        EXPECT_EQ(saved["StackHammerPowerUp"], d.StackHammerPowerUp);
        EXPECT_EQ(saved["SwapStacksPowerUp"], d.SwapStacksPowerUp);
        EXPECT_EQ(saved["RefreshComingStacksPowerUp"], d.RefreshComingStacksPowerUp);
    }
    // Day 6: always one of (swap, hammer, 40 coins) and one of (grid hammer, refresh).
    std::set<std::string> firsts, seconds;
    // Day 6 is drawn at random, so it is granted 40 times and the names gathered in sets, which
    // must hold each option and nothing else.
    for (int i = 0; i < 40; ++i) {
        const auto shown = GrantDailyReward(6);
        ASSERT_EQ(shown.size(), 2u);
        firsts.insert(shown[0]);
        seconds.insert(shown[1]);
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"PowerUpSwap", "PowerUpStackHammer", "Coins"}));
    EXPECT_EQ(seconds, (std::set<std::string>{"PowerUpGridHammer", "PowerUpRefresh"}));
}

TEST_F(Rewards, RewardIconFliesToTheCoinsAndGoesAfterOneAndAHalfSeconds) {
    auto sim = Menu();
    MainMenuHandler::instance->ClaimDailyReward(1);  // 30 coins
    engine::GameObject* picture = sim->FindByPath("RewardIcon(Clone)/Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->activeInHierarchy());
    const engine::Vector3 coins = MainMenuHandler::instance->CoinTxt->transform().position();
    // The picture gets its place during layout, so its distance is measured after these frames.
    sim->Run(2);  // laid out
    const float start = (picture->transform().position() - coins).Magnitude();
    // 55 frames since the claim, and the icon may have moved by no more than one unit.
    sim->Run(53);  // still waiting to fly
    EXPECT_NEAR((picture->transform().position() - coins).Magnitude(), start, 1.0f);
    // At 75 frames it must be on its way, at least 10 units nearer to the coins.
    sim->Run(20);
    EXPECT_LT((picture->transform().position() - coins).Magnitude(), start - 10.0f);
    // At 95 frames it is past the 90 that make one and a half seconds at 60 a second. The object
    // is gone, so picture must not be used from here on.
    sim->Run(20);
    EXPECT_EQ(sim->FindByPath("RewardIcon(Clone)"), nullptr);

    // A type the icon does not know shows nothing and still goes.
    GameManager::instance->ShowRewardEffect("Gems", coins, nullptr);
    sim->Run(1);
    ASSERT_NE(sim->FindByPath("RewardIcon(Clone)"), nullptr);
    EXPECT_FALSE(sim->FindByPath("RewardIcon(Clone)/Picture")->activeSelf());
    // 93 frames with the one above, again just past the icon's lifetime.
    sim->Run(92);
    EXPECT_EQ(sim->FindByPath("RewardIcon(Clone)"), nullptr);
}

TEST_F(Rewards, DailyCalendarGivesOneClaimPerDateInDayOrder) {
    DateTimeHandler::Seconds now{std::chrono::seconds{1798000000}};  // some UTC day
    // The clock reads now by reference, so changing the variable moves the game's date without
    // installing it again. It has to be in place before the menu starts.
    DateTimeHandler::SetClockForTesting([&now] { return now; });
    {
        auto sim = Menu();
        Click(*sim, "Menu/MainPanel/DailyRewardBtn");
        const int hammers = Data().StackHammerPowerUp;
        Click(*sim, "Menu/DailyRewardPanel/Card/ClaimBtn");  // day 1: a hammer
        EXPECT_EQ(Data().StackHammerPowerUp, hammers + 1);
        EXPECT_EQ(Saved()["StackHammerPowerUp"], hammers + 1);
        Click(*sim, "Menu/DailyRewardPanel/Card/ClaimBtn");  // the same date: nothing
        EXPECT_EQ(Data().StackHammerPowerUp, hammers + 1);
    }
    // A full 24 hours reaches the next UTC date whatever the time of day. The first menu has
    // already ended, so the count of days claimed must survive a restart.
    now += std::chrono::hours{24};
    auto sim = Menu();
    const float coins = Data().TotalCoins;
    Click(*sim, "Menu/MainPanel/DailyRewardBtn");
    Click(*sim, "Menu/DailyRewardPanel/Card/ClaimBtn");  // day 2: 30 coins
    // The second claim pays day index 1 of the reward table, 30 coins.
    EXPECT_EQ(Data().TotalCoins, coins + 30);
    // The clock refers to a local variable, so it must be removed before this test returns.
    DateTimeHandler::SetClockForTesting(nullptr);
}

TEST_F(Rewards, SettingsAreKeptAcrossARestart) {
    {
        auto sim = Menu();
        Click(*sim, "Menu/MainPanel/SettingsBtn");
        auto* h = MainMenuHandler::instance->SettingPanel->GetComponent<SettingPanelHandler>();
        // isSound and isMusic hold the sliders' levels as numbers, despite their names. 0.25 is
        // exact in binary, so it comes back from the file unchanged.
        h->SoundSlider->SetValue(0.25f);
        h->MusicSlider->SetValue(0);
        Click(*sim, "Menu/SettingPanel/Card/VibrationToggle");
        // The click flips the toggle, which starts switched on.
        EXPECT_FALSE(Data().isVibrate);
        // On disk at once, not only at quit.
        EXPECT_EQ(Saved()["isMusic"], 0);
        EXPECT_FALSE(Saved()["isVibrate"].get<bool>());
    }
    auto sim = Menu();
    EXPECT_FLOAT_EQ(Data().isSound, 0.25f);
    EXPECT_EQ(Data().isMusic, 0);
    EXPECT_FALSE(Data().isVibrate);
    // Opening the panel must set its controls from the stored data, which the checks on the
    // handler below confirm.
    Click(*sim, "Menu/MainPanel/SettingsBtn");
    // Fetched again because the earlier handler went away with its menu.
    auto* h = MainMenuHandler::instance->SettingPanel->GetComponent<SettingPanelHandler>();
    EXPECT_FLOAT_EQ(h->SoundSlider->value(), 0.25f);
    EXPECT_FALSE(h->VibrationToggle->isOn());
}

}  // namespace
