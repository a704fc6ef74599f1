// The pie-slice mechanic: slice transfers between neighbouring pies, the pie clearing test and
// removal, keeping slices side by side, and making new pies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "morvane/CollectedPiecesCounter.h"
#include "morvane/ScaleDownAndDestroy.h"
#include "morvane/Slice.h"
#include "morvane/SlicesOrderNextToEachOther.h"
#include "morvane/StackContainerRandomSpawnSlices.h"

namespace {

using namespace morvane_test;
using engine::Transform;

constexpr int kSlots = 6;

// A six-slot pie as a template makes it: slot i turned by 60 * (i + 1) degrees, its slice shifted
// outwards along the slot's x.
GameObject* MakePie(engine::Engine& e, Transform* parent) {
    GameObject* holder = e.CreateGameObject("Holder", parent);
    holder->AddComponent<Morvane::SlicesOrderNextToEachOther>();
    for (int i = 0; i < kSlots; ++i) {
        GameObject* slot = e.CreateGameObject("Slot " + std::to_string(i), &holder->transform());
        // Slot 0 stands at 60 degrees and slot 5 at 360, so six slots close the circle and the
        // last lies next to slot 0. The angle and kSlots have to change together, and the
        // reordering test expects these same angles.
        slot->transform().Rotate(Vector3::up, 60.0f * static_cast<float>(i + 1), engine::Space::Self);
        GameObject* slice = e.CreateGameObject("Slice", &slot->transform());
        slice->transform().SetLocalPosition({-0.06f, 0, 0});
        slice->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Material::Lit("Slice", Color::white));
        slice->AddComponent<Morvane::ColorManager>();
        slice->AddComponent<Morvane::Slice>();
    }
    return holder;
}

// Lights the slots given (colour per slot, white = dark).
void Fill(GameObject* holder, const std::vector<Color>& perSlot) {
    // A slot is lit when its object is active, not by its slice's colour: a dark slot keeps the
    // colour it last had. Readers have to test activity first, as Slots() does.
    Transform& h = holder->transform();
    for (int i = 0; i < h.childCount(); ++i) {
        GameObject& slot = h.GetChild(i)->gameObject();
        // A list shorter than the pie is filled up with white, so {} darkens all six slots and
        // leaves a pie that is present but shows nothing.
        const Color c = i < static_cast<int>(perSlot.size()) ? perSlot[static_cast<size_t>(i)] : Color::white;
        slot.SetActive(c != Color::white);
        if (c != Color::white)
            slot.transform().GetChild(0)->gameObject().GetComponent<Morvane::ColorManager>()->ChangeColor(c);
    }
}

const Color W = Color::white;

// Two cells one unit apart, nested as cell, "Pie", holder, slot, slice. Slots() walks that same
// path by child index, so another object placed first would be read instead. Colours and cell
// settings are in place before the constructor steps the board.
struct PieBoard : Board {
    // Two neighbouring pie cells.
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* pieA = nullptr;
    GameObject* pieB = nullptr;

    PieBoard(const std::vector<Color>& slotsA, const std::vector<Color>& slotsB, int capacity = kSlots) {
        a = Cell({0, 0, 0}, "A");
        b = Cell({1, 0, 0}, "B");
        for (GameObject* c : {a, b}) {
            auto* check = c->GetComponent<Morvane::CheckNeighbours>();
            check->isCheckingForSlices = true;
            check->countOfStacksNeededToMatch = kSlots;
            check->maxCountOfStackChildren = capacity;
        }
        pieA = MakePie(engine, &engine.CreateGameObject("Pie", &a->transform())->transform());
        pieB = MakePie(engine, &engine.CreateGameObject("Pie", &b->transform())->transform());
        Fill(pieA, slotsA);
        Fill(pieB, slotsB);
        Step(10);  // past the pies' 0.1 s start
    }

    // Gives one colour per slot in sibling order, with W for a dark one, or an empty list when the
    // cell has no pie left. Lit() finds no red in either case, so tests about removal count the
    // cell's children instead.
    static std::vector<Color> Slots(const GameObject* cell) {
        std::vector<Color> out;
        const Transform& t = cell->transform();
        if (t.childCount() == 0 || t.GetChild(0)->childCount() == 0) return out;
        for (const Transform* slot : t.GetChild(0)->GetChild(0)->children()) {
            const auto* cm = slot->gameObject().activeInHierarchy()
                                 ? slot->gameObject().GetComponentInChildren<Morvane::ColorManager>()
                                 : nullptr;
            out.push_back(cm ? cm->GetColor() : W);
        }
        return out;
    }
    int Lit(const GameObject* cell, Color c) const {
        int n = 0;
        for (const Color& s : Slots(cell)) n += s == c;
        return n;
    }
};

