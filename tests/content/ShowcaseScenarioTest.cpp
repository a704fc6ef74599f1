// Whole-board runs of the "Showcase" scene through the in-process sim runner: a board set-up,
// pointer drags as a player makes them, and the resulting board read from the dump's `board`
// section.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/SimRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "morvane/Draggable.h"

namespace {

using nlohmann::json;
using Pieces = std::vector<std::string>;

class Showcase {
  public:
    // board: a board file's text (cells and offers).
    explicit Showcase(const std::string& board, std::uint32_t seed = 11) {
        const auto dir = std::filesystem::temp_directory_path();
        const auto file = dir / ("hexpile-scenario-" + std::to_string(::getpid()) + ".json");
        std::ofstream(file) << board;
        app::SimOptions o;
        o.scene = "Showcase";
        o.seed = seed;
        o.boardPath = file.string();
        sim_ = std::make_unique<app::SimRunner>(o);
        std::filesystem::remove(file);
        sim_->Run(3);
    }

    app::SimRunner& sim() { return *sim_; }
    json Board() const { return sim_->DumpSection("board"); }

    Pieces CellPieces(int cell) const {
        return Pieces(Board()["cells"][static_cast<size_t>(cell)]["pieces"]);
    }
    json Offer(int slot) const { return Board()["offers"][static_cast<size_t>(slot)]; }
    int Cleared() const { return Board()["cleared"].get<int>(); }
    int LogCount(const std::string& text) const {
        int n = 0;
        const json dump = sim_->Dump();
        for (const auto& l : dump["log"])
            if (l.get<std::string>().find(text) != std::string::npos) ++n;
        return n;
    }

    engine::Vector2 ScreenOf(const std::string& path) const {
        engine::GameObject* o = sim_->FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        engine::Vector2 p;
        EXPECT_TRUE(o && sim_->ScreenPoint(*o, p)) << path;
        return p;
    }

    // Presses the offer in `slot`, carries it over `frames` frames and lets go over `cell`.
    void Drag(int slot, int cell, int frames = 12) {
        engine::GameObject* slotObj = sim_->FindByPath("Showcase/Offers/Slot " + std::to_string(slot));
        ASSERT_NE(slotObj, nullptr);
        ASSERT_GT(slotObj->transform().childCount(), 0) << "slot " << slot << " is empty";
        engine::GameObject& container = slotObj->transform().GetChild(0)->gameObject();
        engine::Vector2 from;
        ASSERT_TRUE(sim_->ScreenPoint(container, from));
        const engine::Vector2 to = ScreenOf("Showcase/Board/Cell " + std::to_string(cell));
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

    // Runs until the board has been at rest for a few frames; false when it never was.
    bool Settle(int maxFrames = 1200) {
        int quiet = 0;
        for (int f = 0; f < maxFrames; ++f) {
            sim_->Run(1);
            const json b = Board();
            const bool rest = b["queue"]["pending"] == 0 && b["flying"] == 0 && !Destroying();
            quiet = rest ? quiet + 1 : 0;
            if (quiet >= 10) return true;
        }
        return false;
    }

  private:
    bool Destroying() const {
        for (auto* d : sim_->engine().FindObjectsOfType<Morvane::Draggable>())
            if (d->isMovingBack) return true;
        for (engine::GameObject* r : sim_->engine().roots())
            if (r->name().find("Piece") != std::string::npos && r->transform().parent() == nullptr)
                return true;
        return false;
    }
    std::unique_ptr<app::SimRunner> sim_;
};

const Pieces kNone{};

TEST(ShowcaseScenario, DropThatGivesOneWayAndReceivesTheOther) {
    // Cell 3 tops blue with red; cell 6 holds green; the dropped stack is green under red.
    Showcase s(R"({"cells": {"3": ["Blue", "Red"], "6": ["Green"]},
                   "offers": [["Green", "Red"], ["Yellow"], ["Yellow"]]})");
    s.Drag(0, 0);
    ASSERT_TRUE(s.Settle());
    // The dropped stack gave its red to cell 3, then took cell 6's green.
    EXPECT_EQ(s.CellPieces(0), (Pieces{"Green", "Green"}));
    EXPECT_EQ(s.CellPieces(3), (Pieces{"Blue", "Red", "Red"}));
    EXPECT_EQ(s.CellPieces(6), kNone);
    EXPECT_EQ(s.Offer(0), nullptr);
    EXPECT_EQ(s.Cleared(), 0);
}

TEST(ShowcaseScenario, ChainAcrossThreeCells) {
    // 0 <- 3 takes the reds; the uncovered green on 3 then pulls cell 12's green (12 does not
    // touch 0): the landing re-queued cell 3.
    Showcase s(R"({"cells": {"3": ["Green", "Red", "Red"], "12": ["Green"]},
                   "offers": [["Red"], ["Yellow"], ["Yellow"]]})");
    s.Drag(0, 0);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.CellPieces(0), (Pieces{"Red", "Red", "Red"}));
    EXPECT_EQ(s.CellPieces(3), (Pieces{"Green", "Green"}));
    EXPECT_EQ(s.CellPieces(12), kNone);
}

