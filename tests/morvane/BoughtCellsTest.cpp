/*
 * Checks what keeps a board cell shut or limited and what opens it: cells bought with collected
 * pieces, capacity slots opened one at a time, pieces that stay behind when their run clears, and
 * markers that must not move like pieces. Two fixtures extend the shared Board: one builds a money
 * counter with buyable cells, the other a cell whose capacity is cut by locked slots. A test
 * builds its objects, usually steps a frame so that components start, then acts and reads the
 * result. Openings and transfers take further frames, so those checks come after more steps or
 * after the board settles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/anim/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "morvane/CollectedPiecesCounter.h"
#include "morvane/LockInStack.h"
#include "morvane/LockedSlotsWithKey.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/SelectableAfterPlaced.h"
#include "morvane/UnlockableGrid.h"

namespace morvane_test {
namespace {

using Morvane::CollectedPiecesCounter;
using Morvane::UnlockableGrid;

// Buyable cells start in the first colour and are given the second as their buyableColor, so
// reading the tint tells whether a cell has noticed that it can be afforded.
const Color kGrey{0.4f, 0.4f, 0.4f, 1};
const Color kGold{1.0f, 0.8f, 0.1f, 1};

// A board with a collected counter and buyable cells: Cell -> "Locked Buy" marker -> visual.
struct Shop : Board {
    CollectedPiecesCounter* counter = nullptr;

    Shop() {
        // Stored preferences outlive a single test's objects, so they are wiped before the counter
        // is created; otherwise values saved by one test could reach the next.
        engine::PlayerPrefs::DeleteAll();
        GameObject* c = engine.CreateGameObject("Coins", &root->transform());
        counter = c->AddComponent<CollectedPiecesCounter>();
    }

    // Returns the component on the innermost visual, two levels below the cell. Tests that need
    // the cell therefore go up through parent()->parent().
    UnlockableGrid* Buyable(int price, bool full, Vector3 at = Vector3(0, 0, 0)) {
        GameObject* cell = Cell(at);
        cell->AddComponent<Morvane::OccupiedGrid>();
        GameObject* marker = engine.CreateGameObject("Locked Buy", &cell->transform());
        GameObject* visual = engine.CreateGameObject("Visual", &marker->transform());
        visual->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Lit("Buy", kGrey));
        engine.CreateGameObject("Price", &visual->transform())->AddComponent<engine::TextMesh>();
        auto* g = visual->AddComponent<UnlockableGrid>();
        g->price = price;
        g->needToPayFullAmount = full;
        g->buyableColor = kGold;
        // Opening the cell is a response wired to the purchase event by method name, so it depends
        // on OnPurchased being raised. A part payment does not raise that event, and the cell
        // stays shut.
        g->OnPurchased.AddPersistentListener(g, "UnlockParentGrid");
        return g;
    }
    static std::string Price(UnlockableGrid* g) { return g->priceText->text(); }
    static Color Tint(UnlockableGrid* g) { return Morvane::MaterialColor(g->renderer.get()); }
    static bool Open(UnlockableGrid* g, GameObject* cell) {
        return !g && cell->transform().childCount() == 0;
    }
};

// One press on a cell and its expected outcome. The paid flag means that the payment was accepted,
// not that the cell was bought: paying 4 of 10 has paid set, yet expects neither a purchase nor a
// failure.
struct PayCase {
    const char* name;
    bool full;
    int price, money;
    bool paid;
    int moneyAfter, priceAfter, purchased, failed;
};

class Paying : public ::testing::TestWithParam<PayCase> {};

TEST_P(Paying, APressPaysWhatItMayAndOpensTheCellOnlyWhenThePriceIsPaid) {
    const PayCase& c = GetParam();
    Shop s;
    UnlockableGrid* g = s.Buyable(c.price, c.full);
    int purchased = 0, failed = 0;
    g->OnPurchased.AddListener([&] { ++purchased; });
    g->OnFailedPurchase.AddListener([&] { ++failed; });
    // Lets the cell and the counter start before any money arrives, since cells subscribe to the
    // counter at start.
    s.Step();
    s.counter->IncreaseCollectedCounterWithoutEffects(c.money);
    // Drops the lines logged during setup, so the counts below belong to the single press that
    // follows.
    engine::Log::ClearLines();
    g->TryToBuyGrid();
    EXPECT_EQ(s.counter->GetCurrentMoneyCount(), c.moneyAfter);
    // The amount still owed is kept in tempPrice, and the label must show the same number. With a
    // price of 10 and 4 paid, both read 6.
    EXPECT_EQ(g->tempPrice, c.priceAfter);
    EXPECT_EQ(Shop::Price(g), std::to_string(c.priceAfter));
    EXPECT_EQ(purchased, c.purchased);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(Board::CountLog("PURCHASE_1"), 1);
    EXPECT_EQ(Board::CountLog("PURCHASE_4"), c.paid ? 0 : 1);
    // The second log mark depends on the payment mode. A full-price cell logs PURCHASE_2 only when
    // the money suffices, so 9 against 10 gives 0 lines. A part-payment cell logs PURCHASE_3 even
    // with no money at all, and then PURCHASE_4 as well.
    EXPECT_EQ(Board::CountLog(c.full ? "PURCHASE_2" : "PURCHASE_3"),
              c.full && !c.paid && c.money < c.price ? 0 : 1);
}

// In full mode 9 against 10 takes nothing, while 25 leaves 15. In partial mode 4 lowers the price
// to 6 and 12 leaves 2, because no more than the price is taken. A price of 0 counts as a purchase
// even with no money, whereas a partial press with no money is a failure.
INSTANTIATE_TEST_SUITE_P(Cases, Paying,
                         ::testing::Values(PayCase{"FullShortByOne", true, 10, 9, false, 9, 10, 0, 1},
                                           PayCase{"FullExact", true, 10, 10, true, 0, 0, 1, 0},
                                           PayCase{"FullWithMore", true, 10, 25, true, 15, 0, 1, 0},
                                           PayCase{"PartOfThePrice", false, 10, 4, true, 0, 6, 0, 0},
                                           PayCase{"PartialWithNothing", false, 10, 0, false, 0, 10, 0, 1},
                                           PayCase{"PartialWithEnough", false, 10, 12, true, 2, 0, 1, 0},
                                           PayCase{"FreeCell", true, 0, 0, true, 0, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnlockableGrid, TurnsBuyableWhenTheCounterReachesThePriceAndOpensOnTheNextPress) {
    Shop s;
    UnlockableGrid* g = s.Buyable(10, true);
    // Taken before the purchase, because opening the cell removes its children, g's own object
    // among them. After the later steps only this pointer may be used.
    GameObject* theCell = &g->transform().parent()->parent()->gameObject();
    s.Step();
    s.counter->IncreaseCollectedCounterWithoutEffects(9);
    EXPECT_EQ(Shop::Tint(g), kGrey);
    // At 9 of 10 the press must change nothing: the tint stays grey and the 9 remain, so the next
    // single piece brings the total to exactly 10.
    g->TryToBuyGrid();
    EXPECT_EQ(Shop::Tint(g), kGrey);
    s.counter->IncreaseCollectedCounter(1);  // one more cleared piece
    EXPECT_EQ(Shop::Tint(g), kGold);
    g->TryToBuyGrid();
    EXPECT_EQ(s.counter->GetCurrentMoneyCount(), 0);
    EXPECT_EQ(Shop::Price(g), "0");
    // Read before the next steps, while the visual holding g still exists.
    EXPECT_TRUE(g->IsBought());
    s.Step(2);
    EXPECT_EQ(theCell->transform().childCount(), 0);
    EXPECT_FALSE(theCell->GetComponent<Morvane::OccupiedGrid>()->IsOccupied());
}

TEST(UnlockableGrid, TwoPartPaymentsOpenTheCellOnlyAtTheSecond) {
    Shop s;
    UnlockableGrid* g = s.Buyable(10, false);
    GameObject* cell = &g->transform().parent()->parent()->gameObject();
    s.Step();
    s.counter->IncreaseCollectedCounterWithoutEffects(4);
    g->TryToBuyGrid();
    // Waits as many frames as the final payment gets below, so a cell wrongly opened by the part
    // payment would show here.
    s.Step(2);
    EXPECT_EQ(Shop::Price(g), "6");
    EXPECT_EQ(cell->transform().childCount(), 1) << "a part payment must not open the cell";
    // Of these 7, the remaining 6 are taken and 1 is left; charging the full 10 again would be
    // impossible.
    s.counter->IncreaseCollectedCounterWithoutEffects(7);
    g->TryToBuyGrid();
    EXPECT_EQ(s.counter->GetCurrentMoneyCount(), 1);
    s.Step(2);
    EXPECT_EQ(cell->transform().childCount(), 0);
}

TEST(UnlockableGrid, SubscribesOnceToItsCounterAndLeavesNoHandlerBehind) {
    Shop s;
    UnlockableGrid* a = s.Buyable(3, true, Vector3(0, 0, 0));
    s.Buyable(5, true, Vector3(1, 0, 0));
    // The counter subscribes every cell when it is enabled, and each cell subscribes at start.
    s.counter->gameObject().SetActive(false);
    s.counter->gameObject().SetActive(true);
    s.Step();
    s.counter->gameObject().SetActive(false);
    s.counter->gameObject().SetActive(true);
    // Two cells with one handler each make 2, although the counter was switched off and on both
    // before and after the cells started. A repeated subscription would raise the number.
    EXPECT_EQ(s.counter->OnMoneyUpdated.listenerCount(), 2u);
    // Immediate destruction lets the handler count be checked without stepping a frame.
    engine::DestroyImmediate(&a->gameObject());
    EXPECT_EQ(s.counter->OnMoneyUpdated.listenerCount(), 1u);
    s.counter->IncreaseCollectedCounter(4);  // would reach the destroyed cell
}

TEST(UnlockableGrid, ACellDependingOnTwoStaysCoveredUntilBothAreBought) {
    Shop s;
    UnlockableGrid* a = s.Buyable(1, true, Vector3(0, 0, 0));
    UnlockableGrid* b = s.Buyable(1, true, Vector3(1, 0, 0));
    UnlockableGrid* c = s.Buyable(1, true, Vector3(2, 0, 0));
    GameObject* cover = s.engine.CreateGameObject("Cover", &c->transform());
    c->notBuyableGameobject = cover;
    a->conditionallyUnlockableGrids = {c};
    b->conditionallyUnlockableGrids = {c};
    s.Step();
    // Being listed by a and by b puts one lock each on c, counted by the time the first step is
    // over.
    EXPECT_EQ(c->countOfConditionalLocks, 2);
    EXPECT_TRUE(cover->activeSelf());
    s.counter->IncreaseCollectedCounterWithoutEffects(9);
    c->TryToBuyGrid();  // covered: fails, pays nothing
    EXPECT_EQ(s.counter->GetCurrentMoneyCount(), 9);
    // The release is called directly rather than through a purchase, so no money is spent. It
    // lifts one of the two locks, and the cover must stay until b lifts the other.
    a->SetConditionallyUnlockableGridsUnlockable(true);
    EXPECT_TRUE(cover->activeSelf());
    b->SetConditionallyUnlockableGridsUnlockable(true);
    EXPECT_FALSE(cover->activeSelf());
    c->TryToBuyGrid();
    EXPECT_TRUE(c->IsBought());
}

TEST(UnlockableGrid, DependentListKeepsOneEntryPerCellAndDropsEmptyOnes) {
    Shop s;
    UnlockableGrid* a = s.Buyable(1, true, Vector3(0, 0, 0));
    UnlockableGrid* b = s.Buyable(1, true, Vector3(1, 0, 0));
    UnlockableGrid* c = s.Buyable(1, true, Vector3(2, 0, 0));
    GameObject* coverB = s.engine.CreateGameObject("CoverB", &b->transform());
    b->notBuyableGameobject = coverB;
    // The list starts with an empty reference and c, and b is then added twice. The result must be
    // c followed by b: the empty entry is gone, the repeat is ignored and the order is kept.
    a->conditionallyUnlockableGrids = {engine::Ref<UnlockableGrid>(), c};
    a->AddConditionallyUnlockableGrid(b);
    a->AddConditionallyUnlockableGrid(b);
    // Stops the test on a wrong size, since the next lines index both entries.
    ASSERT_EQ(a->conditionallyUnlockableGrids.size(), 2u);
    EXPECT_EQ(a->conditionallyUnlockableGrids[0].get(), c);
    EXPECT_EQ(a->conditionallyUnlockableGrids[1].get(), b);
    EXPECT_TRUE(coverB->activeSelf());
    // Removing the dependency also lifts the lock it had put on b, so b's cover disappears at
    // once, without a frame in between.
    a->RemoveConditionallyUnlockableGrid(b);
    EXPECT_EQ(a->conditionallyUnlockableGrids.size(), 1u);
    EXPECT_FALSE(coverB->activeSelf());
}

// A cell and a separate holder whose children are the slot markers. The members initialise in
// declaration order, so keys must come before slots. The numbers of locked slots and of markers
// are given separately so that a test can make them differ.
struct Slots : Board {
    GameObject* cell = Cell(Vector3(0, 0, 0));
    GameObject* keys = engine.CreateGameObject("Keys", &root->transform());
    Morvane::LockedSlotsWithKey* slots = keys->AddComponent<Morvane::LockedSlotsWithKey>();
    std::vector<engine::Animation*> clips;
    Slots(int locked, int markers) {
        cell->GetComponent<Morvane::CheckNeighbours>()->maxCountOfStackChildren = 999;
        slots->thisCheckNeighboursScript = cell->GetComponent<Morvane::CheckNeighbours>();
        slots->countOfLockedSlots = locked;
        for (int i = 0; i < markers; ++i) {
            auto* anim =
                engine.CreateGameObject("Slot", &keys->transform())->AddComponent<engine::Animation>();
            // With automatic play off, a playing clip can only mean that its slot was opened.
            anim->playAutomatically = false;
            anim->AddClip(std::make_shared<engine::AnimationClip>("Open", 0.3f), "Open");
            anim->clip = "Open";
            clips.push_back(anim);
        }
        // The first step runs the start logic, which records the full capacity of 999 and
        // subtracts the locked slots. The capacity, the cell link and the lock count must
        // therefore be set before it.
        Step();
    }
    int Capacity() const { return cell->GetComponent<Morvane::CheckNeighbours>()->maxCountOfStackChildren; }
};

// With three locked slots the capacity is 999 - 3 = 996, and two openings bring it to 998. Markers
// open from the last child to the first, so clip 0 is still at rest then. A fourth request finds
// nothing locked: it logs a line and the capacity stays at 999.
TEST(LockedSlotsWithKey, EachLockedSlotTakesOneFromTheCapacityUntilItIsOpened) {
    Slots s(3, 3);
    EXPECT_EQ(s.slots->countOfMaxSlotsAtStart, 999);
    EXPECT_EQ(s.Capacity(), 996);
    s.slots->UnlockSlot(true);
    s.slots->UnlockSlot(true);
    EXPECT_EQ(s.Capacity(), 998);
    EXPECT_FALSE(s.clips[0]->isPlaying());
    EXPECT_TRUE(s.clips[1]->isPlaying());
    EXPECT_TRUE(s.clips[2]->isPlaying());
    EXPECT_EQ(s.keys->transform().childCount(), 3) << "opened markers stay";
    s.slots->UnlockSlot(false);
    EXPECT_EQ(s.Capacity(), 999);
    EXPECT_TRUE(s.clips[0]->isPlaying());
    engine::Log::ClearLines();
    s.slots->UnlockSlot(false);
    EXPECT_EQ(Board::CountLog("NO MORE SLOTS TO OPEN"), 1);
    EXPECT_EQ(s.Capacity(), 999);
}

TEST(LockedSlotsWithKey, AFullCellTakesNoMorePiecesFromItsNeighbours) {
    Slots s(1, 1);
    // The fixture's step has already recorded 999 as the full capacity, so both values are
    // replaced by hand and the limit recomputed: 3 minus one locked slot leaves room for 2.
    s.cell->GetComponent<Morvane::CheckNeighbours>()->maxCountOfStackChildren = 3;
    s.slots->countOfMaxSlotsAtStart = 3;
    s.slots->UpdateCheckNeighboursSlots();
    GameObject* next = s.Cell(Vector3(1, 0, 0));
    s.Stack(s.cell, 2, kRed);
    s.Stack(next, {kBlue, kRed, kRed, kRed});
    s.Step();
    // The neighbour shows two colours, so it gives its reds; the locked-down cell holds two.
    auto* giver = next->GetComponent<Morvane::CheckNeighbours>();
    giver->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(Board::Count(s.cell), 2);
    EXPECT_EQ(Board::Count(next), 4);
    // Opening the slot raises the capacity from 2 to 3, so a repeated request moves exactly one of
    // the three reds, leaving 3 pieces on each side.
    s.slots->UnlockSlot(false);
    giver->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(Board::Count(s.cell), 3);
    EXPECT_EQ(Board::Count(next), 3);
}

// Starts with five markers for two locked slots, so a count of 2 proves that the old markers were
// removed and not merely added to. The request flag clears itself within the same step.
TEST(LockedSlotsWithKey, TheRebuildRequestReplacesTheMarkersWithOnePerLockedSlot) {
    Slots s(2, 5);
    GameObject* prefab = s.engine.CreateGameObject("Marker");
    s.slots->lockedSlotPrefab = prefab;
    s.slots->spawnLockedSlots = true;
    s.Step();
    EXPECT_FALSE(s.slots->spawnLockedSlots);
    ASSERT_EQ(s.keys->transform().childCount(), 2);
    EXPECT_EQ(s.keys->transform().GetChild(0)->position(),
              s.cell->GetComponent<Morvane::CheckNeighbours>()->GetNextPosition());
}

TEST(LockInStack, LockedPiecesOfAClearedRunStayScoreAndLockOnce) {
    Board b;
    GameObject* cell = b.Cell(Vector3(0, 0, 0));
    b.Stack(cell, 2, kBlue);
    b.Stack(cell, 11, kRed);
    GameObject* shown = b.engine.CreateGameObject("Shown");
    GameObject* hidden = b.engine.CreateGameObject("Hidden");
    shown->SetActive(false);
    std::vector<Morvane::LockInStack*> locks;
    // Children 0 and 1 are blue and 2 to 12 are red, so both chosen pieces lie inside the red run
    // that clears.
    for (int i : {4, 9}) {
        GameObject& p = cell->transform().GetChild(i)->gameObject();
        p.SetName("Lock" + std::to_string(i));
        auto* l = p.AddComponent<Morvane::LockInStack>();
        l->lockedPosOffset = {0, 0.05f, 0};
        l->movementSpeed = 1.0f;
        l->enableObjectsOnLocking = {shown};
        l->disableObjectsOnLocking = {hidden};
        locks.push_back(l);
    }
    // A locked piece is no longer selectable on the select-and-jump boards.
    locks[0]->gameObject().AddComponent<Morvane::SelectableAfterPlaced>();
    auto* checker = cell->GetComponent<Morvane::CheckNeighbours>();
    // Locking happens in response to the clear, through this wiring by method name.
    checker->OnRemovedMatchingStackElements.AddPersistentListener(checker, "LockInStacks");
    b.Step();
    engine::Log::ClearLines();
    const Vector3 before = locks[0]->transform().position();
    checker->StartCheckMatchingColorsInStack(false);
    ASSERT_TRUE(b.Settle());
    // All eleven reds count as cleared, including the two locked ones, although those two remain
    // on the cell above the blues.
    EXPECT_EQ(b.host.ClearedPieces(), 11);
    EXPECT_EQ(Board::Colors(cell), (std::vector<Color>{kBlue, kBlue, kRed, kRed}));
    EXPECT_EQ(Board::CountLog("LOCKING_V2_Lock4"), 1);
    EXPECT_EQ(Board::CountLog("LOCKING_V2_Lock9"), 1);
    EXPECT_TRUE(checker->lockableStack.empty());
    EXPECT_EQ(locks[0]->gameObject().GetComponent<Morvane::SelectableAfterPlaced>(), nullptr);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    // The tolerance is well below the 0.05 offset, so a piece that had not moved would fail.
    EXPECT_LE(Vector3::Distance(locks[0]->transform().position(), before + Vector3(0, 0.05f, 0)), 0.011f);
    // A second clear of the cell does not lock or move them again.
    checker->LockInStacks();
    EXPECT_EQ(Board::CountLog("LOCKING_V2_"), 2);
}

}  // namespace
}  // namespace morvane_test

namespace morvane_test {
namespace {

// Two blocked cells with red markers and one empty cell stand in a row. Ordinary red pieces on
// neighbouring cells would merge onto one of them; here the counts must stay 1, 1 and 0.
TEST(BlockedCells, MarkersOfMatchingColourStayOnTheirCells) {
    Board b;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(b.Cell(Vector3(static_cast<float>(i), 0, 0)));
        if (i < 2) {
            cells.back()->AddComponent<Morvane::OccupiedGrid>();
            // Same colour on both markers, and a piece-like renderer: still no piece.
            b.Piece(cells.back(), kRed)->SetName("Locked Buy");
        }
    }
    b.Step();
    // All three cells ask for a check, so each marker is tried both from its own cell and from a
    // neighbour's.
    for (GameObject* c : cells)
        c->GetComponent<Morvane::CheckNeighbours>()->StartCheckNeighbourColorsCoroutine(0, false);
    ASSERT_TRUE(b.Settle());
    EXPECT_EQ(Board::Count(cells[0]), 1);
    EXPECT_EQ(Board::Count(cells[1]), 1);
    EXPECT_EQ(Board::Count(cells[2]), 0);
}

}  // namespace
}  // namespace morvane_test