TEST(PieSlices, TransfersTheSharedColourOneSliceEvery50ms) {
    // A shows one colour, so B gives: both of B's reds glide over, B's blue stays.
    PieBoard p({W, W, W, kRed, kRed, kRed}, {W, W, W, W, kBlue, kRed});
    // A holds three reds and B one, so A ends at 3 + 1 = 4 and B at 0, with the blue left where it
    // was.
    p.a->GetComponent<Morvane::CheckNeighbours>()->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(p.Settle());
    EXPECT_EQ(p.Lit(p.a, kRed), 4);
    EXPECT_EQ(p.Lit(p.b, kRed), 0);
    EXPECT_EQ(p.Lit(p.b, kBlue), 1);
    EXPECT_GE(Board::CountLog("Checking Matching Colors: P2-"), 1);
    EXPECT_GE(Board::CountLog("Re-Checking parent neighbours: P1-"), 1);
}

TEST(PieSlices, FullPieOfOneColourClearsEverySlot) {
    // Four reds in A and two in B make just the six needed, so the clear has to wait until both of
    // B's have arrived. B then has nothing lit, and its pie goes as well.
    PieBoard p({W, W, kRed, kRed, kRed, kRed}, {W, W, W, W, kRed, kRed});
    bool raised = false;
    p.a->GetComponent<Morvane::CheckNeighbours>()->OnRemovedMatchingStackElements.AddListener(
        [&] { raised = true; });
    p.a->GetComponent<Morvane::CheckNeighbours>()->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(p.Settle());
    p.RunFor(1.0f);
    EXPECT_EQ(Board::Count(p.a), 0) << "the cleared pie is gone";
    EXPECT_EQ(Board::Count(p.b), 0) << "the emptied giver vanished";
    EXPECT_EQ(p.a->GetComponent<Morvane::CheckNeighbours>()->ClearedSlices(), kSlots);
    EXPECT_TRUE(raised);
}

TEST(PieSlices, AClearCountsEverySlotDarkOnesIncluded) {
    // Four lit and two dark slots: with the threshold lowered to 4 the pie clears, and the counter
    // has to grow by 6, not 4.
    PieBoard p({W, W, kRed, kRed, kRed, kRed}, {});
    auto* counter = p.engine.CreateGameObject("Collected", &p.root->transform())
                        ->AddComponent<Morvane::CollectedPiecesCounter>();
    p.Step(2);
    const int before = counter->GetCurrentMoneyCount();
    auto* check = p.a->GetComponent<Morvane::CheckNeighbours>();
    check->countOfStacksNeededToMatch = 4;
    check->StartCheckMatchingSlicesInStack(false);
    p.RunFor(1.0f);
    EXPECT_EQ(counter->GetCurrentMoneyCount() - before, kSlots);
    EXPECT_EQ(Board::Count(p.a), 0);
}

TEST(PieSlices, ClearingTestCases) {
    struct Case {
        const char* name;
        std::vector<Color> slots;
        int needed;
        bool clears;
    };
    // A pie clears when its lit slices share one colour and reach the needed number. The second
    // row has 5 of 6, the third has 6 slices but a blue among them, and the last clears with 4 lit
    // and two dark slots.
    const std::vector<Case> cases = {
        {"full, one colour", {kRed, kRed, kRed, kRed, kRed, kRed}, 6, true},
        {"one colour, too few", {W, kRed, kRed, kRed, kRed, kRed}, 6, false},
        {"full, two colours", {kBlue, kRed, kRed, kRed, kRed, kRed}, 6, false},
        {"one colour, lower threshold", {W, W, kRed, kRed, kRed, kRed}, 4, true},
    };
    for (const Case& c : cases) {
        PieBoard p(c.slots, {});
        auto* check = p.a->GetComponent<Morvane::CheckNeighbours>();
        check->countOfStacksNeededToMatch = c.needed;
        check->StartCheckMatchingSlicesInStack(false);
        p.RunFor(1.0f);
        EXPECT_EQ(check->ClearedSlices() > 0, c.clears) << c.name;
        EXPECT_EQ(Board::Count(p.a) == 0, c.clears) << c.name;
    }
}

TEST(PieSlices, ASliceStillGlidingHoldsTheClear) {
    PieBoard p({kRed, kRed, kRed, kRed, kRed, kRed}, {});
    Transform* slice = p.pieA->transform().GetChild(2)->GetChild(0);
    // The slice now sits at x = -0.06 + 0.3 = 0.24, and nothing in the test moves it back.
    // Otherwise this is the first row of the case table, which does clear, so the shifted slice is
    // what holds it.
    slice->SetLocalPosition(slice->localPosition() + Vector3(0.3f, 0, 0));
    auto* check = p.a->GetComponent<Morvane::CheckNeighbours>();
    check->StartCheckMatchingSlicesInStack(false);
    p.RunFor(0.6f);
    EXPECT_EQ(check->ClearedSlices(), 0);
}