TEST(ShowcaseScenario, ElevenRunClearsOnePointEvery50ms) {
    Showcase s(R"({"cells": {"3": ["Blue", "Red", "Red", "Red", "Red", "Red", "Red"]},
                   "offers": [["Red", "Red", "Red", "Red", "Red"], ["Yellow"], ["Yellow"]]})");
    s.Drag(0, 0);
    // Record the score frame by frame until the board is at rest again.
    std::vector<int> scoreFrames;
    int last = 0;
    for (int f = 0; f < 600 && last < 11; ++f) {
        s.sim().Run(1);
        const int c = s.Cleared();
        if (c > last) {
            ASSERT_EQ(c, last + 1) << "one piece at a time";
            scoreFrames.push_back(s.sim().frame());
            last = c;
        }
    }
    ASSERT_EQ(scoreFrames.size(), 11u);
    for (size_t i = 1; i < scoreFrames.size(); ++i) EXPECT_EQ(scoreFrames[i] - scoreFrames[i - 1], 3) << i;
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.CellPieces(0), kNone);
    EXPECT_EQ(s.CellPieces(3), (Pieces{"Blue"}));
    EXPECT_EQ(s.Cleared(), 11);
    // Quiet after the merge, then again after the clear's re-checks of every cell.
    EXPECT_EQ(s.LogCount("No One To Jump"), 2);
}

TEST(ShowcaseScenario, NoOneToJumpOncePerQuietMoment) {
    Showcase s(R"({"offers": [["Red"], ["Blue"], ["Green"]]})");
    s.Drag(0, 0);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.LogCount("No One To Jump"), 1);
    s.Drag(1, 27);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.LogCount("No One To Jump"), 2);
    EXPECT_EQ(s.CellPieces(0), Pieces{"Red"});
    EXPECT_EQ(s.CellPieces(27), Pieces{"Blue"});
}

TEST(ShowcaseScenario, LastOfferUsedRefillsAllThreeSlots) {
    Showcase s(R"({"offers": [["Red"], ["Blue"], ["Green"]]})");
    const json before = s.Board()["offers"];
    s.Drag(0, 0);
    ASSERT_TRUE(s.Settle());
    s.Drag(1, 27);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.Offer(0), nullptr);
    EXPECT_EQ(s.Offer(1), nullptr);
    EXPECT_EQ(s.Offer(2)["id"], before[2]["id"]);  // no refill while an offer waits
    s.Drag(2, 33);
    ASSERT_TRUE(s.Settle());
    for (int k = 0; k < 3; ++k) {
        const json o = s.Offer(k);
        ASSERT_FALSE(o.is_null()) << k;
        EXPECT_NE(o["id"], before[static_cast<size_t>(k)]["id"]) << k;
        EXPECT_GE(o["pieces"].size(), 2u) << k;
    }
    EXPECT_EQ(s.CellPieces(0), Pieces{"Red"});
    EXPECT_EQ(s.CellPieces(27), Pieces{"Blue"});
    EXPECT_EQ(s.CellPieces(33), Pieces{"Green"});
}

TEST(ShowcaseScenario, ReleaseOverAnOccupiedCellGoesBackToTheSlot) {
    Showcase s(R"({"cells": {"0": ["Blue"]}, "offers": [["Red"], ["Yellow"], ["Yellow"]]})");
    const json before = s.Offer(0);
    s.Drag(0, 0);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.CellPieces(0), Pieces{"Blue"});
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(s.CellPieces(n), kNone) << n;
    EXPECT_EQ(s.Offer(0), before);
}

