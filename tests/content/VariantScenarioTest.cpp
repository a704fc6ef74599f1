// Whole-board runs of the template's variant scenes ("Pies", "SelectJump", "Deal") through the
// in-process sim runner: a board file, taps and drags as a player makes them, and the resulting
// board read from the dump's `board` section.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/SimRunner.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "morvane/Draggable.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/ScaleDownAndDestroy.h"

namespace {

using nlohmann::json;
using Pieces = std::vector<std::string>;

class Variant {
  public:
    Variant(const std::string& scene, const std::string& board, std::uint32_t seed = 5) : scene_(scene) {
        const auto file = std::filesystem::temp_directory_path() /
                          ("hexpile-variant-" + std::to_string(::getpid()) + ".json");
        std::ofstream(file) << board;
        app::SimOptions o;
        o.scene = scene;
        o.seed = seed;
        o.boardPath = file.string();
        sim_ = std::make_unique<app::SimRunner>(o);
        std::filesystem::remove(file);
        sim_->Run(3);
    }

    app::SimRunner& sim() { return *sim_; }
    json Board() const { return sim_->Dump()["board"]; }
    json Cell(int n) const { return Board()["cells"][static_cast<size_t>(n)]; }
    Pieces CellPieces(int n) const { return Pieces(Cell(n)["pieces"]); }
    int LogCount(const std::string& text) const {
        int n = 0;
        const json dump = sim_->Dump();
        for (const auto& l : dump["log"])
            if (l.get<std::string>().find(text) != std::string::npos) ++n;
        return n;
    }

    // Template sounds playing right now with this event's clip ("Stack_Clickable_FailedMatch").
    int Playing(const std::string& event) const {
        int n = 0;
        for (const auto* src : sim_->engine().FindObjectsOfType<engine::AudioSource>())
            if (src->clip && src->clip->name() == "Template_" + event) ++n;
        return n;
    }

    void Tap(const std::string& path) {
        sim_->Click(app::SimTarget::Path(scene_ + "/" + path));
        sim_->Run(2);
    }
    void TapCell(int n) { Tap("Board/Cell " + std::to_string(n)); }

    void DragOffer(int slot, int cell, int frames = 12) {
        engine::GameObject* slotObj = sim_->FindByPath(scene_ + "/Offers/Slot " + std::to_string(slot));
        ASSERT_NE(slotObj, nullptr);
        ASSERT_GT(slotObj->transform().childCount(), 0);
        engine::Vector2 from, to;
        ASSERT_TRUE(sim_->ScreenPoint(slotObj->transform().GetChild(0)->gameObject(), from));
        ASSERT_TRUE(sim_->ScreenPoint(*sim_->FindByPath(scene_ + "/Board/Cell " + std::to_string(cell)), to));
        sim_->PointerDown(from);
        sim_->Run(1);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            sim_->PointerMove(engine::Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
            sim_->Run(1);
        }
        sim_->PointerUp(to);
        sim_->Run(1);
    }

    // Runs until nothing on the board has moved for a while; false when it never came to rest.
    bool Settle(int maxFrames = 1500) {
        int quiet = 0;
        for (int f = 0; f < maxFrames; ++f) {
            sim_->Run(1);
            const json b = Board();
            bool rest = b["queue"]["pending"] == 0 && b["flying"] == 0 && !Busy();
            if (b.contains("deal")) rest = rest && !b["deal"]["dealing"].get<bool>();
            quiet = rest ? quiet + 1 : 0;
            if (quiet >= 40) return true;
        }
        return false;
    }

  private:
    bool Busy() const {
        for (auto* d : sim_->engine().FindObjectsOfType<Morvane::Draggable>())
            if (d->isMovingBack) return true;
        return !sim_->engine().FindObjectsOfType<Morvane::ScaleDownAndDestroy>().empty();
    }
    std::string scene_;
    std::unique_ptr<app::SimRunner> sim_;
};

const Pieces kNone{};

// --- pies -------------------------------------------------------------------------------------

TEST(PiesScenario, FullPieOfOneColourClearsAndScores) {
    // Cell 0 holds four blue slices; the dropped pie brings two more onto its neighbour, cell 3.
    // The dropped pie shows one colour, so cell 0 gives: all four blues glide over, cell 0's
    // emptied pie vanishes, and the now full pie on cell 3 clears its six slots.
    Variant v("Pies", R"({"cells": {"0": ["Blue", "Blue", "Blue", "Blue"], "8": ["Red", "Green"]},
                          "offers": [["Blue", "Blue"], ["Yellow"], ["Yellow"]]})");
    v.DragOffer(0, 3);
    ASSERT_TRUE(v.Settle());
    const json b = v.Board();
    EXPECT_FALSE(v.Cell(0).contains("pie") && !v.Cell(0)["pie"]["slots"].empty()) << v.Cell(0);
    EXPECT_TRUE(v.Cell(3)["pie"]["slots"].empty()) << v.Cell(3);
    EXPECT_EQ(v.Cell(3)["pie"]["cleared"], 6);
    EXPECT_EQ(b["clearedSlices"], 6);
    // An unrelated pie is left alone.
    EXPECT_EQ(v.Cell(8)["pie"]["slices"], (json{{"Red", 1}, {"Green", 1}}));
    EXPECT_GE(v.LogCount("Checking Matching Colors: P2-"), 4);
}