TEST(PieSlices, AFullReceiverTakesNothingWhateverItsCapacity) {
    // The cell's capacity (999) does not know the pie has no dark slot left: the transfer must
    // end instead of colouring a slice that is not there.
    PieBoard p({kBlue, kRed, kRed, kRed, kRed, kRed}, {W, W, W, W, kGreen, kRed}, 999);
    // B has one red against five in A, so B is the one to give and A the full receiver. The counts
    // stay at 5 and 1, and Settle() has to succeed, which a transfer that kept retrying would
    // prevent.
    p.b->GetComponent<Morvane::CheckNeighbours>()->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(p.Settle());
    EXPECT_EQ(p.Lit(p.a, kRed), 5);
    EXPECT_EQ(p.Lit(p.b, kRed), 1);
}

TEST(PieSlices, TwoMixedPiesComeToRest) {
    // Both pies show two colours, so each would give when checking the other: the one with fewer
    // slices of the shared colour gives, and the board comes to rest.
    PieBoard p({W, W, kBlue, kRed, kRed, kRed}, {W, W, W, W, kGreen, kRed});
    // Both checks start in the same frame. A has three reds and B one, so B gives and A ends at 4;
    // a slice passed to and fro without end would show as a failed Settle().
    p.a->GetComponent<Morvane::CheckNeighbours>()->StartCheckNeighbourColorsCoroutine(0, false);
    p.b->GetComponent<Morvane::CheckNeighbours>()->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(p.Settle());
    EXPECT_EQ(p.Lit(p.a, kRed), 4);
    EXPECT_EQ(p.Lit(p.b, kRed), 0);
    EXPECT_EQ(p.Lit(p.b, kGreen), 1);
}

TEST(PieSlices, NoPieNoTransfer) {
    PieBoard p({W, W, W, W, kRed, kRed}, {});
    // B's pie has no lit slice: no holder, nothing moves.
    p.a->GetComponent<Morvane::CheckNeighbours>()->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(p.Settle());
    EXPECT_EQ(p.Lit(p.a, kRed), 2);
}

// --- keeping slices together -------------------------------------------------------------------

TEST(SlicesOrder, GapRulesAsATable) {
    struct Case {
        std::vector<int> active;
        bool inOrder;
        int moving;  // the slot picked to turn back, -1 when in order
    };
    // The slots form a ring, so {0, 4, 5} is unbroken because 5 touches 0. In the broken rows the
    // picked slot is a lit one with a dark slot just before it. Where several qualify, the pick is
    // not simply the lowest or the highest: {0, 2, 5} gives 5, but {0, 1, 3, 5} gives 3.
    const std::vector<Case> cases = {
        {{}, true, -1},        {{0, 1, 2}, true, -1}, {{0, 4, 5}, true, -1}, {{2, 3}, true, -1},
        {{0, 2, 5}, false, 5}, {{0, 2}, false, 2},    {{1, 3}, false, 3},    {{0, 1, 3, 5}, false, 3},
    };
    for (const Case& c : cases) {
        Board b;
        GameObject* holder = MakePie(b.engine, nullptr);
        for (int i = 0; i < kSlots; ++i) {
            bool on = false;
            for (int k : c.active) on = on || k == i;
            holder->transform().GetChild(i)->gameObject().SetActive(on);
        }
        auto* order = holder->GetComponent<Morvane::SlicesOrderNextToEachOther>();
        // This call also records the pair to swap in tempMovingChild and
        // tempSwitchingDisabledChild, so it has to come before they are read.
        EXPECT_EQ(order->AreSlicesNextToEachOther(), c.inOrder) << ::testing::PrintToString(c.active);
        if (!c.inOrder) {
            ASSERT_TRUE(order->tempMovingChild);
            EXPECT_EQ(order->tempMovingChild->name(), "Slot " + std::to_string(c.moving));
            EXPECT_EQ(order->tempSwitchingDisabledChild->name(), "Slot " + std::to_string(c.moving - 1));
        }
    }
}

