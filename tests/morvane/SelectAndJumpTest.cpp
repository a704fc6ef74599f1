// The tap-to-sort variant: lifting and sinking runs, moves between cells, refusals, the simpler
// Clickable piece, and the dealing and merge buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "morvane/ActiveStackContainersRespawn.h"
#include "morvane/Clickable.h"
#include "morvane/DealStackButton.h"
#include "morvane/GridChildrenAreSelectable.h"
#include "morvane/HideColor.h"
#include "morvane/MergeStackButton.h"
#include "morvane/SelectableAfterPlaced.h"
#include "morvane/StackContainerRandomSpawn.h"

namespace {

using namespace morvane_test;
using Morvane::GridChildrenAreSelectable;
using Morvane::SelectableAfterPlaced;

// A row of cells two units apart, driven by taps; the SphereCaster is taken off each cell at once,
// before a frame runs. Put() gives its pieces SelectableAfterPlaced, which Lifted() counts by,
// while tests that use Stack() or Piece() do not ask for it, so the choice of call matters.
struct TapBoard : Board {
    std::vector<GameObject*> cell;

    explicit TapBoard(int cells = 3) {
        for (int i = 0; i < cells; ++i) {
            GameObject* c = Cell({2.0f * static_cast<float>(i), 0, 0}, "Cell " + std::to_string(i));
            engine::DestroyImmediate(c->GetComponent<Morvane::SphereCaster>());
            c->AddComponent<GridChildrenAreSelectable>();
            cell.push_back(c);
        }
    }
    GridChildrenAreSelectable* Grid(int i) {
        return cell[static_cast<size_t>(i)]->GetComponent<GridChildrenAreSelectable>();
    }
    // Colours run from bottom to top, so the last one given is the top piece.
    void Put(int i, std::initializer_list<Color> colors) {
        for (const Color& c : colors)
            Piece(cell[static_cast<size_t>(i)], c)->AddComponent<SelectableAfterPlaced>();
    }
    // The 0.3 s lets a lift or a sink finish. Tests that need the state in between call
    // HandleTap() themselves and step by hand.
    void Tap(int i) {
        Grid(i)->HandleTap();
        RunFor(0.3f);
    }
    int Lifted() {
        int n = 0;
        for (auto* s : root->GetComponentsInChildren<SelectableAfterPlaced>()) n += s->isLevitating;
        return n;
    }
};

TEST(SelectAndJump, TappingACellTwiceLiftsThenLowersItsTopRun) {
    TapBoard b;
    b.Put(0, {kBlue, kRed, kRed});
    const Vector3 before = b.cell[0]->transform().GetChild(2)->position();
    b.Tap(0);
    EXPECT_EQ(b.Lifted(), 2);
    EXPECT_TRUE(b.Grid(0)->IsLevitating());
    EXPECT_NEAR(b.cell[0]->transform().GetChild(2)->position().y, before.y + 1.0f, 1e-4f);
    b.Tap(0);
    EXPECT_EQ(b.Lifted(), 0);
    EXPECT_TRUE(b.cell[0]->transform().GetChild(2)->position() == before);
}

TEST(SelectAndJump, MoveOntoAnEmptyCellLandsInSlotsOneTwoThreeTopFirst) {
    TapBoard b;
    b.Put(0, {kBlue, kRed, kRed, kRed});
    b.Tap(0);
    // Looked up before the move, because the piece changes its parent and child index as soon as
    // the target is tapped.
    GameObject* top = &b.cell[0]->transform().GetChild(3)->gameObject();
    b.Grid(2)->HandleTap();
    // Top piece first: it is the target's child 0 at once.
    ASSERT_GE(Board::Count(b.cell[2]), 1);
    EXPECT_EQ(&b.cell[2]->transform().GetChild(0)->gameObject(), top);
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(Board::Colors(b.cell[0]), (std::vector<Color>{kBlue}));
    ASSERT_EQ(Board::Count(b.cell[2]), 3);
    // GetPos counts from 1 while child indices count from 0, so child k belongs at GetPos(k + 1).
    // Taking the top piece first also reverses the run's order.
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(b.cell[2]->transform().GetChild(k)->position() == b.Grid(2)->GetPos(k + 1)) << k;
    EXPECT_EQ(b.Lifted(), 0);
}

TEST(SelectAndJump, RefusedMoveSinksTheRunOrLiftsTheTappedCell) {
    // In both modes red is refused on green and cell 0's run comes down. The setting decides
    // whether cell 1 then lifts its own top run, which the last check compares directly.
    for (bool selectOther : {false, true}) {
        TapBoard b;
        b.root->GetComponent<Morvane::ShowcaseParent>()->ifFailedThenSelectOtherStack = selectOther;
        b.Step(2);  // cells copy the root's setting at start
        b.Put(0, {kBlue, kRed});
        b.Put(1, {kGreen});
        b.Tap(0);
        b.Tap(1);
        EXPECT_EQ(Board::Colors(b.cell[0]), (std::vector<Color>{kBlue, kRed})) << selectOther;
        EXPECT_EQ(Board::Colors(b.cell[1]), (std::vector<Color>{kGreen})) << selectOther;
        EXPECT_FALSE(b.Grid(0)->IsLevitating()) << selectOther;
        EXPECT_EQ(b.Grid(1)->IsLevitating(), selectOther);
    }
}

TEST(SelectAndJump, AMoveDuringTheSinkTakesThePiecesForGood) {
    // The second tap starts the run sinking; a tap on another cell before it has landed sends it
    // there: the sink must not finish afterwards and pull the pieces back over the old cell.
    TapBoard b;
    b.Put(0, {kBlue, kRed});
    b.Tap(0);
    b.Grid(0)->HandleTap();
    b.Step(1);
    b.Grid(2)->HandleTap();
    ASSERT_TRUE(b.Settle());
    // Gives a sink that was not stopped time to drag the piece back; without this wait the
    // position could be checked too early.
    b.RunFor(0.5f);
    ASSERT_EQ(Board::Count(b.cell[2]), 1);
    EXPECT_TRUE(b.cell[2]->transform().GetChild(0)->position() == b.Grid(2)->GetPos(1));
    EXPECT_EQ(b.Lifted(), 0);
}

TEST(SelectAndJump, OnlyOneAtOnceLiftsAndMovesOnlyTheTopPiece) {
    TapBoard b;
    // Set on the source cell alone. Of the three reds on top one lifts, so after the move two stay
    // behind and one arrives.
    b.Grid(0)->onlyOneCanBeSelectedAtOnce = true;
    b.Put(0, {kBlue, kRed, kRed, kRed});
    b.Tap(0);
    EXPECT_EQ(b.Lifted(), 1);
    b.Grid(1)->HandleTap();
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(Board::Colors(b.cell[0]), (std::vector<Color>{kBlue, kRed, kRed}));
    EXPECT_EQ(Board::Colors(b.cell[1]), (std::vector<Color>{kRed}));
}

TEST(SelectAndJump, AHiddenSecondPieceIsRevealedAndStays) {
    TapBoard b;
    b.Put(0, {kBlue, kRed, kRed});
    // This red lies directly below the top red and would belong to the run if it showed its
    // colour. Hidden, it ends the run: one piece moves, and the one uncovered by it shows its
    // colour and stays.
    GameObject* second = &b.cell[0]->transform().GetChild(1)->gameObject();
    auto* hide = second->AddComponent<Morvane::HideColor>();
    hide->isHidingColor = true;
    b.Step(2);
    b.Tap(0);
    b.Grid(1)->HandleTap();
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(Board::Colors(b.cell[1]), (std::vector<Color>{kRed}));
    EXPECT_EQ(Board::Count(b.cell[0]), 2);
    EXPECT_FALSE(hide->isHidingColor);
}

TEST(SelectAndJump, AFullTargetSendsTheRestBack) {
    TapBoard b;
    // One place of two is taken, so the target has room for one of the three reds. The other two
    // return, 3 - 1 = 2, and the log line is expected once for each of them.
    b.cell[1]->GetComponent<Morvane::CheckNeighbours>()->maxCountOfStackChildren = 2;
    b.Put(0, {kRed, kRed, kRed});
    b.Put(1, {kRed});
    b.Tap(0);
    b.Grid(1)->HandleTap();
    ASSERT_TRUE(b.Settle());
    b.RunFor(0.5f);
    EXPECT_EQ(Board::Count(b.cell[1]), 2);
    EXPECT_EQ(Board::Count(b.cell[0]), 2);
    EXPECT_EQ(b.Lifted(), 0);
    EXPECT_EQ(Board::CountLog("DOES NOT HAVE EMPTY SLOTS"), 2);
}

TEST(SelectAndJump, PiecesOffTheirSlotsGlideBack) {
    TapBoard b;
    b.Put(0, {kBlue, kRed, kGreen});
    b.cell[0]->transform().GetChild(1)->SetPosition({0.4f, 0.5f, 0});
    // The method is called through a string, so the compiler does not notice when it is renamed.
    ASSERT_TRUE(b.cell[0]->GetComponent<Morvane::CheckNeighbours>()->CallMethod(
        "CheckIfChildrenAreAtCorrectPosition"));
    ASSERT_TRUE(b.Settle());
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(b.cell[0]->transform().GetChild(k)->position() == b.Grid(0)->GetPos(k + 1)) << k;
}

// --- Clickable --------------------------------------------------------------------------------

TEST(ClickablePiece, FindsAnotherCellNeverItsOwn) {
    struct Case {
        const char* name;
        bool otherRed;     // another cell tops red
        bool emptyCell;    // an empty cell exists
        bool onTop;        // the clicked piece is its stack's top
        int expectedCell;  // where the piece ends, -1 = it stays and the failure fires
    };
    // The first row has an empty cell as well, so a match is preferred to it. In the second the
    // clicked piece's own cell is the one with a red top, which must not count. In the last, cells
    // 1 and 2 could both take the piece, and it fails because another lies on it.
    const std::vector<Case> cases = {
        {"matching cell", true, true, true, 1},
        {"only its own cell matches", false, false, true, -1},
        {"falls back to an empty cell", false, true, true, 2},
        {"not on top", true, true, false, -1},
    };
    for (const Case& c : cases) {
        TapBoard b(3);
        b.Stack(b.cell[0], {kBlue, kRed});
        if (!c.onTop) b.Piece(b.cell[0], kBlue);
        if (c.otherRed)
            b.Stack(b.cell[1], {kRed});
        else
            b.Stack(b.cell[1], {kGreen});
        if (!c.emptyCell) b.Stack(b.cell[2], {kYellow});
        GameObject* piece = &b.cell[0]->transform().GetChild(1)->gameObject();
        auto* click = piece->AddComponent<Morvane::Clickable>();
        int started = 0, failed = 0;
        click->OnStartedToJump.AddListener([&] { ++started; });
        click->OnFailedMatch.AddListener([&] { ++failed; });
        click->OnPointerUp(engine::PointerEventData{});
        ASSERT_TRUE(b.Settle()) << c.name;
        const GameObject* expected =
            c.expectedCell < 0 ? b.cell[0] : b.cell[static_cast<size_t>(c.expectedCell)];
        EXPECT_EQ(&piece->transform().parent()->gameObject(), expected) << c.name;
        EXPECT_EQ(started, c.expectedCell < 0 ? 0 : 1) << c.name;
        EXPECT_EQ(failed, c.expectedCell < 0 ? 1 : 0) << c.name;
    }
}

// --- dealing and merging ------------------------------------------------------------------------

struct DealBoard : TapBoard {
    Morvane::DealStackButton* button = nullptr;
    std::vector<Morvane::StackContainerRandomSpawn*> stacks;

