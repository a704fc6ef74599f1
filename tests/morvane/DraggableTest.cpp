#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider.h"
#include "morvane/Draggable.h"

namespace morvane_test {
namespace {

using Morvane::Draggable;

// A board of two free cells and one with pieces, and an offered stack in a slot beside it.
struct Drag : ::testing::Test {
    Board b;
    GameObject* free1 = nullptr;
    GameObject* free2 = nullptr;
    GameObject* taken = nullptr;
    GameObject* slot = nullptr;

    void SetUp() override {
        free1 = b.Cell(Vector3(0, 0, 0));
        free2 = b.Cell(Vector3(1, 0, 0));
        taken = b.Cell(Vector3(2, 0, 0));
        b.Stack(taken, {kBlue});
        slot = b.engine.CreateGameObject("Slot", &b.root->transform());
        slot->transform().SetPosition(Vector3(0, 0, -3));
    }

    Draggable* Offer(int pieces, Color c = kRed, GameObject* at = nullptr) {
        GameObject* holder = at ? at : slot;
        GameObject* container = b.engine.CreateGameObject("Container", &holder->transform());
        container->transform().SetLocalPosition(Vector3::zero);
        container->AddComponent<engine::BoxCollider>();
        container->AddComponent<Morvane::SphereCaster>()->sphereRadius = 0.4f;
        auto* d = container->AddComponent<Draggable>();
        for (int i = 0; i < pieces; ++i) {
            GameObject* p = b.Piece(container, c);
            p->transform().SetPosition(container->transform().position() +
                                       Vector3::up * Board::kSpacing * static_cast<float>(i + 1));
        }
        return d;
    }

    static engine::PointerEventData Event() { return engine::PointerEventData{}; }