TEST(SlicesOrder, ReordersZeroTwoFiveIntoZeroToTwoAndLaysOutAfresh) {
    Board b;
    GameObject* holder = MakePie(b.engine, nullptr);
    Fill(holder, {kRed, W, kBlue, W, W, kGreen});
    b.Step(10);
    auto* order = holder->GetComponent<Morvane::SlicesOrderNextToEachOther>();
    order->TryToOrderSlices();
    // The frame limit keeps a run that does not end from hanging the test; the assertion after the
    // loop tells finished from timed out.
    for (int f = 0; f < 600 && order->IsOrdering(); ++f) b.Step();
    ASSERT_FALSE(order->IsOrdering());
    std::vector<bool> active;
    for (const Transform* slot : holder->transform().children())
        active.push_back(slot->gameObject().activeSelf());
    // {0, 1, 5} would be unbroken too, since 5 touches 0. Expecting {0, 1, 2} means slot 5's slice
    // has to come all the way back.
    EXPECT_EQ(active, (std::vector<bool>{true, true, true, false, false, false}));
    for (int i = 0; i < kSlots; ++i) {
        // Compared by sibling index: whichever slot object is now child i has to stand at the
        // angle a fresh pie gives index i.
        const engine::Quaternion expected =
            engine::Quaternion::AngleAxis(60.0f * static_cast<float>(i + 1), Vector3::up);
        EXPECT_TRUE(holder->transform().GetChild(i)->localRotation() == expected) << i;
    }
}

TEST(SlicesOrder, ASecondRequestRestartsInsteadOfRunningTwice) {
    Board b;
    GameObject* holder = MakePie(b.engine, nullptr);
    Fill(holder, {kRed, W, kBlue, W, W, kGreen});
    b.Step(10);
    auto* order = holder->GetComponent<Morvane::SlicesOrderNextToEachOther>();
    order->TryToOrderSlices();
    // Three frames leave the first run under way, so the next two calls interrupt it, the second
    // of them within the same frame. A count of one running routine means the earlier runs were
    // stopped, not left beside the new one.
    b.Step(3);
    order->TryToOrderSlices();
    order->TryToOrderSlices();
    EXPECT_EQ(order->runningRoutineCount(), 1u);
    for (int f = 0; f < 600 && order->IsOrdering(); ++f) b.Step();
    std::vector<bool> active;
    for (const Transform* slot : holder->transform().children())
        active.push_back(slot->gameObject().activeSelf());
    EXPECT_EQ(active, (std::vector<bool>{true, true, true, false, false, false}));
}

// --- making pies -------------------------------------------------------------------------------

TEST(PieMaker, SliceCountRules) {
    struct Case {
        int min, max;
        int expected;
    };
    // A draw of 0 gives 1; a full pie gives one slice fewer.
    for (const Case& c : std::vector<Case>{{0, 0, 1}, {6, 6, 5}, {3, 3, 3}}) {
        Board b;
        GameObject* tmpl = MakePie(b.engine, nullptr);
        GameObject* container = b.engine.CreateGameObject("Pie");
        auto* maker = container->AddComponent<Morvane::StackContainerRandomSpawnSlices>();
        maker->pieSlicesCount = kSlots;
        // The list is indexed by slot count, so a template for six slots needs seven entries; the
        // other six stay empty.
        maker->piePrefabs.resize(kSlots + 1);
        maker->piePrefabs[kSlots] = tmpl;
        maker->countOfStackToSpawnMin = c.min;
        maker->countOfStackToSpawnMax = c.max;
        maker->localScaleAfterSpawn = {1, 1, 1};
        maker->rotateRandomlyAfterSpawned = false;
        maker->spawn = true;
        b.Step(2);
        EXPECT_EQ(maker->countOfStackToSpawn, c.expected) << c.min << ".." << c.max;
        ASSERT_EQ(container->transform().childCount(), 1);
        int lit = 0;
        for (const Transform* slot : container->transform().GetChild(0)->children())
            lit += slot->gameObject().activeSelf();
        EXPECT_EQ(lit, c.expected);
        // The dark slots come first.
        EXPECT_FALSE(container->transform().GetChild(0)->GetChild(0)->gameObject().activeSelf());
    }
}

TEST(PieMaker, ASlotCountWithoutTemplateMakesNoPie) {
    Board b;
    GameObject* container = b.engine.CreateGameObject("Pie");
    auto* maker = container->AddComponent<Morvane::StackContainerRandomSpawnSlices>();
    maker->pieSlicesCount = 8;  // the list holds no template at index 8
    // Three entries give indices 0 to 2, so 8 lies past the end. The draw of 2 slices is itself
    // valid, which leaves the lacking template as the reason for no pie.
    maker->piePrefabs.resize(3);
    maker->countOfStackToSpawnMin = 2;
    maker->countOfStackToSpawnMax = 2;
    maker->spawn = true;
    b.Step(2);
    EXPECT_EQ(container->transform().childCount(), 0);
    // Two frames were run and the message may appear once, so a failed request must not be
    // repeated in the next frame.
    EXPECT_EQ(Board::CountLog("No pie template for 8 slices."), 1);
}

}  // namespace
