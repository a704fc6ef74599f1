/*
 * Tests the refill of a row of offer slots, which by default waits until every slot is empty and
 * then fills them one by one in hierarchy order. The tests empty slots with Drop, call
 * TryToRespawn as a drop would, and step the engine, since only the first slot fills within the
 * call. Results are compared as child counts per slot, which shows both the order of filling and
 * any slot filled twice.
 */
#include <gtest/gtest.h>

#include "OfferFixture.h"
#include "morvane/ActiveStackContainersRespawn.h"

namespace offer_test {
namespace {

// Returns the number of children rather than a yes or no, so a double fill shows up as 2.
std::vector<int> Filled(const std::vector<Morvane::SpawnerOfStackContainer*>& slots) {
    std::vector<int> out;
    for (auto* s : slots) out.push_back(s->transform().childCount());
    return out;
}

// What a drop does to its container: it leaves the slot at once.
void Drop(Morvane::SpawnerOfStackContainer* slot) {
    // Destroy comes first because the container can't be reached through the slot once it is
    // detached. The next line relies on it still being a child after Destroy, and detaching it is
    // what makes the slot count as empty straight away.
    engine::Destroy(&slot->transform().GetChild(0)->gameObject());
    slot->transform().GetChild(0)->SetParent(nullptr, true);
}

TEST(ActiveStackContainersRespawn, StartFillsOneSlotPerFrameInHierarchyOrder) {
    Offers f;
    std::vector<Morvane::SpawnerOfStackContainer*> slots;
    f.Row(3, &slots);
    f.Step();
    EXPECT_EQ(Filled(slots), (std::vector<int>{1, 0, 0}));
    f.Step();
    EXPECT_EQ(Filled(slots), (std::vector<int>{1, 1, 0}));
    f.Step();
    EXPECT_EQ(Filled(slots), (std::vector<int>{1, 1, 1}));
    // Further frames must not add a second container to a filled slot.
    f.Step(5);
    EXPECT_EQ(Filled(slots), (std::vector<int>{1, 1, 1}));
    for (auto* s : slots) EXPECT_GE(OfferSize(*s), 2);
}

TEST(ActiveStackContainersRespawn, RefillsOnlyOnceTheLastOfferIsGone) {
    Offers f;
    std::vector<Morvane::SpawnerOfStackContainer*> slots;
    GameObject* row = f.Row(3, &slots);
    f.Step(4);
    auto* refill = row->GetComponent<Morvane::ActiveStackContainersRespawn>();

    Drop(slots[0]);
    // Called after each drop, as in play. Slot 1 still holds its offer, so neither of these two
    // calls may start a refill.
    refill->TryToRespawn();
    Drop(slots[2]);
    refill->TryToRespawn();
    f.Step(5);
    EXPECT_EQ(Filled(slots), (std::vector<int>{0, 1, 0})) << "an offer still waits";

    Drop(slots[1]);
    refill->TryToRespawn();
    EXPECT_EQ(Filled(slots), (std::vector<int>{1, 0, 0})) << "the first slot fills at once";
    f.Step(3);
    EXPECT_EQ(Filled(slots), (std::vector<int>{1, 1, 1}));
}

TEST(ActiveStackContainersRespawn, WithoutTheAllEmptyRuleEachDropRefillsItsSlot) {
    Offers f;
    std::vector<Morvane::SpawnerOfStackContainer*> slots;
    GameObject* row = f.Row(3, &slots);
    auto* refill = row->GetComponent<Morvane::ActiveStackContainersRespawn>();
    // Changed before the first frame, so the initial fill already runs under this setting.
    refill->respawnOnlyIfAllContainersAreEmpty = false;
    f.Step(4);
    // References to the two untouched containers. Counts alone would not notice a container being
    // replaced by a new one, so identity is compared at the end.
    engine::Ref<GameObject> kept0(&slots[0]->transform().GetChild(0)->gameObject());
    engine::Ref<GameObject> kept2(&slots[2]->transform().GetChild(0)->gameObject());
    Drop(slots[1]);
    refill->TryToRespawn();
    f.Step(3);
    EXPECT_EQ(Filled(slots), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(&slots[0]->transform().GetChild(0)->gameObject(), kept0.get());
    EXPECT_EQ(&slots[2]->transform().GetChild(0)->gameObject(), kept2.get());
}

TEST(ActiveStackContainersRespawn, TwoRefillsAtOnceNeverFillASlotTwice) {
    Offers f;
    std::vector<Morvane::SpawnerOfStackContainer*> slots;
    GameObject* row = f.Row(3, &slots);
    auto* refill = row->GetComponent<Morvane::ActiveStackContainersRespawn>();
    // No frame has run yet, so this refill overlaps with the start one, and each has to notice
    // slots the other has already filled.
    refill->TryToRespawn();  // beside the one Start runs
    f.Step(6);
    EXPECT_EQ(Filled(slots), (std::vector<int>{1, 1, 1}));
}

TEST(ActiveStackContainersRespawn, WaitsBetweenSlotsAndSkipsInactiveOnes) {
    Offers f;
    std::vector<Morvane::SpawnerOfStackContainer*> slots;
    GameObject* row = f.Row(3, &slots);
    row->GetComponent<Morvane::ActiveStackContainersRespawn>()->timeBetweenRespawns = 0.5f;
    slots[1]->gameObject().SetActive(false);
    f.Step();
    EXPECT_EQ(Filled(slots), (std::vector<int>{1, 0, 0}));
    f.RunFor(0.4f);
    EXPECT_EQ(Filled(slots), (std::vector<int>{1, 0, 0}));
    // 0.6 s have now passed since the first fill, more than one wait of 0.5 s but less than two.
    // The third slot being full shows that the inactive one is skipped without using up a wait of
    // its own.
    f.RunFor(0.2f);
    EXPECT_EQ(Filled(slots), (std::vector<int>{1, 0, 1}));
}

}  // namespace
}  // namespace offer_test
