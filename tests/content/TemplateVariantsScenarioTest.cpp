// Whole-board runs of the template's variant scenes through the in-process sim runner: moves made
// as a player makes them (drags and taps on screen points), the result read from the dump's
// `board` section.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/SimRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class Variant {
  public:
    // prefs: a prefs.json text to start from ("" for a fresh data folder).
    Variant(const std::string& scene, const std::string& prefs = "", const std::string& board = "") {
        dir_ = fs::temp_directory_path() / ("hexpile-variant-" + std::to_string(::getpid()) + "-" + scene);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (!prefs.empty()) std::ofstream(dir_ / "prefs.json") << prefs;
        app::SimOptions o;
        o.scene = scene;
        o.seed = 17;
        o.dataDir = dir_.string();
        if (!board.empty()) {
            std::ofstream(dir_ / "board.json") << board;
            o.boardPath = (dir_ / "board.json").string();
        }
        sim_ = std::make_unique<app::SimRunner>(o);
        root_ = scene;
        sim_->Run(3);
    }
    ~Variant() {
        sim_.reset();
        fs::remove_all(dir_);
    }

    app::SimRunner& sim() { return *sim_; }
    json Board() const { return sim_->Dump()["board"]; }
    json Cell(int n) const { return Board()["cells"][static_cast<size_t>(n)]; }
    int Count() const { return Board()["collected"]["count"].get<int>(); }
    int Log(const std::string& text) const {
        int n = 0;
        const json dump = sim_->Dump();
        for (const auto& l : dump["log"])
            if (l.get<std::string>().find(text) != std::string::npos) ++n;
        return n;
    }

    void Tap(const std::string& path) {
        ASSERT_NE(sim_->FindByPath(path), nullptr) << path;
        sim_->Click(app::SimTarget::Path(path));
        sim_->Run(3);
    }
    // Carries the offer of `slot` onto `cell` and waits for the board to come to rest.
    void Drop(int slot, const std::string& cellPath) {
        const std::string slotPath = root_ + "/Offers/Slot " + std::to_string(slot);
        engine::GameObject* s = sim_->FindByPath(slotPath);
        ASSERT_NE(s, nullptr);
        ASSERT_GT(s->transform().childCount(), 0) << "slot " << slot << " is empty";
        sim_->Drag(app::SimTarget::Object(s->transform().GetChild(0)->gameObject().id()),
                   app::SimTarget::Path(cellPath), 12);
        sim_->Run(14);
        ASSERT_TRUE(Settle());
    }
    bool Settle(int maxFrames = 1200) {
        int quiet = 0;
        for (int f = 0; f < maxFrames; ++f) {
            sim_->Run(1);
            const json b = Board();
            quiet = b["queue"]["pending"] == 0 && b["flying"] == 0 ? quiet + 1 : 0;
            if (quiet >= 40) return true;
        }
        std::cerr << Board()["queue"].dump() << " flying " << Board()["flying"] << "\n";
        return false;
    }

  private:
    fs::path dir_;
    std::string root_;
    std::unique_ptr<app::SimRunner> sim_;
};

const char* kBuy19 = "BoughtCells/Board/Cell 19/Locked Buy/BuyVisual";