    // The dealing button is made after the cells and containers, so these exist when it starts in
    // the two frames at the end. The respawn component is disabled before the first frame.
    DealBoard(int cells, int containers) : TapBoard(cells) {
        GameObject* offers = engine.CreateGameObject("Offers", &root->transform());
        offers->AddComponent<Morvane::ActiveStackContainersRespawn>()->SetEnabled(false);
        for (int k = 0; k < containers; ++k) {
            GameObject* c = engine.CreateGameObject("Stack", &offers->transform());
            auto* s = c->AddComponent<Morvane::StackContainerRandomSpawn>();
            stacks.push_back(s);
        }
        button =
            engine.CreateGameObject("Deal", &root->transform())->AddComponent<Morvane::DealStackButton>();
        Step(2);
    }
    // Adds no SelectableAfterPlaced, unlike Put(); the first dealing test finds that component on
    // six pieces, 4 + 2, so dealing has to supply it.
    void Offer(int k, std::initializer_list<Color> colors) {
        for (const Color& c : colors) Piece(&stacks[static_cast<size_t>(k)]->gameObject(), c);
    }
};

TEST(DealButton, DealsStackIOntoCellITopPieceFirstAndEnds) {
    DealBoard b(2, 2);
    b.Offer(0, {kBlue, kRed, kGreen, kYellow});
    b.Offer(1, {kRed, kRed});
    // The expected time is 0.5 + (0.2 + 0.1) + (0.1 + 0.1) = 1.0 s. The loop gives up after 5 s,
    // so a deal that does not end fails the test instead of hanging it.
    const float start = engine::Time::time();
    b.button->TryToDeal();
    EXPECT_TRUE(b.button->IsDealingCards());
    while (b.button->IsDealingCards() && engine::Time::time() < start + 5) b.Step();
    // 0.5 s, then per stack 0.05 s a piece and 0.1 s.
    EXPECT_NEAR(engine::Time::time() - start, 0.5f + (4 * 0.05f + 0.1f) + (2 * 0.05f + 0.1f), 0.05f);
    ASSERT_TRUE(b.Settle());
    // The top piece goes first and so ends up at the bottom: blue, red, green, yellow arrives as
    // yellow, green, red, blue.
    EXPECT_EQ(Board::Colors(b.cell[0]), (std::vector<Color>{kYellow, kGreen, kRed, kBlue}));
    EXPECT_EQ(Board::Colors(b.cell[1]), (std::vector<Color>{kRed, kRed}));
    for (const auto* s : b.root->GetComponentsInChildren<SelectableAfterPlaced>()) EXPECT_TRUE(s->canSelect);
    EXPECT_EQ(b.root->GetComponentsInChildren<SelectableAfterPlaced>().size(), 6u);
    EXPECT_EQ(Board::CountLog("DEAL_Returning 0 Stack."), 1);
}

TEST(DealButton, MoreCellsThanStacksStillEndsAndClearsTheFlag) {
    DealBoard b(3, 1);
    b.Offer(0, {kBlue});
    // One stack for three cells: the deal takes about 0.5 + 0.05 + 0.1 = 0.65 s, well inside the 2
    // s, and the flag has to drop although cells are left over.
    b.button->TryToDeal();
    b.RunFor(2.0f);
    EXPECT_FALSE(b.button->IsDealingCards());
    EXPECT_EQ(Board::Count(b.cell[0]), 1);
    EXPECT_EQ(Board::Count(b.cell[1]), 0);
    EXPECT_EQ(Board::CountLog("DEAL_Finished Dealing Cards."), 1);
}

TEST(DealButton, ACellThatFillsUpKeepsWhatItGotAndTheStackIsMadeAnew) {
    DealBoard b(1, 1);
    b.cell[0]->GetComponent<Morvane::CheckNeighbours>()->maxCountOfStackChildren = 2;
    b.Offer(0, {kBlue, kRed, kGreen, kYellow});
    b.button->TryToDeal();
    b.RunFor(2.0f);
    EXPECT_FALSE(b.button->IsDealingCards());
    // The top two arrived; the rest went with the old stack when it was made anew.
    EXPECT_EQ(Board::Colors(b.cell[0]), (std::vector<Color>{kYellow, kGreen}));
    EXPECT_EQ(Board::Count(&b.stacks[0]->gameObject()), 0);
}

TEST(DealButton, NothingWhileARunIsLifted) {
    DealBoard b(2, 2);
    b.Offer(0, {kBlue});
    b.Put(1, {kRed});
    b.Tap(1);
    b.button->TryToDeal();
    EXPECT_FALSE(b.button->IsDealingCards());
    // The log line shows that the request was received, so the flag is false because of the lifted
    // run and not because nothing was asked.
    EXPECT_EQ(Board::CountLog("Trying to Deal.."), 1);
}

TEST(MergeButton, ClearsEveryCompleteRunAlsoWhereCellsDoNotClear) {
    for (bool withDealButton : {false, true}) {
        TapBoard b;
        if (withDealButton)
            b.engine.CreateGameObject("Deal", &b.root->transform())->AddComponent<Morvane::DealStackButton>();
        for (GameObject* c : b.cell) {
            auto* check = c->GetComponent<Morvane::CheckNeighbours>();
            // With clearing switched off on the cells, what disappears is the merge button's work.
            // The three reds in cell 0 reach the threshold of 3 and go, leaving the blue; the two
            // in cell 1 stay, so runs are counted per cell and not across the five reds.
            check->canMatchStackOnThisGrid = false;
            check->countOfStacksNeededToMatch = 3;
        }
        b.Stack(b.cell[0], {kBlue, kRed, kRed, kRed});
        b.Stack(b.cell[1], {kRed, kRed});
        auto* merge = b.root->AddComponent<Morvane::MergeStackButton>();
        b.Step(2);
        merge->MergeStack();
        b.RunFor(1.0f);
        EXPECT_EQ(Board::Colors(b.cell[0]), (std::vector<Color>{kBlue})) << withDealButton;
        EXPECT_EQ(Board::Count(b.cell[1]), 2) << withDealButton;
    }
}

}  // namespace