TEST(ShowcaseScenario, DraggingRefusedWhileTheBoardIsBusy) {
    Showcase s(R"({"cells": {"3": ["Blue", "Red", "Red", "Red", "Red"]},
                   "offers": [["Red"], ["Green"], ["Yellow"]]})");
    for (auto* d : engine::FindObjectsOfType<Morvane::Draggable>())
        d->cannotDragWhileCheckingNeighbours = true;
    const json waiting = s.Offer(1);
    s.Drag(0, 0);
    for (int f = 0; f < 30 && s.Board()["queue"]["pending"] == 0; ++f) s.sim().Run(1);
    ASSERT_GT(s.Board()["queue"]["pending"].get<int>(), 0);
    s.Drag(1, 27, 6);  // while the merge runs
    EXPECT_EQ(s.CellPieces(27), kNone);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.CellPieces(27), kNone);
    EXPECT_EQ(s.Offer(1), waiting);  // back at rest in its slot
    EXPECT_EQ(s.CellPieces(0), (Pieces{"Red", "Red", "Red", "Red", "Red"}));

    s.Drag(1, 27);  // the board is quiet now
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.CellPieces(27), Pieces{"Green"});
}

TEST(ShowcaseScenario, SameRunSameObjectIds) {
    const std::string board =
        R"({"cells": {"3": ["Blue", "Red"]}, "offers": [["Red"], ["Green"], ["Pink"]]})";
    json dumps[2];
    for (json& d : dumps) {
        Showcase s(board, 5);
        s.Drag(0, 0);
        ASSERT_TRUE(s.Settle());
        d = s.Board();
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(dumps[0]["cells"][3]["pieces"], json::array({"Blue"}));
}

}  // namespace

namespace {

// The gallery around the classic board: a focus change in the middle of a chain leaves nothing
// behind, the board finishes in the background, and each stop shows only its own screen UI.
TEST(ShowcaseGallery, AChainFinishesWhileTheCameraGoesToAnotherSetUp) {
    Showcase s(R"({"cells": {"3": ["Green", "Red", "Red"], "12": ["Green"]},
                   "offers": [["Red"], ["Yellow"], ["Yellow"]]})");
    s.Drag(0, 0);
    int frames = 0;
    while (s.Board()["flying"].get<int>() == 0 && frames++ < 300) s.sim().Run(1);
    ASSERT_GT(s.Board()["flying"].get<int>(), 0) << "pieces are in the air when the camera leaves";
    s.sim().Click(app::SimTarget::Path("GalleryBar/Mechanics"));
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.CellPieces(0), (Pieces{"Red", "Red", "Red"}));
    EXPECT_EQ(s.CellPieces(3), (Pieces{"Green", "Green"}));
    EXPECT_EQ(s.CellPieces(12), kNone);
    const json camera = s.sim().DumpSection("camera");
    EXPECT_EQ(camera["template"], "LockingPieces");
    EXPECT_EQ(camera["caption"], "Mechanics");
    EXPECT_EQ(camera["count"], "1/4");
    // Only the focused set-up's canvases are on.
    EXPECT_TRUE(s.sim().FindByPath("Gallery/Mechanics/LockingPieces/HUD")->activeInHierarchy());
    EXPECT_FALSE(s.sim().FindByPath("Gallery/Currency/MoneyCounter/HUD")->activeInHierarchy());
}

TEST(ShowcaseGallery, EverySetUpHasItsStopAndTheKeysStepThroughThem) {
    Showcase s(R"({"cells": {}})");
    std::vector<std::string> seen;
    s.sim().Click(app::SimTarget::Path("GalleryBar/Currency"));
    for (int i = 0; i < 9; ++i) {
        s.sim().Run(150);
        const json camera = s.sim().DumpSection("camera");
        seen.push_back(camera["focused"].get<std::string>());
        s.sim().PressKey(engine::KeyCode::RightArrow);
    }
    // The last stop has no next one: the camera stays.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"MoneyCounter", "BoughtCells", "TemplateLevels", "LockingPieces",
                                        "Pies", "SelectJump", "Deal", "Components", "Tutorial"}));
    s.sim().Run(150);
    EXPECT_EQ(s.sim().DumpSection("camera")["focused"], "Tutorial");
    EXPECT_EQ(s.sim().DumpSection("camera")["caption"], "Tutorial");
}

}  // namespace