TEST(BoughtCellsScenario, ACellBoughtInTwoPartPaymentsOpensOnlyAtTheSecond) {
    // A stored purse of 6: the part-paid cell 19 costs 8.
    Variant v("BoughtCells", R"({"MoneyCount_BoughtCellsCoins": 6})");
    EXPECT_EQ(v.Count(), 6);
    EXPECT_EQ(v.Cell(19)["price"], 8);
    v.Tap(kBuy19);
    EXPECT_EQ(v.Count(), 0);
    EXPECT_EQ(v.Cell(19)["price"], 2);
    EXPECT_EQ(v.Cell(19)["bought"], false);
    EXPECT_EQ(v.Cell(19)["blocked"], true);
    // With an empty purse a press pays nothing and fails.
    v.Tap(kBuy19);
    EXPECT_EQ(v.Log("PURCHASE_4"), 1);
    EXPECT_EQ(v.Cell(19)["blocked"], true);

    // Clearing a run of eleven reds next to cell 2 earns eleven pieces.
    v.Drop(0, "BoughtCells/Board/Cell 1");
    EXPECT_EQ(v.Board()["cleared"], 11);
    EXPECT_EQ(v.Count(), 11);
    v.Tap(kBuy19);
    EXPECT_EQ(v.Count(), 9);
    const json cell = v.Cell(19);
    EXPECT_EQ(cell["price"], 0);
    EXPECT_EQ(cell["bought"], true);
    EXPECT_EQ(cell["blocked"], false);
    EXPECT_EQ(v.Log("PURCHASE_3"), 3);
    // The board's sound table played the purchase through the template's player: its temporary
    // sources live on the player's object until half a second after their clip.
    engine::GameObject* player = v.sim().FindByPath("AudioManager");
    ASSERT_NE(player, nullptr);
    EXPECT_GE(player->GetComponents<engine::AudioSource>().size(), 1u);
}

TEST(BoughtCellsScenario, TheDependentCellOpensForSaleOnlyOnceBothOthersAreBoughtAndKeysOpenSlots) {
    Variant v("BoughtCells", R"({"MoneyCount_BoughtCellsCoins": 30})");
    const std::string buy27 = "BoughtCells/Board/Cell 27/Locked Buy/BuyVisual";
    v.Tap(buy27);  // covered: fails
    EXPECT_EQ(v.Count(), 30);
    v.Tap("BoughtCells/Board/Cell 12/Locked Buy/BuyVisual");
    v.Tap(buy27);  // still covered by cell 19
    EXPECT_EQ(v.Count(), 25);
    v.Tap(kBuy19);
    EXPECT_EQ(v.Count(), 17);
    v.Tap(buy27);
    EXPECT_EQ(v.Count(), 13);
    EXPECT_EQ(v.Cell(27)["bought"], true);
    EXPECT_EQ(v.Log("PURCHASE_4"), 2);

    // The key button opens the centre cell's locked slots one by one.
    EXPECT_EQ(v.Board()["keySlots"][0]["capacity"], 11);
    for (int i = 0; i < 4; ++i) v.Tap("BoughtCells/HUD/KeyButton");
    const json keys = v.Board()["keySlots"][0];
    EXPECT_EQ(keys["locked"], 0);
    EXPECT_EQ(keys["capacity"], 14);
    EXPECT_EQ(v.Cell(0)["capacity"], 14);
    EXPECT_EQ(v.Log("NO MORE SLOTS TO OPEN"), 1);
}

TEST(LockingPiecesScenario, TheLockingPieceOfAClearedRunStaysBehindLocked) {
    Variant v("LockingPieces");
    ASSERT_EQ(v.Cell(2)["locking"], json::array({0}));
    EXPECT_EQ(v.Cell(2)["lockedIn"], json::array());
    v.Drop(0, "LockingPieces/Board/Cell 1");
    EXPECT_EQ(v.Board()["cleared"], 11);
    const json cell = v.Cell(2);
    // The dropped stack gave its reds to cell 2; of the run of eleven only the locked piece stays.
    EXPECT_EQ(cell["pieces"], json::array({"Red"}));
    EXPECT_EQ(cell["lockedIn"], json::array({0}));
    EXPECT_EQ(v.Cell(1)["pieces"], json::array({"Blue"}));
    EXPECT_EQ(v.Log("LOCKING_V2_LockPiece"), 1);
}

