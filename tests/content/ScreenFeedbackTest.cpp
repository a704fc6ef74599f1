// What the screens tell the player as they play: the spin wheel's two turns told apart and the
// free one marked as used, the lucky box's empty key ring, a coin pack's coins arriving, the
// rewarded ad's card once the reward is earned, and a log with nothing to warn about.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "app/SimScript.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/panel_handlers/LuckyBoxPanelHandler.h"
#include "game/panel_handlers/MainMenuHandler.h"
#include "game/spin_wheel/SpinWheelManager.h"

namespace {

using nlohmann::json;

app::SimRunner Menu() {
    app::SimOptions o;
    o.scene = "MainMenu";
    o.level = 3;
    o.seed = 5;
    return app::SimRunner(o);
}

const json* Element(const json& ui, const std::string& path) {
    for (const json& e : ui["elements"])
        if (e["path"] == path) return &e;
    return nullptr;
}

std::string Text(app::SimRunner& sim, const std::string& path) {
    const json ui = sim.DumpSection("ui");
    const json* e = Element(ui, path);
    return e ? (*e)["text"].get<std::string>() : "<not shown>";
}

bool Shown(app::SimRunner& sim, const std::string& path) {
    const json ui = sim.DumpSection("ui");
    return Element(ui, path) != nullptr;
}

bool Usable(app::SimRunner& sim, const std::string& path) {
    const json ui = sim.DumpSection("ui");
    const json* e = Element(ui, path);
    return e && (*e)["interactable"].get<bool>();
}

void Click(app::SimRunner& sim, const std::string& path) {
    sim.Click(app::SimTarget::Path(path));
    sim.Run(3);
}

int Warnings() {
    const auto entries = engine::Log::Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
        return e.level != engine::LogLevel::Info;
    }));
}

const char* kUsed = "Menu/SpinWheelPanel/Card/FreeTurnUsed";

TEST(ScreenFeedback, SpinWheelTellsTheFreeTurnFromTheAdTurnAndWhenTheFreeOneComesBack) {
    {
        auto sim = Menu();
        sim.Run(5);
        Click(sim, "Menu/MainPanel/SpinBtn");
        EXPECT_EQ(Text(sim, "Menu/SpinWheelPanel/Card/TurnButton/Label"), "Free");
        EXPECT_EQ(Text(sim, "Menu/SpinWheelPanel/Card/RewardedButton/Label"), "Spin");
        EXPECT_EQ(Text(sim, "Menu/SpinWheelPanel/Card/RewardedButton/AdTag/Text"), "AD");
        EXPECT_FALSE(Shown(sim, kUsed));

        engine::Log::ClearLines();
        Click(sim, "Menu/SpinWheelPanel/Card/TurnButton");
        EXPECT_FALSE(Shown(sim, kUsed)) << "said while the wheel still turns";
        sim.Run(4 * 60 + 10);
        EXPECT_TRUE(Shown(sim, kUsed));
        EXPECT_FALSE(Usable(sim, "Menu/SpinWheelPanel/Card/TurnButton"));
        EXPECT_TRUE(Usable(sim, "Menu/SpinWheelPanel/Card/RewardedButton"));
        // The stop angle is a line of the log, not of the terminal: an info line, and no warnings.
        const auto entries = engine::Log::Entries();
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
            return e.level == engine::LogLevel::Info && !e.text.empty() &&
                   e.text.find_first_not_of("-0123456789") == std::string::npos;
        }));
        EXPECT_EQ(Warnings(), 0);
    }
    // A new visit of the menu brings the free turn back, and the line goes.
    auto again = Menu();
    again.Run(5);
    Click(again, "Menu/MainPanel/SpinBtn");
    EXPECT_TRUE(Usable(again, "Menu/SpinWheelPanel/Card/TurnButton"));
    EXPECT_FALSE(Shown(again, kUsed));
}

// A turn paid by a video is earned while the ad's card still shows: the wheel waits behind the
// card (game time is held) and turns, in sight, once the card has closed.
TEST(ScreenFeedback, AnAdPaidTurnPlaysOutAfterTheAdCloses) {
    auto sim = Menu();
    sim.Run(150);  // the test network has an ad ready
    Click(sim, "Menu/MainPanel/SpinBtn");
    SpinWheelManager* wheel = MainMenuHandler::instance->SpinWheelPanel->GetComponent<SpinWheelManager>();
    const float before = wheel->angle();
    Click(sim, "Menu/SpinWheelPanel/Card/RewardedButton");
    ASSERT_TRUE(Shown(sim, "Test Ads/Test Ad/Close"));
    ASSERT_TRUE(sim.RunUntil([&] { return wheel->_isStarted; }, 60 * 60)) << "the video never paid";
    sim.Run(3 * 60);  // the card stays up: the wheel must not turn unseen
    // (Held, not stopped: game time runs at a crawl, far below a hundredth of a degree.)
    EXPECT_NEAR(wheel->angle(), before, 0.01f);
    EXPECT_TRUE(wheel->_isStarted);
    Click(sim, "Test Ads/Test Ad/Close");
    sim.Run(60);
    EXPECT_GT(std::abs(wheel->angle() - before), 1.0f) << "the wheel does not turn after the card closed";
    ASSERT_TRUE(sim.RunUntil([&] { return !wheel->_isStarted; }, 5 * 60));
    EXPECT_TRUE(Usable(sim, "Menu/SpinWheelPanel/Card/RewardedButton"));
}