    // As if carried over `cell` (or nowhere) and let go there.
    void CarryOver(Draggable* d, GameObject* cell, Vector3 at) {
        d->transform().SetPosition(at);
        d->tempCollidingGrid = cell;
    }
};

TEST_F(Drag, ClosestFreeObjectSkipsThoseWithChildrenAndKeepsTheFirstOfEquals) {
    b.Step();
    using V = std::vector<GameObject*>;
    // free1 and free2 are equally far from (0.5, 0, 0): the first listed wins.
    EXPECT_EQ(Draggable::FindClosestObject(Vector3(0.5f, 0, 0), V{free2, free1}), free2);
    EXPECT_EQ(Draggable::FindClosestObject(Vector3(0.5f, 0, 0), V{free1, free2}), free1);
    EXPECT_EQ(Draggable::FindClosestObject(Vector3(2, 0, 0), V{taken, free2}), free2);
    EXPECT_EQ(Draggable::FindClosestObject(Vector3(2, 0, 0), V{taken}), nullptr);
    EXPECT_EQ(Draggable::FindClosestObject(Vector3(2, 0, 0), V{}), nullptr);
    // The transform overload does not look at children.
    EXPECT_EQ(Draggable::FindClosestObject(taken->transform(), V{free1, taken}), taken);
}

TEST_F(Drag, DropOnAFreeCellMovesThePiecesAndAsksForACheck) {
    Draggable* d = Offer(3);
    b.Step();
    GameObject* container = &d->gameObject();
    engine::Ref<GameObject> ref = container;
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 3; ++i) pieces.push_back(&container->transform().GetChild(i)->gameObject());
    CarryOver(d, free1, Vector3(0, 1, 0));
    d->OnPointerUp(Event());
    b.RunFor(0.3f);  // 1 unit at 5 units per second
    ASSERT_EQ(Board::Count(free1), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(&free1->transform().GetChild(i)->gameObject(), pieces[i]);
    // The bottom piece stands one spacing above the cell, where the container put it.
    EXPECT_EQ(pieces[0]->transform().position(), Vector3(0, Board::kSpacing, 0));
    EXPECT_FALSE(ref);  // destroyed at the end of the frame it landed
    EXPECT_EQ(b.host.vibrations, 1);
    EXPECT_EQ(Board::Count(slot), 0);
}

// A release also ends the drag gesture; the two must not start two glides (twice the speed, two
// check requests).
TEST_F(Drag, ReleaseAndEndOfDragGlideOnce) {
    Draggable* d = Offer(2);
    b.Step();
    CarryOver(d, free1, Vector3(0, 2, 0));
    d->OnPointerUp(Event());
    d->OnEndDrag(Event());
    b.Step(6);  // 0.1 s
    EXPECT_NEAR(d->transform().position().y, 2.0f - 0.5f - 5.0f * Board::kDt, 0.02f);
    b.RunFor(0.5f);
    EXPECT_EQ(Board::Count(free1), 2);
    b.Step(2);
    EXPECT_EQ(b.host.vibrations, 1);
}

TEST_F(Drag, ReleaseOverAnOccupiedCellGlidesBackAtFiveUnitsPerSecond) {
    Draggable* d = Offer(2);
    b.Step();
    // The closest-free rule never picks the taken cell.
    d->tempCollidingGrid = Draggable::FindClosestObject(Vector3(2, 1, 0), {taken});
    d->transform().SetPosition(Vector3(0, 0, -1));
    d->OnPointerUp(Event());
    b.Step(6);
    EXPECT_NEAR(d->transform().position().z, -1.5f - 5.0f * Board::kDt, 0.02f);
    b.RunFor(0.5f);
    EXPECT_EQ(d->transform().position(), Vector3(0, 0, -3));
    EXPECT_FALSE(d->isMovingBack);
    EXPECT_TRUE(d->canDrag);
    EXPECT_EQ(Board::Colors(taken), std::vector<Color>{kBlue});
}

// Two stacks released towards one free cell: the first to arrive takes it, the other returns.
TEST_F(Drag, SecondStackForTheSameCellGoesBack) {
    GameObject* slot2 = b.engine.CreateGameObject("Slot2", &b.root->transform());
    slot2->transform().SetPosition(Vector3(3, 0, -3));
    Draggable* first = Offer(2, kRed);
    Draggable* second = Offer(3, kGreen, slot2);
    b.Step();
    CarryOver(first, free1, Vector3(0, 0.5f, 0));
    CarryOver(second, free1, Vector3(0, 2, 0));
    first->OnPointerUp(Event());
    second->OnPointerUp(Event());
    b.RunFor(0.6f);
    EXPECT_EQ(Board::Colors(free1), (std::vector<Color>{kRed, kRed}));
    b.RunFor(2.0f);
    EXPECT_EQ(second->transform().position(), Vector3(3, 0, -3));
    EXPECT_EQ(Board::Count(&second->gameObject()), 3);
    EXPECT_TRUE(second->canDrag);
}

// A check that became pending while the stack was carried refuses the release; the stack must
// still return to its slot instead of hanging where it was let go.
TEST_F(Drag, RefusedReleaseReturnsTheStackToItsSlot) {
    Draggable* d = Offer(2);
    d->cannotDragWhileCheckingNeighbours = true;
    b.Step();
    CarryOver(d, free1, Vector3(0, 1, 0));
    free2->GetComponent<Morvane::CheckNeighbours>()->timeBetweenChecks = 5;
    b.Stack(free2, {kRed});
    GameObject* n = b.Cell(Vector3(1, 0, 1));
    b.Stack(n, {kBlue, kRed});
    free2->GetComponent<Morvane::CheckNeighbours>()->StartCheckNeighbourColorsCoroutine(0, false);
    b.Step(2);
    ASSERT_FALSE(b.queue->GetQueue().empty());
    d->OnPointerUp(Event());
    d->OnEndDrag(Event());
    b.RunFor(1.5f);
    EXPECT_EQ(d->transform().position(), Vector3(0, 0, -3));
    EXPECT_EQ(Board::Count(free1), 0);
    EXPECT_EQ(Board::Count(&d->gameObject()), 2);
}

// Player input waits for focus: while the camera looks at another board, a carried stack goes
// back to its slot instead of landing.
TEST_F(Drag, BoardTheCameraIsNotOnTakesNoDrop) {
    GameObject* other = b.engine.CreateGameObject("Other Board");
    other->AddComponent<Morvane::ShowcaseParent>();
    b.engine.CreateGameObject("Main Camera", &other->transform())->AddComponent<engine::Camera>();
    Draggable* d = Offer(2);
    b.Step();
    CarryOver(d, free1, Vector3(0, 1, 0));
    d->OnPointerUp(Event());
    d->OnEndDrag(Event());
    b.RunFor(1.5f);
    EXPECT_EQ(Board::Count(free1), 0);
    EXPECT_EQ(Board::Count(&d->gameObject()), 2);
}

TEST_F(Drag, PowerUpModeIgnoresTheGestureButACarriedStackStillGoesHome) {
    Draggable* d = Offer(2);
    b.Step();
    b.host.powerUp = true;
    d->OnPointerDown(Event());
    d->OnDrag(Event());
    EXPECT_EQ(d->transform().position(), Vector3(0, 0, -3));
    CarryOver(d, free1, Vector3(0, 1, 0));
    d->OnPointerUp(Event());
    d->OnEndDrag(Event());
    b.RunFor(1.0f);
    EXPECT_EQ(Board::Count(free1), 0);
    EXPECT_EQ(d->transform().position(), Vector3(0, 0, -3));
}

TEST_F(Drag, TutorialCheckpointPerPieceOnTheFirstLevelOnly) {
    for (int level : {0, 1}) {
        b.host.level = level;
        b.host.checkpoints = 0;
        GameObject* cell = level == 0 ? free1 : free2;
        Draggable* d = Offer(5, level == 0 ? kRed : kGreen);
        b.Step();
        CarryOver(d, cell, cell->transform().position() + Vector3(0, 0.2f, 0));
        d->OnPointerUp(Event());
        b.RunFor(0.2f);
        ASSERT_EQ(Board::Count(cell), 5);
        EXPECT_EQ(b.host.checkpoints, level == 0 ? 5 : 0) << level;
    }
}

TEST_F(Drag, HighlightMarkerFollowsTheTargetAndGoesWithTheContainer) {
    b.engine.templates().Add("Ring", [](GameObject&) {});
    Draggable* d = Offer(1);
    d->gridHighlightPrefab = b.engine.templates().GetMutable("Ring");
    d->gridHighlightPlacementOffset = Vector3(0, 0.5f, 0);
    d->gridHighlightedColor = kYellow;
    b.Step();
    GameObject* marker = d->tempGridHighlightObj.get();
    ASSERT_NE(marker, nullptr);
    engine::Ref<GameObject> markerRef = marker;
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(marker->transform().parent(), nullptr);

    d->tempCollidingGrid = free2;
    d->HighlightGrid(true);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(marker->transform().position(), Vector3(1, 0.5f, 0));
    EXPECT_EQ(free2->GetComponent<Morvane::ColorManager>()->GetColor(), kYellow);
    d->HighlightGrid(false);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_NE(free2->GetComponent<Morvane::ColorManager>()->GetColor(), kYellow);

    CarryOver(d, free2, Vector3(1, 0.1f, 0));
    d->OnPointerUp(Event());
    b.RunFor(0.2f);
    ASSERT_EQ(Board::Count(free2), 1);
    EXPECT_FALSE(markerRef);
}

TEST_F(Drag, SnapBackKeepsTheContainerReadyInItsSlot) {
    Draggable* d = Offer(2);
    d->snapBackToStartPosAfterDragFinished = true;
    d->destroyAfterDragFinished = false;
    b.Step();
    CarryOver(d, free1, Vector3(0, 0.2f, 0));
    d->OnPointerUp(Event());
    b.RunFor(0.2f);
    EXPECT_EQ(Board::Count(free1), 2);
    EXPECT_TRUE(d->canDrag);
    EXPECT_EQ(d->transform().position(), Vector3(0, 0, -3));
    EXPECT_EQ(d->transform().parent(), &slot->transform());
}

}  // namespace
}  // namespace morvane_test

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace morvane_test {
namespace {

// The same board seen by a camera straight above it, with the ground the pointer ray hits.
struct Pointer : Drag {
    engine::Camera* cam = nullptr;

    void SetUp() override {
        Drag::SetUp();
        GameObject* camObj = b.engine.CreateGameObject("Main Camera", &b.root->transform());
        camObj->transform().SetPosition(Vector3(0, 20, -1));
        camObj->transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        cam = camObj->AddComponent<engine::Camera>();
        cam->SetOrthographicSize(6);
        GameObject* ground = b.engine.CreateGameObject("Ground", &b.root->transform());
        ground->SetLayer(7);
        ground->transform().SetPosition(Vector3(0, -0.06f, 0));
        ground->AddComponent<engine::BoxCollider>()->size = Vector3(40, 0.1f, 40);
    }
    engine::PointerEventData At(Vector3 world) const {
        engine::PointerEventData e;
        const Vector3 s = cam->WorldToScreenPoint(world);
        e.position = engine::Vector2(s.x, s.y);
        return e;
    }
    Draggable* ReachingOffer(int pieces) {
        Draggable* d = Offer(pieces);
        // Reaches the cell under the carried stack, not the ones beside it.
        d->GetComponent<Morvane::SphereCaster>()->sphereRadius = 1.0f;
        d->gridHighlightedColor = kYellow;
        return d;
    }
};

TEST_F(Pointer, PressLiftsTheStackOverThePointerAndLightsTheCellUnderIt) {
    Draggable* d = ReachingOffer(2);
    b.Step();
    d->OnPointerDown(At(Vector3(1, 0, 0)));
    EXPECT_NEAR(d->transform().position().x, 1.0f, 0.02f);
    EXPECT_NEAR(d->transform().position().y, 1.0f, 1e-4f);  // carried 1 above the slot
    EXPECT_NEAR(d->transform().position().z, 0.0f, 0.02f);
    EXPECT_EQ(d->tempCollidingGrid.get(), free2);
    EXPECT_EQ(free2->GetComponent<Morvane::ColorManager>()->GetColor(), kYellow);

    // Over the taken cell nothing is targeted; the release puts every cell's colour back.
    d->OnDrag(At(Vector3(2, 0, 0)));
    EXPECT_EQ(d->tempCollidingGrid.get(), nullptr);
    d->OnPointerUp(At(Vector3(2, 0, 0)));
    EXPECT_NE(free2->GetComponent<Morvane::ColorManager>()->GetColor(), kYellow);
    b.RunFor(1.5f);
    EXPECT_EQ(d->transform().position(), Vector3(0, 0, -3));
    EXPECT_EQ(Board::Colors(taken), std::vector<Color>{kBlue});

    d->OnPointerDown(At(Vector3(1, 0, 0)));
    d->OnDrag(At(Vector3(0.1f, 0, 0.1f)));
    d->OnPointerUp(At(Vector3(0.1f, 0, 0.1f)));
    b.RunFor(0.5f);
    EXPECT_EQ(Board::Count(free1), 2);
}

// A lost focus or a cancelled touch is not the player letting go: the stack goes home and
// the cell it hung over is neither taken nor left lit.
TEST_F(Pointer, CancelledGestureSendsTheStackBackToItsSlot) {
    Draggable* d = ReachingOffer(2);
    b.Step();
    d->OnPointerDown(At(Vector3(1, 0, 0)));
    d->OnDrag(At(Vector3(0.1f, 0, 0.1f)));
    ASSERT_EQ(d->tempCollidingGrid.get(), free1);
    engine::PointerEventData e = At(Vector3(0.1f, 0, 0.1f));
    e.cancelled = true;
    e.dragging = true;
    d->OnPointerUp(e);
    d->OnEndDrag(e);
    b.RunFor(1.5f);
    EXPECT_EQ(d->transform().position(), Vector3(0, 0, -3));
    EXPECT_EQ(Board::Count(free1), 0);
    EXPECT_EQ(d->transform().childCount(), 2);
    EXPECT_NE(free1->GetComponent<Morvane::ColorManager>()->GetColor(), kYellow);
    // Still the player's to place.
    d->OnPointerDown(At(Vector3(1, 0, 0)));
    d->OnDrag(At(Vector3(0.1f, 0, 0.1f)));
    d->OnPointerUp(At(Vector3(0.1f, 0, 0.1f)));
    b.RunFor(0.5f);
    EXPECT_EQ(Board::Count(free1), 2);
}

// A tap on a stack still gliding onto its cell neither lifts nor re-targets it: its pieces end
// on the cell they stand on, and the other cell stays free.
TEST_F(Pointer, GlidingStackCannotBePickedUp) {
    Draggable* d = ReachingOffer(2);
    b.Step();
    d->OnPointerDown(At(Vector3(0, 0, 0)));
    d->OnDrag(At(Vector3(0.1f, 0, 0.1f)));
    ASSERT_EQ(d->tempCollidingGrid.get(), free1);
    d->OnPointerUp(At(Vector3(0.1f, 0, 0.1f)));
    b.Step(3);  // gliding down onto free1
    ASSERT_TRUE(d->isMovingBack);
    const Vector3 mid = d->transform().position();
    d->OnPointerDown(At(Vector3(1, 0, 0)));
    d->OnDrag(At(Vector3(1, 0, 0)));
    EXPECT_EQ(d->tempCollidingGrid.get(), free1);
    d->OnPointerUp(At(Vector3(1, 0, 0)));
    EXPECT_LE((d->transform().position() - mid).Magnitude(), 0.1f);
    b.RunFor(1.0f);
    EXPECT_EQ(Board::Count(free1), 2);
    EXPECT_EQ(Board::Count(free2), 0);
    for (int i = 0; i < Board::Count(free1); ++i) {
        const Vector3 p = free1->transform().GetChild(i)->position();
        EXPECT_NEAR(p.x, 0.0f, 0.02f);
        EXPECT_NEAR(p.z, 0.0f, 0.02f);
    }
}

// The last offer on the board (no other container resets the cells): of the cells it passes
// over only the one under it stays lit.
TEST_F(Pointer, OnlyTheTargetCellStaysLitWhileTheLastOfferIsCarried) {
    GameObject* far = b.Cell(Vector3(-2, 0, 0));
    Draggable* d = ReachingOffer(2);
    b.Step();
    auto lit = [&](GameObject* cell) {
        return cell->GetComponent<Morvane::ColorManager>()->GetColor() == kYellow;
    };
    d->OnPointerDown(At(Vector3(-2, 0, 0)));
    ASSERT_EQ(d->tempCollidingGrid.get(), far);
    EXPECT_TRUE(lit(far));
    d->OnDrag(At(Vector3(1, 0, 0)));
    ASSERT_EQ(d->tempCollidingGrid.get(), free2);
    EXPECT_TRUE(lit(free2));
    EXPECT_FALSE(lit(far));
    EXPECT_FALSE(lit(free1));
    // Off the board nothing stays lit.
    d->OnDrag(At(Vector3(-6, 0, -6)));
    EXPECT_EQ(d->tempCollidingGrid.get(), nullptr);
    for (GameObject* c : {far, free1, free2}) EXPECT_FALSE(lit(c));
    d->OnPointerUp(At(Vector3(-6, 0, -6)));
}

TEST_F(Pointer, PendingCheckRefusesThePressWhenSoConfigured) {
    Draggable* d = ReachingOffer(2);
    d->cannotDragWhileCheckingNeighbours = true;
    b.Step();
    b.queue->queue.emplace_back(taken->GetComponent<Morvane::CheckNeighbours>());
    d->OnPointerDown(At(Vector3(1, 0, 0)));
    d->OnDrag(At(Vector3(1, 0, 0)));
    EXPECT_EQ(d->transform().position(), Vector3(0, 0, -3));
    EXPECT_EQ(d->tempCollidingGrid.get(), nullptr);
    b.queue->queue.clear();
}

TEST_F(Pointer, SnappingStandsOnTheTargetedCellAndFollowsAgainOffTheBoard) {
    Draggable* d = ReachingOffer(1);
    d->isSnappingToGrid = true;
    b.Step();
    d->OnPointerDown(At(Vector3(1.2f, 0, 0.2f)));
    EXPECT_EQ(d->transform().position(), Vector3(1, 0, 0));
    d->OnDrag(At(Vector3(-3, 0, -2)));
    EXPECT_EQ(d->tempCollidingGrid.get(), nullptr);
    EXPECT_NEAR(d->transform().position().x, -3.0f, 0.02f);
    EXPECT_NEAR(d->transform().position().y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace morvane_test