TEST(PiesScenario, ATwoColourPieGivesItsSharedColour) {
    // The dropped pie shows two colours, so it gives: its red joins cell 0's reds, and the
    // three reds stand side by side there (the dark slots form one group); no pie is full.
    Variant v("Pies", R"({"cells": {"0": ["Red", "Red"]},
                          "offers": [["Yellow", "Yellow", "Red"], ["Yellow"], ["Yellow"]]})");
    v.DragOffer(0, 3);
    ASSERT_TRUE(v.Settle());
    EXPECT_EQ(v.Cell(3)["pie"]["slices"], (json{{"Yellow", 2}}));
    EXPECT_EQ(v.Cell(0)["pie"]["slices"], (json{{"Red", 3}}));
    EXPECT_EQ(v.Board()["clearedSlices"], 0);
    const json slots = v.Cell(0)["pie"]["slots"];
    ASSERT_EQ(slots.size(), 6u);
    int groups = 0;
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].is_null() && slots[(i + slots.size() - 1) % slots.size()].is_null()) ++groups;
    EXPECT_EQ(groups, 1) << slots;
}

TEST(PiesScenario, CellsOffTheBoardAreLeftOutWithAWarning) {
    Variant v("Pies", R"({"cells": {"30": ["Red"], "2": ["Blue"]}})");
    EXPECT_EQ(v.LogCount("board file: cell 30 is not on this board (cells 0..18); its pieces are left out"),
              1);
    EXPECT_EQ(v.Cell(2)["pie"]["slices"], (json{{"Blue", 1}}));
}

// --- select and jump ----------------------------------------------------------------------------

TEST(SelectJumpScenario, TapTapMovesTheTopRunOntoAnEmptyCell) {
    Variant v("SelectJump", R"({"cells": {"1": ["Blue", "Red", "Red"], "2": ["Green"]}})");
    v.TapCell(1);
    v.sim().Run(20);
    EXPECT_TRUE(v.Cell(1)["selected"].get<bool>());
    EXPECT_EQ(v.Board()["lifted"].size(), 2u);
    v.TapCell(0);
    ASSERT_TRUE(v.Settle());
    EXPECT_EQ(v.CellPieces(1), (Pieces{"Blue"}));
    EXPECT_EQ(v.CellPieces(0), (Pieces{"Red", "Red"}));
    EXPECT_EQ(v.Board()["lifted"].size(), 0u);
    EXPECT_FALSE(v.Cell(0)["selected"].get<bool>());
}

TEST(SelectJumpScenario, JumpOntoANonMatchingCellIsRefused) {
    Variant v("SelectJump", R"({"cells": {"1": ["Blue", "Red"], "2": ["Green"]}})");
    v.TapCell(1);
    v.sim().Run(20);
    EXPECT_EQ(v.Playing("Stack_Clickable_FailedMatch"), 0);
    v.TapCell(2);
    EXPECT_EQ(v.Playing("Stack_Clickable_FailedMatch"), 1);
    // The refusal clip plays on the tapped cell.
    auto* anim = v.sim().FindByPath("SelectJump/Board/Cell 2")->GetComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->currentClip(), "NoMatchGridRotate");
    ASSERT_TRUE(v.Settle());
    EXPECT_EQ(v.CellPieces(1), (Pieces{"Blue", "Red"}));
    EXPECT_EQ(v.CellPieces(2), (Pieces{"Green"}));
    EXPECT_EQ(v.Board()["lifted"].size(), 0u);
    EXPECT_EQ(v.LogCount("STARTING TO LEVITATE"), 2);  // up, then back down
}