TEST(ScreenFeedback, LuckyBoxSaysWhenTheKeysAreUsedUpAndPointsAtMoreKeys) {
    const char* hint = "Menu/LuckyBoxPanel/Card/NoKeysHint/Text";
    auto sim = Menu();
    sim.Run(5);
    Click(sim, "Menu/MainPanel/LuckyBoxBtn");
    // Every crate's strap stays on its crate.
    engine::Transform& card = *MainMenuHandler::instance->LuckyBoxPanel->transform().Find("Card");
    for (int crate = 1; crate <= 6; ++crate) {
        engine::Transform* box = card.Find("Crate " + std::to_string(crate));
        ASSERT_NE(box, nullptr);
        const engine::ScreenRect outer =
            box->gameObject().GetComponent<engine::RectTransform>()->screenRect();
        for (const char* part : {"Band", "Plank", "LockPlate"}) {
            const engine::ScreenRect r = box->Find("Lid")
                                             ->Find(part)
                                             ->gameObject()
                                             .GetComponent<engine::RectTransform>()
                                             ->screenRect();
            EXPECT_TRUE(r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f &&
                        r.x + r.width <= outer.x + outer.width + 0.5f &&
                        r.y + r.height <= outer.y + outer.height + 0.5f)
                << "crate " << crate << ": the " << part << " sticks out";
        }
    }
    for (int crate = 1; crate <= 3; ++crate) {
        EXPECT_FALSE(Shown(sim, hint)) << "with a key left, before crate " << crate;
        Click(sim, "Menu/LuckyBoxPanel/Card/Crate " + std::to_string(crate));
    }
    EXPECT_EQ(Text(sim, hint), "No keys left!\nWatch a video for 3 more");
    EXPECT_TRUE(Shown(sim, "Menu/LuckyBoxPanel/Card/RewardedBtn"));
    // Three more keys (the video paid): the bubble goes; spent again, it comes back without
    // pointing at a button that can no longer be used.
    LuckyBoxPanelHandler* box =
        MainMenuHandler::instance->LuckyBoxPanel->GetComponent<LuckyBoxPanelHandler>();
    box->OnRewardVideoSuccess();
    sim.Run(2);
    EXPECT_FALSE(Shown(sim, hint));
    for (int crate = 4; crate <= 6; ++crate)
        Click(sim, "Menu/LuckyBoxPanel/Card/Crate " + std::to_string(crate));
    EXPECT_EQ(Text(sim, hint), "No keys left!");
    EXPECT_FALSE(Shown(sim, "Menu/LuckyBoxPanel/Card/NoKeysHint/Point"));
}

TEST(ScreenFeedback, ACoinPackFliesToTheShopsBalanceWhichCountsUp) {
    auto sim = Menu();
    sim.Run(5);
    Click(sim, "Menu/MainPanel/ShopBtn");
    const std::string balance = "Menu/ShopPanel/Card/Balance/Coins";
    ASSERT_EQ(Text(sim, balance), "10");
    Click(sim, "Menu/ShopPanel/Card/Pack 2");  // +250
    // The menu's own counter shows the balance at once; the coin is on its way.
    EXPECT_EQ(Text(sim, "Menu/MainPanel/CoinPanel/Coins"), "260");
    const json panels = sim.DumpSection("ui")["panels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "RewardIcon(Clone)/Picture"), panels.end()) << panels;
    EXPECT_EQ(Text(sim, balance), "10");
    sim.Run(70);  // about 1.25 s after the purchase: counting
    const int mid = std::stoi(Text(sim, balance));
    EXPECT_GT(mid, 10);
    EXPECT_LT(mid, 260);
    sim.Run(30);
    EXPECT_EQ(Text(sim, balance), "260");
}

TEST(ScreenFeedback, RewardedAdCardDropsItsWarningOnceTheRewardIsEarned) {
    app::SimOptions o;
    o.scene = "GamePlay";
    o.level = 3;
    o.seed = 5;
    app::SimRunner sim(o);
    sim.Run(150);  // the test network has an ad ready
    bool paid = false;
    GameManager::instance->ShowRewarded([&paid] { paid = true; });
    sim.Run(5);
    EXPECT_EQ(Text(sim, "Test Ads/Test Ad/Hint"), "Closing before the end earns no reward");
    ASSERT_TRUE(sim.RunUntil([&] { return paid; }, 60 * 60));
    sim.Run(2);
    EXPECT_FALSE(Shown(sim, "Test Ads/Test Ad/Hint"));
    EXPECT_EQ(Text(sim, "Test Ads/Test Ad/Countdown"), "Reward earned - close the ad");
}

// Menu, a level, home, the next level: the second level finds the level's templates made and
// nothing in the run is worth a warning.
TEST(ScreenFeedback, PlayingLevelAfterLevelWarnsAboutNothing) {
    auto sim = Menu();
    engine::Log::ClearLines();
    sim.Run(5);
    for (int round = 0; round < 2; ++round) {
        Click(sim, "Menu/MainPanel/PlayBtn");
        ASSERT_TRUE(sim.RunUntil([&] { return sim.DumpSection("ui")["scene"] == "GamePlay"; }, 8 * 60));
        sim.Run(60);
        Click(sim, "HUD/TopBar/SettingsBtn");
        Click(sim, "HUD/HomeBtn");
        Click(sim, "HUD/GoHomeConfirmationPanel/Card/Yes");
        ASSERT_TRUE(sim.RunUntil([&] { return sim.DumpSection("ui")["scene"] == "MainMenu"; }, 4 * 60));
    }
    for (const engine::LogEntry& e : engine::Log::Entries())
        EXPECT_EQ(e.level, engine::LogLevel::Info) << e.text;
}

}  // namespace
