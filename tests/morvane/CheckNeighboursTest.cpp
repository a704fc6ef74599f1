#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/SphereCaster.h"

namespace morvane_test {
namespace {

using Morvane::CheckNeighbours;

CheckNeighbours* Checker(GameObject* cell) {
    return cell->GetComponent<CheckNeighbours>();
}

// Two cells side by side; the first one asks for a check, as after a drop.
struct TransferCase {
    const char* name;
    std::vector<Color> checking, neighbour;
    std::vector<Color> checkingAfter, neighbourAfter;
};

class Transfers : public ::testing::TestWithParam<TransferCase> {};

TEST_P(Transfers, SettleAsTheGivingRuleSays) {
    const TransferCase& c = GetParam();
    Board b;
    GameObject* a = b.Cell(Vector3(0, 0, 0));
    GameObject* n = b.Cell(Vector3(1, 0, 0));
    for (const Color& col : c.checking) b.Piece(a, col);
    for (const Color& col : c.neighbour) b.Piece(n, col);
    b.Step();
    Checker(a)->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(Board::Colors(a), c.checkingAfter);
    EXPECT_EQ(Board::Colors(n), c.neighbourAfter);
}

const Color kRedish{kRed.r + 0.04f, kRed.g - 0.04f, kRed.b + 0.045f, 0.5f};

INSTANTIATE_TEST_SUITE_P(
    StackMode, Transfers,
    ::testing::Values(
        // One colour next to a stack topped with it: the neighbour gives its whole top run.
        TransferCase{"NeighbourGivesItsTopRun", {kRed}, {kBlue, kRed, kRed}, {kRed, kRed, kRed}, {kBlue}},
        // Two colours next to its top colour: the checking cell gives.
        TransferCase{"TwoColouredCellGives", {kBlue, kRed, kRed}, {kRed}, {kBlue}, {kRed, kRed, kRed}},
        // Two one-coloured stacks of one colour: everything goes to the checking cell.
        TransferCase{
            "SameColourAllToChecker", {kRed, kRed}, {kRed, kRed, kRed}, {kRed, kRed, kRed, kRed, kRed}, {}},
        // Within 0.05 in r, g and b (alpha ignored) counts for moving.
        TransferCase{"SimilarColoursMerge", {kRed}, {kGreen, kRedish}, {kRed, kRedish}, {kGreen}},
        TransferCase{"DifferentTopsStay", {kRed}, {kBlue}, {kRed}, {kBlue}},
        // An empty cell receives nothing.
        TransferCase{"EmptyCheckerReceivesNothing", {}, {kRed}, {}, {kRed}},
        // ... and a neighbour without pieces never gives.
        TransferCase{"EmptyNeighbourGivesNothing", {kRed}, {}, {kRed}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckNeighbours, PiecesLeaveOneEvery50msAndThePassGoesOnAfterHalfASecond) {
    Board b;
    GameObject* a = b.Cell(Vector3(0, 0, 0));
    GameObject* n = b.Cell(Vector3(1, 0, 0));
    b.Stack(a, {kRed});
    b.Stack(n, {kGreen, kRed, kRed, kRed});
    b.Step();
    Checker(a)->StartCheckNeighbourColorsCoroutine(0, false);

    std::vector<float> departures;
    float passEnd = -1;
    int count = Board::Count(a);
    const float t0 = engine::Time::time();
    for (int f = 0; f < 90; ++f) {
        b.Step();
        if (Board::Count(a) > count) departures.push_back(engine::Time::time() - t0);
        count = Board::Count(a);
        if (passEnd < 0 && b.queue->currentlyChecking.get() != Checker(a) && !departures.empty())
            passEnd = engine::Time::time() - t0;
    }
    ASSERT_EQ(departures.size(), 3u);
    // Requested now, turn next frame, pass starts the frame after.
    const float first = departures[0];
    EXPECT_NEAR(departures[1] - first, 0.05f, Board::kDt + 1e-3f);
    EXPECT_NEAR(departures[2] - first, 0.10f, Board::kDt + 1e-3f);
    EXPECT_NEAR(passEnd - first, 0.65f, 2 * Board::kDt + 1e-3f);
    EXPECT_EQ(Board::Colors(n), std::vector<Color>{kGreen});
}

TEST(CheckNeighbours, NeighboursAreServedInQueryOrderEachSeeingThePreviousResult) {
    Board b;
    GameObject* left = b.Cell(Vector3(0, 0, 0));
    GameObject* centre = b.Cell(Vector3(1, 0, 0));
    GameObject* right = b.Cell(Vector3(2, 0, 0));
    b.Stack(left, {kBlue, kRed});
    b.Stack(centre, {kRed});
    b.Stack(right, {kGreen, kRed});
    b.Step();
    GameObject* fromLeft = &left->transform().GetChild(1)->gameObject();
    Checker(centre)->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(Board::Colors(centre), (std::vector<Color>{kRed, kRed, kRed}));
    EXPECT_EQ(&centre->transform().GetChild(1)->gameObject(), fromLeft);
    EXPECT_EQ(Board::Colors(left), std::vector<Color>{kBlue});
    EXPECT_EQ(Board::Colors(right), std::vector<Color>{kGreen});
}

TEST(CheckNeighbours, PiecesLandInTheSlotOfTheirIndex) {
    Board b;
    GameObject* a = b.Cell(Vector3(0, 0, 0));
    GameObject* n = b.Cell(Vector3(1, 0, 0));
    b.Stack(a, {kRed, kRed});
    b.Stack(n, {kBlue, kRed});
    b.Step();
    Checker(a)->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(b.Settle());
    ASSERT_EQ(Board::Count(a), 3);
    const Vector3 base = a->transform().GetChild(0)->position();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a->transform().GetChild(i)->position(),
                  base + Vector3::up * Board::kSpacing * static_cast<float>(i))
            << i;
}

// A receiver that is full takes nothing; the transfer must still end so the queue moves on.
TEST(CheckNeighbours, FullReceiverEndsTheTransferAndTheQueueMovesOn) {
    Board b;
    GameObject* a = b.Cell(Vector3(0, 0, 0));
    GameObject* n = b.Cell(Vector3(1, 0, 0));
    Checker(a)->maxCountOfStackChildren = 2;
    b.Stack(a, {kRed, kRed});
    b.Stack(n, {kGreen, kRed});
    b.Step();
    Checker(a)->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(b.Settle(5));
    EXPECT_TRUE(b.queue->IsIdle());
    EXPECT_EQ(Board::Colors(a), (std::vector<Color>{kRed, kRed}));
    EXPECT_EQ(Board::Colors(n), (std::vector<Color>{kGreen, kRed}));
    EXPECT_EQ(Board::CountLog("No One To Jump"), 1);
}

// An empty cell only receives a (near-)white piece; that piece is its cell's only child, so it
// must land on the cell's first slot, not stay over the cell it left.
TEST(CheckNeighbours, PieceMovingOntoAnEmptyCellLandsOnIt) {
    Board b;
    GameObject* a = b.Cell(Vector3(0, 0, 0));
    GameObject* n = b.Cell(Vector3(1, 0, 0));
    b.Stack(n, {Color(0.98f, 0.98f, 0.97f, 1)});
    b.Step();
    GameObject* piece = &n->transform().GetChild(0)->gameObject();
    auto* flight = piece->GetComponent<Morvane::ParabolicJump>();
    Checker(a)->StartCheckNeighbourColorsCoroutine(0, false);
    int frames = 0;
    while (frames++ < 120 && (piece->transform().parent() != &a->transform() || flight->IsJumping()))
        b.Step();
    ASSERT_EQ(piece->transform().parent(), &a->transform());
    EXPECT_EQ(piece->transform().position(), Vector3(0, Board::kSpacing, 0));
}

// A blocked cell's marker is no piece: whatever its material reads as (white without one, like
// an empty cell), it neither leaves its cell nor takes pieces from a neighbour.
TEST(CheckNeighbours, BlockedCellMarkerTakesNoPartInTransfers) {
    struct Case {
        const char* name;
        bool renderer;
        bool coloured;
        std::vector<Color> neighbour;
    };
    const Color nearWhite(0.98f, 0.98f, 0.97f, 1);
    for (const Case& c : {Case{"no renderer, empty neighbour", false, false, {}},
                          Case{"no material, empty neighbour", true, false, {}},
                          Case{"no material, white piece beside", true, false, {nearWhite}},
                          Case{"red marker, red pieces beside", true, true, {kBlue, kRed, kRed}}}) {
        SCOPED_TRACE(c.name);
        Board b;
        GameObject* blocked = b.Cell(Vector3(0, 0, 0));
        GameObject* n = b.Cell(Vector3(1, 0, 0));
        blocked->AddComponent<Morvane::OccupiedGrid>();
        GameObject* marker = b.engine.CreateGameObject("Occupied Marker", &blocked->transform());
        marker->transform().SetPosition(Vector3(0, 0.05f, 0));
        if (c.renderer) {
            auto* r = marker->AddComponent<engine::MeshRenderer>();
            if (c.coloured) r->SetSharedMaterial(engine::Material::Lit("Marker", kRed));
        }
        b.Stack(n, c.neighbour);
        b.Step();
        Checker(blocked)->StartCheckNeighbourColorsCoroutine(0, false);
        Checker(n)->StartCheckNeighbourColorsCoroutine(0, false);
        ASSERT_TRUE(b.Settle());
        ASSERT_EQ(Board::Count(blocked), 1);
        EXPECT_EQ(blocked->transform().GetChild(0), &marker->transform());
        EXPECT_EQ(marker->transform().position(), Vector3(0, 0.05f, 0));
        EXPECT_EQ(Board::Count(n), static_cast<int>(c.neighbour.size()));
    }
}

TEST(CheckNeighbours, GetNextPosition) {
    struct Case {
        int pieces;
        int leave;
        Vector3 expected;
    };
    const float d = Board::kSpacing;
    for (const Case& c : {Case{0, 0, {2, 0, 0}}, Case{0, 2, {2, 2 * d, 0}}, Case{1, 0, {2, d, 0}},
                          Case{3, 0, {2, 3 * d, 0}}, Case{3, 1, {2, 4 * d, 0}}}) {
        Board b;
        GameObject* cell = b.Cell(Vector3(2, 0, 0));
        b.Stack(cell, c.pieces, kRed);  // child 0 one spacing above the cell, as a dropped stack
        Checker(cell)->leaveEmptyStack = c.leave;
        EXPECT_EQ(Checker(cell)->GetNextPosition(), c.expected) << c.pieces << "/" << c.leave;
    }
}

TEST(CheckNeighbours, SecondFromTopColour) {
    struct Case {
        std::vector<Color> stack;
        Color expected;
    };
    for (const Case& c :
         {Case{{}, Color::white}, Case{{kRed}, Color::white}, Case{{kRed, kRed}, Color::white},
          Case{{kBlue, kRed}, kBlue}, Case{{kGreen, kBlue, kRed, kRed}, kBlue}}) {
        Board b;
        GameObject* cell = b.Cell(Vector3(0, 0, 0));
        for (const Color& col : c.stack) b.Piece(cell, col);
        EXPECT_EQ(Checker(cell)->GetSecondFromTopChildColor(&cell->transform()), c.expected)
            << c.stack.size();
    }
    // The test on the count is on the checking cell, whatever holder is passed.
    Board b;
    GameObject* one = b.Cell(Vector3(0, 0, 0));
    GameObject* two = b.Cell(Vector3(5, 0, 0));
    b.Stack(one, {kRed});
    b.Stack(two, {kBlue, kRed});
    EXPECT_EQ(Checker(one)->GetSecondFromTopChildColor(&two->transform()), Color::white);
    EXPECT_EQ(Checker(two)->GetSecondFromTopChildColor(&two->transform()), kBlue);
}

TEST(CheckNeighbours, TopColourIsWhiteWithoutPiecesOrRenderer) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    EXPECT_EQ(CheckNeighbours::GetTopChildColor(&cell->transform()), Color::white);
    b.engine.CreateGameObject("Bare", &cell->transform());
    EXPECT_EQ(CheckNeighbours::GetTopChildColor(&cell->transform()), Color::white);
    b.Piece(cell, kBlue);
    EXPECT_EQ(CheckNeighbours::GetTopChildColor(&cell->transform()), kBlue);
    // A top piece whose renderer has no material shows no colour, and nothing below it counts.
    b.engine.CreateGameObject("Plain", &cell->transform())->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(CheckNeighbours::GetTopChildColor(&cell->transform()), Color::white);
    EXPECT_EQ(Checker(cell)->GetSecondFromTopChildColor(&cell->transform()), Color::white);
}

TEST(CheckNeighbours, CanGetMoreStackBelowCapacity) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    Checker(cell)->maxCountOfStackChildren = 2;
    EXPECT_TRUE(Checker(cell)->CanGetMoreStack());
    b.Stack(cell, 1, kRed);
    EXPECT_TRUE(Checker(cell)->CanGetMoreStack());
    b.Stack(cell, 1, kRed);
    EXPECT_FALSE(Checker(cell)->CanGetMoreStack());
}

}  // namespace
}  // namespace morvane_test