TEST(SelectJumpScenario, SixOfOneColourOnACellClear) {
    Variant v("SelectJump", R"({"cells": {"1": ["Red", "Red", "Red"], "2": ["Blue", "Red", "Red", "Red"]}})");
    v.TapCell(2);
    v.sim().Run(20);
    v.TapCell(1);
    ASSERT_TRUE(v.Settle());
    EXPECT_EQ(v.CellPieces(1), kNone);
    EXPECT_EQ(v.CellPieces(2), (Pieces{"Blue"}));
    EXPECT_EQ(v.Board()["cleared"], 6);
}

// --- deal and merge -----------------------------------------------------------------------------

TEST(DealScenario, DealOntoFewerCellsThanContainersEnds) {
    // Cells 2..6 take no dealt pieces; the two dealable cells take offer stacks 0 and 1, top
    // piece first, and stack 2 stays where it is.
    Variant v("Deal", R"({"cells": {"1": ["Green"]},
                          "offers": [["Blue", "Red"], ["Yellow"], ["Orange", "Orange"]]})");
    for (int n = 2; n < 7; ++n)
        v.sim()
            .FindByPath("Deal/Board/Cell " + std::to_string(n))
            ->AddComponent<Morvane::OccupiedGrid>()
            ->canDealToThisGrid = false;
    const json before = v.Board()["offers"];
    v.Tap("DealButton");
    v.sim().Run(5);
    EXPECT_TRUE(v.Board()["deal"]["dealing"].get<bool>());
    EXPECT_EQ(v.Playing("Button_Pressed"), 1);
    ASSERT_TRUE(v.Settle());
    EXPECT_FALSE(v.Board()["deal"]["dealing"].get<bool>());
    EXPECT_EQ(v.CellPieces(0), (Pieces{"Red", "Blue"}));
    EXPECT_EQ(v.CellPieces(1), (Pieces{"Green", "Yellow"}));
    for (int n = 2; n < 7; ++n) EXPECT_EQ(v.CellPieces(n), kNone) << n;
    const json after = v.Board()["offers"];
    EXPECT_EQ(after[2]["pieces"], (json{"Orange", "Orange"}));
    EXPECT_GE(after[0]["pieces"].size(), 2u);  // made anew
    EXPECT_EQ(v.LogCount("DEAL_There are 2 Active Grids."), 1);
    EXPECT_EQ(v.LogCount("DEAL_Finished Dealing Cards."), 1);
}

TEST(DealScenario, DealOntoMoreCellsThanContainersEndsAndClearsTheFlag) {
    Variant v("Deal", R"({"offers": [["Blue"], ["Red"], ["Green"]]})");
    v.Tap("DealButton");
    ASSERT_TRUE(v.Settle());
    EXPECT_FALSE(v.Board()["deal"]["dealing"].get<bool>());
    EXPECT_EQ(v.LogCount("DEAL_There are 7 Active Grids."), 1);
    EXPECT_EQ(v.CellPieces(0), Pieces{"Blue"});
    EXPECT_EQ(v.CellPieces(1), Pieces{"Red"});
    EXPECT_EQ(v.CellPieces(2), Pieces{"Green"});
    for (int n = 3; n < 7; ++n) EXPECT_EQ(v.CellPieces(n), kNone) << n;
    // A second deal is accepted once the first has ended.
    v.Tap("DealButton");
    ASSERT_TRUE(v.Settle());
    EXPECT_EQ(v.LogCount("DEAL_Finished Dealing Cards."), 2);
}

TEST(DealScenario, DealtPiecesCanBeSelectedAndMerged) {
    Variant v("Deal", R"({"cells": {"3": ["Red", "Red", "Red", "Red", "Red", "Red"]},
                          "offers": [["Blue", "Blue"], ["Yellow"], ["Orange"]]})");
    v.Tap("DealButton");
    ASSERT_TRUE(v.Settle());
    // Cell 0 took offer 0: a tap lifts its two blues.
    v.TapCell(0);
    v.sim().Run(20);
    EXPECT_EQ(v.Board()["lifted"].size(), 2u);
    v.TapCell(0);
    ASSERT_TRUE(v.Settle());
    // The deal board's cells never clear by themselves: the merge button forces the test.
    EXPECT_EQ(v.CellPieces(3).size(), 6u);
    auto* merge = v.sim().FindByPath("DealUI/MergeButton");
    ASSERT_NE(merge, nullptr);
    v.sim().Click(app::SimTarget::Path("DealUI/MergeButton"));
    ASSERT_TRUE(v.Settle());
    EXPECT_EQ(v.CellPieces(3), kNone);
    EXPECT_EQ(v.CellPieces(0), (Pieces{"Blue", "Blue"}));
    EXPECT_EQ(v.Board()["cleared"], 6);
}

}  // namespace
