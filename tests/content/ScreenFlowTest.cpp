// Whole runs through the game's screens in the sim runner, from the first start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "app/SimScript.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "sdk/DeviceOptions.h"
#include "sdk/Reachability.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test its own folder for saves and input files, so no test starts from progress
// another one left behind. Start writes the level, and a board if there is one, as JSON files in
// that folder and hands their paths to a new runner. The tests then click and drag by element
// path, let frames run, and read the outcome from a fresh dump or from the saved prefs.
class ScreenFlow : public ::testing::Test {
  protected:
    // The process id keeps two runs of the test program apart, and the test's name keeps the tests
    // of one run apart. The initializer can ask for the current test because gtest builds a new
    // fixture for each one.
    fs::path dir =
        fs::temp_directory_path() / ("hexpile-flow-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir / "data"); }
    // A runner held by the test body is already destroyed here, since the body's locals go before
    // TearDown is called.
    void TearDown() override { fs::remove_all(dir); }

    // A null board leaves the board path unset, and an omitted playerLevel leaves the level option
    // empty. The caller owns the runner.
    std::unique_ptr<app::SimRunner> Start(const json& level, const json& board,
                                          std::optional<int> playerLevel = {}) {
        app::SimOptions o;  // the default scene: the first one
        o.seed = 11;
        o.dataDir = (dir / "data").string();
        o.level = playerLevel;  // taken by the first level played
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the runner is given its path.
        std::ofstream(dir / "level.json") << level.dump();
        o.levelRecordPath = (dir / "level.json").string();
        if (!board.is_null()) {
            std::ofstream(dir / "board.json") << board.dump();
            o.boardPath = (dir / "board.json").string();
        }
        return std::make_unique<app::SimRunner>(o);
    }
};

json Ui(app::SimRunner& sim) {
    return sim.Dump()["ui"];
}

// The result points into ui, so the caller must keep that json in a variable for as long as it
// uses the pointer. If a path occurs twice, the first one wins.
const json* Element(const json& ui, const std::string& path) {
    for (const json& e : ui["elements"])
        if (e["path"] == path) return &e;
    return nullptr;
}

// A missing element gives a text naming its path, so a failed comparison shows which element was
// absent instead of crashing on a null pointer.
std::string TextAt(app::SimRunner& sim, const std::string& path) {
    const json ui = Ui(sim);
    const json* e = Element(ui, path);
    return e ? (*e)["text"].get<std::string>() : "<not shown: " + path + ">";
}

bool Visible(app::SimRunner& sim, const std::string& path) {
    const json ui = Ui(sim);
    return Element(ui, path) != nullptr;
}

// The limit counts frames, written by the callers as seconds times 60. False means the scene was
// not reached within it.
bool ReachScene(app::SimRunner& sim, const std::string& scene, int maxFrames) {
    return sim.RunUntil([&] { return sim.Dump()["ui"]["scene"] == scene; }, maxFrames);
}

void Click(app::SimRunner& sim, const std::string& path) {
    sim.Click(app::SimTarget::Path(path));
    sim.Run(3);
}

// Parsing throws if the file is missing or empty, so a save that was never written fails the test.
// The GameData entry is itself a string of JSON and needs a second parse.
json Prefs(const fs::path& data) {
    std::ifstream in(data / "prefs.json");
    return json::parse(in);
}

const char* kOffer = "GamePlay/Offers/Slot 0/Container(Clone)";

bool PowerUpsShown(app::SimRunner& sim) {
    return Visible(sim, "HUD/MainPanel/StackHammer") && Visible(sim, "HUD/MainPanel/GridHammer");
}

std::string Slot(int k) {
    return "GamePlay/Offers/Slot " + std::to_string(k) + "/Container(Clone)";
}

TEST_F(ScreenFlow, FirstStartThroughTheTutorialToAWonLevelAndBackToTheMenuOneLevelOn) {
    // The first level with a short target: the tutorial's third drop makes a run of 12 reds.
    const json level = {{"WhichGrid", 0}, {"ScoreToWin", 12}};
    auto sim = Start(level, nullptr);
    ASSERT_TRUE(ReachScene(*sim, "StartLoading", 30));
    ASSERT_TRUE(ReachScene(*sim, "MainMenu", 4 * 60));
    sim->Run(2);
    EXPECT_EQ(TextAt(*sim, "Menu/MainPanel/LevelTxt"), "Level 1");
    EXPECT_EQ(TextAt(*sim, "Menu/MainPanel/CoinPanel/Coins"), "10");

    Click(*sim, "Menu/MainPanel/PlayBtn");
    ASSERT_TRUE(ReachScene(*sim, "Loading", 10));
    ASSERT_TRUE(ReachScene(*sim, "GamePlay", 3 * 60));
    sim->Run(3);
    EXPECT_EQ(TextAt(*sim, "HUD/TopBar/LevelCard/LevelNumberTxt"), "LEVEL 1");
    EXPECT_EQ(TextAt(*sim, "HUD/TopBar/LevelCard/TotalScoreToWinTxt"), "12");
    EXPECT_FALSE(PowerUpsShown(*sim));
    EXPECT_TRUE(Visible(*sim, "HUD/TutorialPanel/Text"));
    // Within the first second already, the third stage's stack goes nowhere. The hands point
    // where to let go (the carried stack rides ahead of the pointer onto the lit cell).
    const auto hand = [](int stage) {
        return app::SimTarget::Path("HUD/TutorialHandler/Target" + std::to_string(stage));
    };
    // The same drag as the tutorial's last one, tried too early: cell 1 must stay empty and the
    // stack must still be in slot 0 for later.
    sim->Drag(app::SimTarget::Path(Slot(0)), hand(3), 10);
    sim->Run(30);
    EXPECT_TRUE(sim->Dump()["board"]["cells"][1]["pieces"].empty());
    sim->Run(40);
    ASSERT_NE(sim->FindByPath("HUD/TutorialHandler/Hand1"), nullptr);
    EXPECT_TRUE(sim->FindByPath("HUD/TutorialHandler/Hand1")->activeInHierarchy());

    sim->Drag(app::SimTarget::Path(Slot(1)), hand(1), 10);  // 5 pieces
    sim->Run(40);
    EXPECT_EQ(sim->Dump()["board"]["cells"][2]["pieces"].size(), 5u);
    EXPECT_FALSE(sim->FindByPath("HUD/TutorialHandler/Hand1")->activeInHierarchy());
    EXPECT_TRUE(sim->FindByPath("HUD/TutorialHandler/Hand2")->activeInHierarchy());
    sim->Drag(app::SimTarget::Path(Slot(2)), hand(2), 10);  // 4 pieces
    sim->Run(40);
    EXPECT_TRUE(sim->FindByPath("HUD/TutorialHandler/Hand3")->activeInHierarchy());
    EXPECT_FALSE(PowerUpsShown(*sim));
    sim->Drag(app::SimTarget::Path(Slot(0)), hand(3), 10);  // 7 pieces
    ASSERT_TRUE(sim->RunUntil([&] { return Visible(*sim, "HUD/VictoryPanel/Card/Continue"); }, 400));
    // The three stacks hold 5 + 4 + 7 = 16 pieces, but only the run of 12 scores, which just meets
    // the target of 12.
    EXPECT_EQ(TextAt(*sim, "HUD/TopBar/LevelCard/CurrentScoreTxt"), "12");
    EXPECT_FALSE(sim->FindByPath("HUD/TutorialHandler/Hand3")->activeInHierarchy());
    EXPECT_TRUE(PowerUpsShown(*sim));
    // The player began with 10 coins, so the win paid 10.
    EXPECT_EQ(TextAt(*sim, "HUD/TopBar/EconomyPanel/Coins"), "20");
    // Won and paid is on disk before the player leaves the panel.
    const json saved = json::parse(Prefs(dir / "data")["GameData"].get<std::string>());
    // The stored level counts from zero: 1 here is what the menu shows as "Level 2". The event
    // checked at the end likewise names the first level as 0.
    EXPECT_EQ(saved["PlayerLevel"], 1);
    EXPECT_EQ(saved["TotalCoins"], 20);

    Click(*sim, "HUD/VictoryPanel/Card/Continue");
    ASSERT_TRUE(ReachScene(*sim, "MainMenu", 10));
    sim->Run(3);
    EXPECT_EQ(sim->Dump()["timeScale"], 1);
    EXPECT_EQ(TextAt(*sim, "Menu/MainPanel/LevelTxt"), "Level 2");
    EXPECT_EQ(TextAt(*sim, "Menu/MainPanel/CoinPanel/Coins"), "20");
    // The interstitial comes over the menu.
    EXPECT_NE(sim->FindByPath("Test Ads/Test Ad"), nullptr);
    const json events = sim->Dump()["services"]["events"];
    EXPECT_NE(std::find(events.begin(), events.end(), "Complete Level0Completed"), events.end()) << events;
}

TEST_F(ScreenFlow, FailSecondChanceWithCoinsFailAgainThenHomeKeepsTheLevel) {
    // One playable cell: every drop fills the board.
    json perm = json::array();
    // Cell 0 is not in the list, and both drops below aim at it.
    for (int c : {1, 2, 3, 4, 5, 6, 8, 9, 10, 14, 15, 16, 21, 22, 23, 24, 30, 31, 32, 33}) perm.push_back(c);
    const json level = {{"WhichGrid", 8}, {"GridNumbersForPermanentLockedGrid", perm}, {"ScoreToWin", 100}};
    // Slot 0 holds the only stack. Its three pieces are far from the target of 100, so the drop
    // cannot win the level.
    const json board = {{"offers", json::array({json::array({"Red", "Blue", "Red"}), nullptr, nullptr})}};
    auto sim = Start(level, board, 3);  // past the tutorial
    ASSERT_TRUE(ReachScene(*sim, "MainMenu", 5 * 60));
    // Enough coins for the second chance, bought in the coin shop (saved at once).
    Click(*sim, "Menu/MainPanel/ShopBtn");
    Click(*sim, "Menu/ShopPanel/Card/Pack 1");
    Click(*sim, "Menu/ShopPanel/Card/Close");
    // 10 coins to start with plus 100 from the pack. The second chance then takes 50, which leaves
    // the 60 checked further down.
    EXPECT_EQ(TextAt(*sim, "Menu/MainPanel/CoinPanel/Coins"), "110");
    Click(*sim, "Menu/MainPanel/PlayBtn");
    ASSERT_TRUE(ReachScene(*sim, "GamePlay", 4 * 60));
    sim->Run(5);

    sim->Drag(app::SimTarget::Path(kOffer), app::SimTarget::Cell(0), 10);
    ASSERT_TRUE(sim->RunUntil([&] { return Visible(*sim, "HUD/FailPanel/Card/SaveBtn"); }, 400));
    EXPECT_TRUE(Visible(*sim, "HUD/FailPanel/Card/SaveBtnRewarded"));
    EXPECT_TRUE(Visible(*sim, "HUD/FailPanel/Card/HomeBtn"));
    Click(*sim, "HUD/FailPanel/Card/SaveBtn");
    EXPECT_FALSE(Visible(*sim, "HUD/FailPanel/Card/HomeBtn"));
    EXPECT_EQ(sim->Dump()["timeScale"], 1);
    EXPECT_EQ(TextAt(*sim, "HUD/TopBar/EconomyPanel/Coins"), "60");
    sim->Run(60);

    sim->Drag(app::SimTarget::Path(kOffer), app::SimTarget::Cell(0), 10);
    ASSERT_TRUE(sim->RunUntil([&] { return Visible(*sim, "HUD/FailPanel/Card/HomeBtn"); }, 400));
    // The 60 coins left would cover another 50, so it is not a lack of money that hides the
    // button: the second chance is offered once per attempt.
    EXPECT_FALSE(Visible(*sim, "HUD/FailPanel/Card/SaveBtn"));
    EXPECT_FALSE(Visible(*sim, "HUD/FailPanel/Card/SaveBtnRewarded"));
    Click(*sim, "HUD/FailPanel/Card/HomeBtn");
    ASSERT_TRUE(ReachScene(*sim, "MainMenu", 10));
    sim->Run(3);
    // The level was set to 3 and shows as "Level 4", one higher, so failing has neither raised nor
    // lowered it.
    EXPECT_EQ(TextAt(*sim, "Menu/MainPanel/LevelTxt"), "Level 4");
    EXPECT_EQ(TextAt(*sim, "Menu/MainPanel/CoinPanel/Coins"), "60");
    EXPECT_EQ(sim->Dump()["timeScale"], 1);
    const json events = sim->Dump()["services"]["events"];
    // The board filled twice, yet the failure must be reported exactly once.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Fail Level3Failed"), 1) << events;
}

}  // namespace

