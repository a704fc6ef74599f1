/*
 * Checks how a board cell is blocked and freed through a marker child that is recognised by its
 * name. Cell builds one cell under a board, with one template for locked markers and one for other
 * blockers. The tests raise a request, either through a flag or a method, step a frame and then
 * look for the marker. Since requests are served during a step, checks made before and after it
 * are expected to differ.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "morvane/CreateNewVisualAtStart.h"
#include "morvane/GridGenerator.h"
#include "morvane/OccupiedGrid.h"

namespace {

using engine::GameObject;
using engine::Vector3;

struct Cell {
    static constexpr float kDt = 1.0f / 60.0f;
    engine::Engine engine;
    GameObject* lockedTmpl;
    GameObject* occupiedTmpl;
    GameObject* board;
    GameObject* cell;
    Morvane::OccupiedGrid* grid;

    Cell() {
        lockedTmpl = &engine.templates().Add("Padlock", [](GameObject& m) {
            m.AddComponent<engine::MeshRenderer>();
            m.AddComponent<engine::BoxCollider>();
        });
        occupiedTmpl =
            &engine.templates().Add("Blocker", [](GameObject& m) { m.AddComponent<engine::BoxCollider>(); });
        board = engine.CreateGameObject("Board");
        cell = engine.CreateGameObject("Cell", &board->transform());
        cell->transform().SetPosition({2, 0, 3});
        grid = cell->AddComponent<Morvane::OccupiedGrid>();
        // Which of the two is instantiated depends on lockType when the request is served: Locked
        // gives the padlock, and the value a new cell starts with gives the blocker.
        grid->lockedGridPrefab = lockedTmpl;
        grid->occupiedGridPrefab = occupiedTmpl;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    GameObject* Child(const std::string& name) { return engine.CreateGameObject(name, &cell->transform()); }
    std::string MarkerName() {
        // A cell without a marker yields null, so the name is read only after that test; a missing
        // marker then fails the comparison instead of crashing.
        GameObject* m = grid->GetOccupiedChildGrid();
        return m ? m->name() : "";
    }
};

struct LookupCase {
    const char* childName;
    bool isMarker;
};
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.childName;
}

class MarkerLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(MarkerLookup, ByLowerCaseSubstringOfTheChildName) {
    Cell c;
    // An ordinary child comes first, so the lookup has to pass over it and return the later
    // sibling.
    c.Child("Piece");
    c.Child(GetParam().childName);
    EXPECT_EQ(c.grid->IsOccupied(), GetParam().isMarker);
    if (GetParam().isMarker) {
        EXPECT_EQ(c.MarkerName(), GetParam().childName);
    }
}

// A name counts if, in lower case, it contains "locked", "occupied" or a template's name.
// "UnLocKed piece" matches through "locked" and "padlock(Clone)" through the Padlock template,
// while "Block" is too short to contain "blocker".
INSTANTIATE_TEST_SUITE_P(Names, MarkerLookup,
                         ::testing::Values(LookupCase{"Piece(Clone)", false}, LookupCase{"LOCKED", true},
                                           LookupCase{"UnLocKed piece", true},
                                           LookupCase{"cellOccupiedMarker", true},
                                           LookupCase{"padlock(Clone)", true}, LookupCase{"BLOCKER", true},
                                           LookupCase{"Block", false}, LookupCase{"", false}));

TEST(OccupiedGrid, UnsetOrNamelessTemplatesDoNotMakeEveryChildAMarker) {
    Cell c;
    // With one template unset and the other renamed, only the fixed words can still mark a child,
    // as "locked" does below.
    c.grid->occupiedGridPrefab = nullptr;
    c.lockedTmpl->SetName("");
    c.Child("Piece");
    EXPECT_FALSE(c.grid->IsOccupied());
    c.Child("locked");
    EXPECT_TRUE(c.grid->IsOccupied());
}

TEST(OccupiedGrid, ReverseOnAFreeCellLocksNextFrameAndFreesTheFrameAfter) {
    Cell c;
    c.grid->lockType = Morvane::OccupiedGrid::LockType::Locked;
    c.grid->ReverseGridOccupy();
    EXPECT_FALSE(c.grid->IsOccupied()) << "served on the next frame";
    c.Step();
    EXPECT_EQ(c.MarkerName(), "Padlock(Clone)");
    c.grid->ReverseGridOccupy();
    // On a blocked cell the same call raises the opposite request, and the marker stays until the
    // next step.
    EXPECT_TRUE(c.grid->setGridFree);
    c.Step();
    EXPECT_FALSE(c.grid->IsOccupied());
    EXPECT_EQ(c.cell->transform().childCount(), 0) << "removed at once, not at the end of a frame";
}

TEST(OccupiedGrid, BothRequestsOnABlockedCellRemoveThenCreate) {
    Cell c;
    c.grid->setGridOccupied = true;
    c.Step();
    ASSERT_EQ(c.MarkerName(), "Blocker(Clone)");
    // The type changes while the old blocker is in place, so finding a padlock at the end proves
    // that a new marker was made and the old one was not kept.
    c.grid->lockType = Morvane::OccupiedGrid::LockType::Locked;
    c.grid->setGridOccupied = true;
    c.grid->setGridFree = true;
    // One step serves only the removal; the creation waits for the step after.
    c.Step();
    EXPECT_FALSE(c.grid->IsOccupied());
    EXPECT_TRUE(c.grid->setGridOccupied) << "still pending";
    c.Step();
    EXPECT_EQ(c.MarkerName(), "Padlock(Clone)");
    EXPECT_FALSE(c.grid->setGridOccupied);
}

TEST(OccupiedGrid, MarkerSitsAtTheCellPlusTheOffsetAndRequestsOnItAreHarmless) {
    Cell c;
    c.cell->transform().SetLocalScale({2, 2, 2});
    c.grid->occupiedOffset = {0, 0.5f, 0};
    c.grid->setGridOccupied = true;
    c.Step();
    GameObject* m = c.grid->GetOccupiedChildGrid();
    ASSERT_NE(m, nullptr);
    // The offset is added in world units: (2, 0, 3) plus (0, 0.5, 0) gives y 0.5. Scaled by the
    // cell's factor of 2 it would be 1.
    EXPECT_EQ(m->transform().position(), (Vector3{2, 0.5f, 3}));
    EXPECT_EQ(m->transform().localScale(), Vector3::one);
    c.grid->setGridOccupied = true;  // already blocked: nothing more
    c.Step();
    EXPECT_EQ(c.cell->transform().childCount(), 1);
    c.grid->setGridFree = true;
    c.Step();
    c.grid->setGridFree = true;  // nothing to remove
    c.Step();
    EXPECT_EQ(c.cell->transform().childCount(), 0);
}

TEST(OccupiedGrid, LockedMarkerCollidersFollowTheBoardsClickableSetting) {
    for (bool clickable : {true, false}) {
        Cell c;
        // The setting lives on the cell's parent and is in place before the step that creates the
        // marker.
        auto* gen = c.board->AddComponent<Morvane::GridGenerator>();
        gen->isLockedGridClickable = clickable;
        c.grid->lockType = Morvane::OccupiedGrid::LockType::Locked;
        c.grid->setGridOccupied = true;
        c.Step();
        auto* col = c.grid->GetOccupiedChildGrid()->GetComponent<engine::BoxCollider>();
        EXPECT_EQ(col->enabled(), clickable);
    }
}

TEST(OccupiedGrid, WithASeparateVisualTheMarkerOnlyBlocks) {
    Cell c;
    c.cell->AddComponent<Morvane::CreateNewVisualAtStart>();
    c.grid->lockType = Morvane::OccupiedGrid::LockType::Locked;
    c.grid->setGridOccupied = true;
    c.Step();
    GameObject* m = c.grid->GetOccupiedChildGrid();
    EXPECT_FALSE(m->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(m->GetComponent<engine::BoxCollider>()->enabled());
    // Blocking rests on the marker child being there, not on its renderer or collider, which are
    // both off here.
    EXPECT_TRUE(c.grid->IsOccupied());
}

TEST(OccupiedGrid, UnlockDestroysTheCoverAtTheEndOfTheFrameAndFreesTheCell) {
    Cell c;
    c.grid->setGridOccupied = true;
    c.Step();
    GameObject* cover = c.engine.CreateGameObject("Cover");
    // The reference turns false once the object is destroyed, which the raw pointer cannot show.
    // It still holds right after the call because the destruction is deferred.
    engine::Ref<GameObject> coverRef(cover);
    c.grid->UnlockThisGrid(cover);
    EXPECT_TRUE(coverRef);
    c.Step();
    EXPECT_FALSE(coverRef);
    EXPECT_FALSE(c.grid->IsOccupied());
}

TEST(OccupiedGrid, LockTypeSetterRespectsTheSwitch) {
    Cell c;
    int raised = 0;
    c.grid->OnOverwriteValue.AddListener([&] { ++raised; });
    // Value 0 selects Locked. The listener counts the changes that were accepted, so with the
    // switch off neither the type nor the count may move.
    c.grid->OverwriteValue_LockType(0);
    EXPECT_EQ(c.grid->lockType, Morvane::OccupiedGrid::LockType::Locked);
    EXPECT_EQ(raised, 1);
    c.grid->canOverwriteValuesByUI = false;
    c.grid->OverwriteValue_LockType(1);
    EXPECT_EQ(c.grid->lockType, Morvane::OccupiedGrid::LockType::Locked);
    EXPECT_EQ(raised, 1);
    // No marker was requested in this test, so a Locked type alone does not stop a card from being
    // dealt.
    EXPECT_TRUE(c.grid->CanDealCard());
}

}  // namespace