namespace morvane_test {
namespace {

// A cell copied from a template answers its own clear, with its own helpers: the wired response
// and the references to the cell's parts point at the copy, not at the template.
TEST(CheckNeighbours, CopyOfATemplateCellKeepsItsWiringInsideTheCopy) {
    engine::Engine e;
    e.templates().Add("Cell", [&e](GameObject& root) {
        root.AddComponent<engine::BoxCollider>();
        auto* caster = e.CreateGameObject("Caster", &root.transform())->AddComponent<Morvane::SphereCaster>();
        auto* cn = root.AddComponent<CheckNeighbours>();
        cn->sphereCaster = caster;
        cn->OnRemovedMatchingStackElements.AddPersistentListener(cn, "DisableThis");
    });
    const GameObject& tmpl = *engine::Resources::Load("Cell");
    GameObject* copy = engine::Instantiate(tmpl);
    CheckNeighbours* cn = Checker(copy);
    EXPECT_EQ(cn->sphereCaster.get(), copy->GetComponentInChildren<Morvane::SphereCaster>());

    cn->OnRemovedMatchingStackElements.Invoke();
    EXPECT_FALSE(cn->enabled());
    EXPECT_FALSE(copy->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(tmpl.GetComponent<CheckNeighbours>()->enabled());
}

}  // namespace
}  // namespace morvane_test