namespace {

// The panel's path starts at its own root, not under Menu or HUD, so the same check works in both
// scenes.
bool OfflineShown(app::SimRunner& sim) {
    return Visible(sim, "OfflinePanel(Clone)/Panel/Card/Retry");
}

TEST_F(ScreenFlow, NoInternetPanelBlocksUntilOnlineAndNeverOutlivesItsScene) {
    app::SimOptions o;
    o.scene = "MainMenu";
    o.seed = 3;
    o.dataDir = (dir / "data").string();
    app::SimRunner sim(o);
    // The mode is set through a static call, not on this runner, and the test switches it back to
    // Online before it ends.
    sdk::Reachability::SetMode(sdk::DeviceOptions::Network::Offline);
    // The check runs every 5 s of game time.
    ASSERT_TRUE(sim.RunUntil([&] { return OfflineShown(sim); }, 6 * 60));
    // The tolerance is far smaller than the value, so a scale of exactly 0 would fail. Game time
    // is slowed, not stopped: at 0.0001, one game second takes 10,000 real ones, nearly three
    // hours.
    EXPECT_NEAR(sim.Dump()["timeScale"].get<double>(), 0.0001, 1e-9);
    Click(sim, "OfflinePanel(Clone)/Panel/Card/Retry");
    EXPECT_TRUE(OfflineShown(sim)) << "closed while still offline";

    // A scene change takes the panel with it: the next scene runs at normal speed (the loading
    // screen's 1 s wait would otherwise last hours).
    sim.Click(app::SimTarget::Path("Menu/MainPanel/PlayBtn"));  // under the panel: refused
    sim.Run(3);
    EXPECT_EQ(Ui(sim)["scene"], "MainMenu");
    ASSERT_NE(sim.FindByPath("Menu"), nullptr);
    GameManager::instance->ChangeScene("Loading");  // as the play button does
    sim.Run(2);
    // This also proves that the time scale was restored: at 0.0001, these 180 frames would add up
    // to only 0.0003 s of game time.
    ASSERT_TRUE(ReachScene(sim, "GamePlay", 3 * 60)) << Ui(sim)["scene"];
    EXPECT_EQ(sim.Dump()["timeScale"], 1);

    // Back online: the next panel closes.
    ASSERT_TRUE(sim.RunUntil([&] { return OfflineShown(sim); }, 6 * 60));
    sdk::Reachability::SetMode(sdk::DeviceOptions::Network::Online);
    sim.Run(2);
    // The panel is closed by pressing Retry while online; the same press while offline left it
    // open above.
    Click(sim, "OfflinePanel(Clone)/Panel/Card/Retry");
    EXPECT_FALSE(OfflineShown(sim));
    EXPECT_EQ(sim.Dump()["timeScale"], 1);
}

}  // namespace
