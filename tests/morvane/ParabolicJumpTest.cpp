/*
 * Checks a piece's flight, from the arc formula to the re-checks that its landing asks for. Flight
 * moves a lone piece frame by frame and compares path, duration and rotation. Marked adds physics
 * and the jump-end marker, whose contact with the piece can also end a jump. The tests with cells
 * and stacks use a Board and read its host's vibration count as the number of re-check requests,
 * so they have to step past the landing before they compare it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BoardFixture.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/ParabolicJump.h"
#include "morvane/ParabolicJumpEnd.h"

namespace morvane_test {
namespace {

using engine::Quaternion;
using Morvane::ParabolicJump;

// A lone piece in the scene (no board around it).
struct Flight : ::testing::Test {
    engine::Engine engine;
    RecordingHost host;
    Morvane::Host::Scope scope{host};
    GameObject* piece = nullptr;
    ParabolicJump* jump = nullptr;

    void SetUp() override {
        piece = engine.CreateGameObject("Piece");
        jump = piece->AddComponent<ParabolicJump>();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(Board::kDt);
    }
    // Flies to target, recording the highest and lowest y seen; returns the frames taken.
    int Fly(Vector3 target, float& maxY, float& minY, float dt = Board::kDt) {
        jump->SimpleJump(target, false);
        // Both extremes begin at the starting height, so a flight that never rises or dips still
        // reports a true value.
        maxY = minY = piece->transform().position().y;
        int frames = 0;
        // The frame limit turns a jump that never ends into a failed check instead of a hang.
        while (jump->IsJumping() && frames < 1000) {
            engine.Step(dt);
            ++frames;
            maxY = std::max(maxY, piece->transform().position().y);
            minY = std::min(minY, piece->transform().position().y);
        }
        return frames;
    }
};

TEST(ParabolicJumpArc, SineTakesTimeUnclampedLerpClamped) {
    struct Case {
        float t;
        Vector3 expected;
    };
    const Vector3 s(0, 0, 0), e(10, 2, 0);
    const float h = 3;
    // The point is the straight line at t held within 0 to 1, plus 3 x sin(pi t) upwards. At t =
    // 0.5 that is y 1 + 3 = 4. At t = 1.5 the line stays at the end, y 2, while the sine is -1, so
    // y is -1. At t = -0.5 the line stays at the start and y is -3.
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{0.5f, {5, 1 + 3, 0}}, Case{1, {10, 2, 0}},
                          Case{1.5f, {10, 2 - 3, 0}}, Case{-0.5f, {0, -3, 0}}}) {
        const Vector3 p = ParabolicJump::CalculateJumpArc(s, e, h, c.t);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << "t=" << c.t;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << "t=" << c.t;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << "t=" << c.t;
    }
}

TEST(ParabolicJumpHeight, FollowsDistanceUnlessHalfTheRiseIsLarger) {
    struct Case {
        Vector3 target;
        float height;
    };
    ParabolicJump j;
    // The expected values fit 1 + 0.3 x horizontal distance, capped at 4, or half the height
    // difference if that is larger. (3, 0, 4) is 5 away: 2.5. (0, 3, 0) has no horizontal
    // distance, so half the rise wins with 1.5, and (0, -5, 0) shows that a drop counts like a
    // rise. For (1, 1.5, 0) the 1.3 beats 0.75; measuring the slanted distance would give about
    // 1.54.
    for (const Case& c :
         {Case{{12, 0, 0}, 4.0f}, Case{{10, 0, 0}, 4.0f}, Case{{3, 0, 4}, 2.5f}, Case{{0, 0, 0}, 1.0f},
          Case{{0, 3, 0}, 1.5f}, Case{{0, 2, 0}, 1.0f}, Case{{0, -5, 0}, 2.5f}, Case{{1, 1.5f, 0}, 1.3f}})
        EXPECT_NEAR(j.JumpHeight(Vector3::zero, c.target), c.height, 1e-5f)
            << c.target.x << "," << c.target.y;
}

// The flight peaks at its height above the straight line, half way.
TEST_F(Flight, ArcPeaksAtTheJumpHeight) {
    for (float d : {5.0f, 10.0f, 14.0f}) {
        piece->transform().SetPosition(Vector3::zero);
        float maxY = 0, minY = 0;
        Fly(Vector3(d, 0, 0), maxY, minY);
        // Start and target are both at y 0, so the highest y is the jump height itself. The
        // tolerance allows for the true peak falling between two frames.
        EXPECT_NEAR(maxY, jump->JumpHeight(Vector3::zero, Vector3(d, 0, 0)), 0.02f) << d;
        EXPECT_GE(minY, -1e-5f);
        EXPECT_EQ(piece->transform().position(), Vector3(d, 0, 0));
    }
}

TEST_F(Flight, LastsItsDurationAndLandsExactlyOnTarget) {
    const Vector3 target(3, 0.5f, 1);
    jump->SimpleJump(target, false);
    // The jump counts as running as soon as the call returns, before any step; the loops that wait
    // on IsJumping depend on this.
    EXPECT_TRUE(jump->IsJumping());
    const float start = engine::Time::time();
    while (jump->IsJumping()) Step();
    // The end is noticed only on a frame, so the measured time can differ from 0.5 s by about one
    // frame.
    EXPECT_NEAR(engine::Time::time() - start, 0.5f, Board::kDt + 1e-4f);
    EXPECT_EQ(piece->transform().position(), target);
}

// With long frames the sine past t = 1 would put the piece below its target (under the board);
// the jump lands when its time is up instead.
TEST_F(Flight, LongFramesNeverDipBelowTheTarget) {
    for (float dt : {0.07f, 0.09f, 0.1f}) {
        piece->transform().SetPosition(Vector3::zero);
        float maxY = 0, minY = 0;
        const int frames = Fly(Vector3(4, 0, 0), maxY, minY, dt);
        // With 0.07 s frames the eighth ends at 0.56 s, so t = 1.12. For a jump of height 2.2 the
        // bare arc would put the piece at about y -0.81 there.
        EXPECT_GE(minY, -1e-4f) << "dt=" << dt;
        // For 0.07 s frames 0.5 / 0.07 is about 7.1, so the limit is 8 + 1 = 9 frames.
        EXPECT_LE(frames, static_cast<int>(std::ceil(0.5f / dt)) + 1) << "dt=" << dt;
        EXPECT_EQ(piece->transform().position(), Vector3(4, 0, 0));
    }
}

TEST_F(Flight, LandsWithTheRotationItLeftWithWhenNothingIsForced) {
    const Quaternion start = Quaternion::Euler(10, 40, 0);
    piece->transform().SetRotation(start);
    // Left without a value because Fly assigns both before it reads them.
    float maxY, minY;
    Fly(Vector3(2, 0, 3), maxY, minY);
    EXPECT_EQ(piece->transform().rotation(), start);
}

TEST_F(Flight, TurnsAlongThePathAndTakesTheForcedLocalRotationAtLanding) {
    jump->localRotationForced = Vector3(0, 30, 0);
    jump->SimpleJump(Vector3(4, 0, 0), false);
    Step(10);
    // Mid-flight the piece is turned (forward towards where it was, rolled 90 degrees).
    EXPECT_NE(piece->transform().rotation(), Quaternion::identity);
    while (jump->IsJumping()) Step();
    EXPECT_EQ(piece->transform().localRotation(), Quaternion::Euler(0, 30, 0));
}

TEST_F(Flight, DealingOffsetAppliesAtLandingWhenNothingIsForced) {
    // The piece starts unrotated, so the landing rotation is the offset alone.
    jump->applyRotationOffsetAtDealing = Vector3(0, 90, 0);
    float maxY, minY;
    Fly(Vector3(1, 0, 1), maxY, minY);
    EXPECT_EQ(piece->transform().rotation(), Quaternion::Euler(0, 90, 0));
}

// In flight the piece turns along its path plus the offset of where it came from: a board cell
// (one with OccupiedGrid) or anywhere else (dealt from a slot, or its cell is gone).
TEST_F(Flight, TurnsWithTheOffsetOfWhereItCameFrom) {
    // The two offsets differ so that the rotation in flight shows which one was chosen.
    jump->applyRotationOffsetAtDealing = Vector3(0, 0, 10);
    jump->applyRotationOffsetAtStackChanging = Vector3(0, 0, 45);
    struct Case {
        const char* name;
        bool boardCell;
        bool cellGoesMidFlight;
        Vector3 offset;
    };
    for (const Case& c :
         {Case{"from a slot", false, false, {0, 0, 10}}, Case{"from a cell", true, false, {0, 0, 45}},
          Case{"cell destroyed", true, true, {0, 0, 10}}}) {
        SCOPED_TRACE(c.name);
        GameObject* from = engine.CreateGameObject("From");
        if (c.boardCell) from->AddComponent<Morvane::OccupiedGrid>();
        piece->transform().SetPosition(Vector3::zero);
        piece->transform().SetRotation(Quaternion::identity);
        // Where the piece came from is handed over explicitly; in this test it is never a child of
        // that object.
        jump->parentAtStartOfJump = from;
        jump->SimpleJump(Vector3(4, 0, 0), false);
        // Takes effect at once, so the very next frame has to cope with a missing origin and use
        // the dealing offset.
        if (c.cellGoesMidFlight) engine.DestroyImmediate(from);
        Step(3);
        // Two neighbouring positions are needed because the rotation looks from the current
        // position back to the previous one.
        const Vector3 here = piece->transform().position();
        Step();
        const Vector3 now = piece->transform().position();
        const Quaternion expected =
            Quaternion::LookRotation(here - now, Vector3::up) * Quaternion::Euler(c.offset);
        // A quaternion and its negative describe the same rotation, hence the absolute value of
        // the dot product.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(piece->transform().rotation(), expected)), 1.0f, 1e-4f);
        while (jump->IsJumping()) Step();
        if (!c.cellGoesMidFlight) engine.DestroyImmediate(from);
    }
}

TEST_F(Flight, SimpleMoveGlidesAtItsSpeedWithoutTurning) {
    const Quaternion start = Quaternion::Euler(0, 15, 0);
    piece->transform().SetRotation(start);
    jump->SimpleMove(Vector3(2, 0, 0), false);
    Step(12);  // 0.2 s at 5 units per second
    EXPECT_NEAR(piece->transform().position().x, 1.0f, 0.02f);
    // A glide has no arc, so the height must stay level part way along, not just at the end.
    EXPECT_NEAR(piece->transform().position().y, 0.0f, 1e-5f);
    EXPECT_EQ(piece->transform().rotation(), start);
    int frames = 0;
    while (jump->IsJumping() && frames++ < 200) Step();
    EXPECT_FALSE(jump->IsJumping());
    EXPECT_EQ(piece->transform().position(), Vector3(2, 0, 0));
}

TEST_F(Flight, TargetOffsetIsAddedToEveryTarget) {
    jump->targetPositionOffset = Vector3(0, 0.25f, 0);
    float maxY, minY;
    Fly(Vector3(1, 0, 0), maxY, minY);
    EXPECT_EQ(piece->transform().position(), Vector3(1, 0.25f, 0));
}

TEST_F(Flight, ZeroDurationLandsAtOnce) {
    // With no duration, progress cannot be computed as elapsed time over duration, yet the first
    // step must still land the piece.
    jump->jumpDuration = 0;
    jump->SimpleJump(Vector3(5, 0, 0), false);
    Step();
    EXPECT_FALSE(jump->IsJumping());
    EXPECT_EQ(piece->transform().position(), Vector3(5, 0, 0));
}

// --- the jump-end marker -----------------------------------------------------------------------

void RegisterMarker(engine::Engine& e) {
    engine::PhysicsSystem::Install(e);
    // Nothing hands this template to the jump, so the registered name is the only link between
    // them. The tests based on plain Flight do not register it, and their jumps end by time alone.
    e.templates().Add("ParabolicJumpEnd", [](GameObject& m) {
        auto* trigger = m.AddComponent<engine::SphereCollider>();
        trigger->radius = 0.05f;
        trigger->isTrigger = true;
        m.AddComponent<engine::MeshRenderer>();
        m.AddComponent<Morvane::ParabolicJumpEnd>();
    });
}

struct Marked : Flight {
    void SetUp() override {
        Flight::SetUp();
        RegisterMarker(engine);
        // Trigger contact needs a collider on the piece as well. With both radii at 0.05, the two
        // overlap once their centres are less than 0.1 apart at unit scale.
        piece->AddComponent<engine::SphereCollider>()->radius = 0.05f;
    }
    int Markers() {
        return static_cast<int>(engine::FindObjectsOfType<Morvane::ParabolicJumpEnd>(true).size());
    }
};

TEST_F(Marked, MarkerIsPlacedHiddenAndGoesWithTheLanding) {
    jump->SimpleJump(Vector3(2, 0, 0), false);
    // The marker exists right after the call, without a step.
    ASSERT_EQ(Markers(), 1);
    GameObject* marker = jump->jumpEndObject.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform().position(), Vector3(2, 0, 0));
    EXPECT_FALSE(marker->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_EQ(marker->GetComponent<Morvane::ParabolicJumpEnd>()->objectToPosition.get(), piece);
    while (jump->IsJumping()) Step();
    // Allows one more frame for the marker's removal, which need not be complete in the frame of
    // the landing.
    Step();
    EXPECT_EQ(Markers(), 0);
}

// A landed piece sits inside its marker; that must not finish the jump a second time (which
// would ask for every check twice).
TEST(ParabolicJumpMarker, LandingInsideTheMarkerFinishesOnce) {
    Board board;
    RegisterMarker(board.engine);
    GameObject* from = board.Cell(Vector3(0, 0, 0));
    GameObject* to = board.Cell(Vector3(1, 0, 0));
    GameObject* p = board.Piece(from, kRed);
    board.Step();
    p->transform().SetParent(&to->transform(), true);
    auto* j = p->GetComponent<ParabolicJump>();
    p->AddComponent<engine::SphereCollider>()->radius = 0.05f;
    // The piece already hangs under the receiving cell, so its parent no longer tells where it
    // left from; this field keeps the other cell for the re-check.
    j->parentAtStartOfJump = from;
    j->SimpleJump(to->transform().position() + Vector3::up * Board::kSpacing, false);
    // Read after take-off, so the difference counts only what the landing causes.
    const int before = board.host.vibrations;
    while (j->IsJumping()) board.Step();
    // Extra frames give a second finish, if there were one, time to show up in the count.
    board.Step(5);
    // One request for the cell it left and one for the cell it reached.
    EXPECT_EQ(board.host.vibrations - before, 2);
}

TEST_F(Marked, MarkerOfAFinishedJumpDoesNotEndALaterOne) {
    jump->SimpleJump(Vector3(3, 0, 0), false);
    auto* first = jump->jumpEndObject->GetComponent<Morvane::ParabolicJumpEnd>();
    // Copied while the marker still exists, because the landing removes it.
    const uint32_t oldId = first->jumpId;
    while (jump->IsJumping()) Step();

    // A stray marker of that old jump, touched during a new flight.
    GameObject* stray = engine.CreateGameObject("Stray");
    // Lets the test see the object go; a raw pointer would be left dangling.
    engine::Ref<GameObject> strayRef = stray;
    auto* end = stray->AddComponent<Morvane::ParabolicJumpEnd>();
    end->objectToPosition = piece;
    end->jumpId = oldId;
    jump->SimpleJump(Vector3(0, 0, 0), false);
    Step(3);
    // Called directly, so the contact does not depend on where the stray object stands. The marker
    // names the right piece but an old jumpId, and that mismatch has to keep the new flight going.
    end->OnTriggerEnter(piece->GetComponent<engine::SphereCollider>());
    EXPECT_TRUE(jump->IsJumping());
    Step();
    EXPECT_FALSE(strayRef);  // a stray marker goes when touched

    // Its own marker does end it.
    auto* own = jump->jumpEndObject->GetComponent<Morvane::ParabolicJumpEnd>();
    own->OnTriggerEnter(piece->GetComponent<engine::SphereCollider>());
    EXPECT_FALSE(jump->IsJumping());
    EXPECT_EQ(piece->transform().position(), Vector3(0, 0, 0));
}

TEST_F(Marked, OtherCollidersAreIgnored) {
    jump->SimpleJump(Vector3(3, 0, 0), false);
    GameObject* other = engine.CreateGameObject("Other");
    auto* c = other->AddComponent<engine::SphereCollider>();
    // The collider belongs to another object than the one in objectToPosition, so the contact may
    // neither end the jump nor remove the marker.
    jump->jumpEndObject->GetComponent<Morvane::ParabolicJumpEnd>()->OnTriggerEnter(c);
    EXPECT_TRUE(jump->IsJumping());
    EXPECT_EQ(Markers(), 1);
}

TEST_F(Marked, TwoJumpsOnOnePieceEndTogetherAndLeaveNoMarker) {
    jump->SimpleJump(Vector3(3, 0, 0), false);
    Step(2);
    jump->SimpleJump(Vector3(-3, 0, 0), false);
    // Starting a second jump neither cancels the first nor takes its marker away; both markers
    // have to be gone after the common end.
    EXPECT_EQ(Markers(), 2);
    int frames = 0;
    while (jump->IsJumping() && frames++ < 100) Step();
    EXPECT_FALSE(jump->IsJumping());
    Step();
    EXPECT_EQ(Markers(), 0);
}

TEST_F(Marked, PieceDestroyedInFlightTakesItsMarker) {
    jump->SimpleJump(Vector3(3, 0, 0), false);
    Step(3);
    // The piece never lands, so its marker has to disappear without a landing. Two steps leave
    // time for the piece to go first and the marker after it.
    engine::Destroy(piece);
    Step(2);
    EXPECT_EQ(Markers(), 0);
}

// --- re-checks at landing ----------------------------------------------------------------------

TEST(ParabolicJumpLanding, OnlyTheLastOfARunToLandRequeuesBothCells) {
    Board board;
    GameObject* from = board.Cell(Vector3(0, 0, 0));
    GameObject* to = board.Cell(Vector3(1, 0, 0));
    board.Stack(to, {kBlue});
    GameObject* a = board.Piece(from, kRed);
    GameObject* b = board.Piece(from, kRed);
    board.Step();

    // Both leave for the receiving stack, b a little later: a lands while b is still in the air
    // and asks for nothing; b's landing re-queues both cells.
    for (GameObject* p : {a, b}) {
        // Both pieces join the receiving cell before either takes off, so a's landing can find b
        // as a sibling still in flight.
        p->transform().SetParent(&to->transform(), true);
        p->GetComponent<ParabolicJump>()->parentAtStartOfJump = from;
    }
    // The two targets are 0.104 apart in height, so b comes to rest above a.
    a->GetComponent<ParabolicJump>()->SimpleJump(to->transform().position() + Vector3::up * 0.208f, false);
    board.Step(3);
    b->GetComponent<ParabolicJump>()->SimpleJump(to->transform().position() + Vector3::up * 0.312f, false);
    while (a->GetComponent<ParabolicJump>()->IsJumping()) board.Step();
    // Makes sure that the flights really overlap; otherwise the zero below would say nothing about
    // a waiting for b.
    ASSERT_TRUE(b->GetComponent<ParabolicJump>()->IsJumping());
    board.Step();
    EXPECT_EQ(board.host.vibrations, 0);

    while (b->GetComponent<ParabolicJump>()->IsJumping()) board.Step();
    // The requests need not be served in the landing frame, so a few more steps pass before the
    // count is read.
    board.Step(3);
    EXPECT_EQ(board.host.vibrations, 2);
}

}  // namespace
}  // namespace morvane_test