TEST(MoneyCounterScenario, CollectedPiecesAreCountedStoredAndTheCoinsFlyToTheIcon) {
    Variant v(
        "MoneyCounter", "",
        R"({"cells": {"3": ["Blue", "Green", "Green", "Green", "Green", "Green", "Green", "Green", "Green", "Green"]},
                  "offers": [["Green", "Green"], ["Yellow"], ["Yellow"]]})");
    engine::GameObject* burst = v.sim().FindByPath("MoneyCounter/HUD/CoinBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->activeSelf());
    v.Drop(0, "MoneyCounter/Board/Cell 0");
    EXPECT_EQ(v.Count(), 11);
    EXPECT_EQ(v.Board()["collected"]["key"], "MoneyCount_MoneyCounterCoins");
    // The burst went out and came home: every coin ended on the icon and the burst hid itself.
    EXPECT_FALSE(burst->activeSelf());
    engine::GameObject* icon = v.sim().FindByPath("MoneyCounter/HUD/CoinIcon");
    for (int i = 0; i < burst->transform().childCount(); ++i)
        EXPECT_LT(engine::Vector3::Distance(burst->transform().GetChild(i)->position(),
                                            icon->transform().position()),
                  0.06f);
    // Stored with every collection, not only with payments.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MoneyCount_MoneyCounterCoins"), 11);
}

TEST(TemplateLevelsScenario, AStoredLevelPastTheEndLoadsLevelZero) {
    Variant v("TemplateLevels", R"({"TemplateLevels_Level": 7})");
    const json level = v.Board()["templateLevel"];
    EXPECT_EQ(level["index"], 0);
    EXPECT_EQ(level["levels"], 3);
    EXPECT_EQ(v.Board()["cells"].size(), 7u);
    EXPECT_EQ(v.Log("stored level 7"), 1);
}

TEST(TemplateLevelsScenario, ClearingTheGoalShowsTheClearedPanelAndNextMovesOnOnce) {
    Variant v("TemplateLevels", R"({"TemplateLevels_Level": 1})",
              R"({"cells": {"3": ["Blue", "Red", "Red", "Red", "Red", "Red", "Red", "Red", "Red", "Red"],
                            "5": ["Green", "Green", "Green", "Green", "Green", "Green", "Green", "Green", "Green", "Green"]},
                  "offers": [["Red", "Red"], ["Green"], ["Yellow"]]})");
    ASSERT_EQ(v.Board()["templateLevel"]["index"], 1);
    v.Drop(0, "TemplateLevels/Level 1/Board/Cell 0");
    json level = v.Board()["templateLevel"];
    EXPECT_EQ(level["collected"], 1);
    EXPECT_EQ(level["cleared"], false);  // level 2 asks for two stacks
    v.Drop(1, "TemplateLevels/Level 1/Board/Cell 4");
    level = v.Board()["templateLevel"];
    EXPECT_EQ(level["collected"], 2);
    EXPECT_EQ(level["cleared"], true);
    v.Tap("TemplateLevels/LevelUI/Level 2 cleared!/Next");
    v.sim().Run(30);
    level = v.Board()["templateLevel"];
    EXPECT_EQ(level["index"], 2);
    EXPECT_EQ(level["cleared"], false);
    EXPECT_EQ(v.Board()["cells"].size(), 37u);
}

TEST(TemplateLevelsScenario, ABoardThatFillsUpShowsTheFailedPanel) {
    Variant v(
        "TemplateLevels", "",
        R"({"cells": {"0": ["Blue"], "1": ["Red"], "2": ["Yellow"], "3": ["Green"], "4": ["Orange"], "5": ["Purple"]},
                  "offers": [["Pink"], ["Black"], ["SkyBlue"]]})");
    v.Drop(0, "TemplateLevels/Level 0/Board/Cell 6");
    const json level = v.Board()["templateLevel"];
    EXPECT_EQ(level["index"], 0);
    EXPECT_EQ(level["failed"], true);
    EXPECT_EQ(level["cleared"], false);
    v.Tap("TemplateLevels/LevelUI/Level 1 failed/Next");
    v.sim().Run(30);
    EXPECT_EQ(v.Board()["templateLevel"]["index"], 1);
    EXPECT_EQ(v.Board()["templateLevel"]["failed"], false);
}

}  // namespace
