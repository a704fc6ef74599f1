/*
 * Tests the refill controller that drops stack containers into a random number of free slots, one
 * after another with a wait between them. Each test builds a DropBoard, sets the controller's
 * public fields, calls TryToRespawn or lets the start drop run, then advances the engine and
 * counts the filled slots. The engine has to be stepped before counting because only the first
 * container appears within the call itself.
 */
#include <gtest/gtest.h>

#include <map>

#include "OfferFixture.h"
#include "morvane/ActiveStackContainersRandomManualRespawn.h"
#include "morvane/FollowObject.h"

namespace offer_test {
namespace {

// A board of `cells` cells, each followed by one slot under the alternative refill controller.
struct DropBoard {
    Offers f{3, 3};
    GameObject* controller = nullptr;
    Morvane::ActiveStackContainersRandomManualRespawn* respawn = nullptr;
    std::vector<GameObject*> cells;
    std::vector<Morvane::SpawnerOfStackContainer*> slots;

    explicit DropBoard(int count, bool atStart = false) {
        // The fields are set before any frame runs. The start drop is off unless asked for, so a
        // test's own call is normally the only source of containers.
        controller = f.engine.CreateGameObject("Drops");
        respawn = controller->AddComponent<Morvane::ActiveStackContainersRandomManualRespawn>();
        respawn->spawnAtStart = atStart;
        respawn->minimumEmptyGridsNeededToSpawn = 2;
        for (int i = 0; i < count; ++i) {
            GameObject* cell = f.engine.CreateGameObject("Cell " + std::to_string(i));
            cell->transform().SetPosition({1.f * i, 0, 0});
            cells.push_back(cell);
            // A slot is a child of the controller, not of its cell; FollowObject is the link
            // between slot and cell.
            GameObject* s = f.engine.CreateGameObject("Slot", &controller->transform());
            s->AddComponent<Morvane::FollowObject>()->objectToFollow = cell;
            auto* slot = s->AddComponent<Morvane::SpawnerOfStackContainer>();
            slot->stackContainerRandom = f.containerTemplate;
            slots.push_back(slot);
        }
    }
    // Counts slots with at least one child, so a slot that was filled twice would still count
    // once.
    int Filled() const {
        int n = 0;
        for (auto* s : slots) n += s->transform().childCount() > 0;
        return n;
    }
};

TEST(ActiveStackContainersRandomManualRespawn, CountIsDrawnWithAnExclusiveMaximum) {
    std::map<int, int> seen;
    for (int seed = 0; seed < 60; ++seed) {
        DropBoard b(10);
        // Seeding comes after the board is built, so any draws made during construction can't
        // shift the result for a seed.
        engine::Random::InitState(seed);
        b.respawn->minCountOfRespawns = 2;
        b.respawn->maxCountOfRespawns = 4;
        // Zeros leave the range set just above in place, while positive arguments would overwrite
        // it.
        b.respawn->TryToRespawn(0, 0);
        b.f.RunFor(1.0f);
        ++seen[b.Filled()];
    }
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_EQ(seen.size(), 2u) << "never 4";
}

TEST(ActiveStackContainersRandomManualRespawn, PositiveArgumentsStayForLaterCalls) {
    DropBoard b(10);
    // The arguments are written to the controller's fields, so the later call with zeros still
    // finds 5 and 5.
    b.respawn->TryToRespawn(5, 5);
    b.f.RunFor(1.0f);
    EXPECT_EQ(b.Filled(), 5);
    EXPECT_EQ(b.respawn->minCountOfRespawns, 5);
    b.respawn->TryToRespawn(0, 0);
    EXPECT_EQ(b.respawn->maxCountOfRespawns, 5);
}

TEST(ActiveStackContainersRandomManualRespawn, OneSlotPerWaitAndNeverMoreThanAreFree) {
    DropBoard b(4);
    b.respawn->TryToRespawn(9, 9);
    EXPECT_EQ(b.Filled(), 1) << "the first at once";
    // After 0.05 s there is still one container and after 0.15 s in total there are two, which
    // places the wait between those times.
    b.f.RunFor(0.05f);
    EXPECT_EQ(b.Filled(), 1);
    b.f.RunFor(0.1f);
    EXPECT_EQ(b.Filled(), 2);
    b.f.RunFor(1.0f);
    EXPECT_EQ(b.Filled(), 4);
}

TEST(ActiveStackContainersRandomManualRespawn, SkipsFilledSlotsAndOccupiedCellsAndStopsBelowTheMinimum) {
    DropBoard b(5);
    b.respawn->minimumEmptyGridsNeededToSpawn = 3;
    // Slot 0 is filled and cell 1 gets a piece, leaving slots 2, 3 and 4. Asking for nine fills
    // those three, so with slot 0 the total is 4.
    b.slots[0]->SpawnContainer(0);
    b.f.Step();  // the container builds its coloured pieces
    b.f.engine.CreateGameObject("Piece", &b.cells[1]->transform());
    b.respawn->TryToRespawn(9, 9);
    b.f.RunFor(1.0f);
    EXPECT_EQ(b.slots[1]->transform().childCount(), 0) << "its cell holds something";
    EXPECT_EQ(b.Filled(), 4);

    // Three cells are fewer than the minimum of four, so nothing drops even though only two were
    // requested.
    DropBoard tight(3);
    tight.respawn->minimumEmptyGridsNeededToSpawn = 4;
    tight.respawn->TryToRespawn(2, 2);
    tight.f.RunFor(1.0f);
    EXPECT_EQ(tight.Filled(), 0);
}

TEST(ActiveStackContainersRandomManualRespawn, RespawnAtPositionFillsTheSlotsOfThatCell) {
    DropBoard b(3);
    const Color c = b.f.palette->colors[2];
    b.respawn->RespawnAtPosition(b.cells[1], 4, c);
    b.f.Step();
    EXPECT_EQ(b.Filled(), 1);
    // Asserted because the next check takes the slot's first child. The colour was palette entry
    // 2, so all four pieces must report index 2.
    ASSERT_EQ(OfferSize(*b.slots[1]), 4);
    EXPECT_EQ(b.f.Indexes(b.slots[1]->transform().GetChild(0)->gameObject()), (std::vector<int>{2, 2, 2, 2}));
}

TEST(ActiveStackContainersRandomManualRespawn, StartDropsItsStartCountAndRespectsCanRespawn) {
    DropBoard b(8, true);
    b.f.RunFor(1.0f);
    // Eight slots are more than the start count of five, so the number comes from the controller
    // and not from a lack of room.
    EXPECT_EQ(b.Filled(), 5);

    DropBoard off(8);
    off.respawn->canRespawn = false;
    off.respawn->TryToRespawn(3, 3);
    off.f.RunFor(1.0f);
    EXPECT_EQ(off.Filled(), 0);
    // The refused call must not store its arguments either: the minimum stays at 1 instead of
    // becoming 3.
    EXPECT_EQ(off.respawn->minCountOfRespawns, 1);
}

}  // namespace
}  // namespace offer_test
