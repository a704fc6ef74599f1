/*
 * Drives each transform animation on a simulated engine with chosen time steps and checks where
 * the object ends up. The usual order is to add the component, take a zero-length step, start the
 * motion and step on. Results are compared with the transform from before the play, and
 * runningRoutineCount shows whether a routine is still going.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlatformEvents.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "morvane/PositionAnimation.h"
#include "morvane/RotateAndMoveAround.h"
#include "morvane/RotateConstantly.h"
#include "morvane/RotationAnimation.h"
#include "morvane/ScaleAnimation.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// The wobble along +Z with the default keyframes (+3, -2.4, +1.5, 0 over 0.4 s), read at game
// time steps of 0.03 s: each segment starts from wherever the previous one left the object.
TEST(PositionAnimation, FollowsItsKeyframesOnGameTimeAtAnyTimeScale) {
    struct Row {
        float t, z;
    };
    // Four keyframes in 0.4 s take 0.1 s each. The step to 0.12 s crosses into the second segment,
    // which starts from 2.7, the last position shown, not from the target 3. It is 0.02 / 0.1 =
    // 0.2 of the way to -2.4, at 1.68.
    const Row rows[] = {{0.03f, 0.9f}, {0.06f, 1.8f}, {0.09f, 2.7f}, {0.12f, 2.7f + (-2.4f - 2.7f) * 0.2f}};
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        engine::Engine e;
        auto* go = e.CreateGameObject("Piece");
        go->transform().SetPosition({1, 2, 3});
        auto* anim = go->AddComponent<Morvane::PositionAnimation>();
        e.Step(0.0f);
        engine::Time::SetTimeScale(scale);
        anim->PlaySelectedAnimation();
        for (const Row& r : rows) {
            // Dividing by the scale keeps the game-time step at 0.03 s: at scale 0.5 the engine
            // gets 0.06 s and counts half.
            e.Step(0.03f / scale);
            EXPECT_NEAR(go->transform().position().z, 3 + r.z, 1e-4f) << r.t;
            EXPECT_FLOAT_EQ(go->transform().position().x, 1);
        }
        // These steps add 0.6 s of game time, well past the end. The last keyframe is 0, so the
        // object must be back exactly on its start.
        for (int i = 0; i < 20; ++i) e.Step(0.03f / scale);
        EXPECT_EQ(go->transform().position(), (Vector3{1, 2, 3}));
        EXPECT_EQ(anim->runningRoutineCount(), 0u);
    }
}

TEST(PositionAnimation, SnappingJumpsToTheFirstKeyframeAndAnEmptyListOnlyResets) {
    engine::Engine e;
    auto* go = e.CreateGameObject("Piece");
    auto* anim = go->AddComponent<Morvane::PositionAnimation>();
    e.Step(0.0f);
    anim->isSnappingToFirstMultiplier = true;
    anim->Move();
    // No step comes between Move and this check, so the jump to z = 3 must happen inside the call.
    EXPECT_EQ(go->transform().position(), (Vector3{0, 0, 3}));
    for (int i = 0; i < 30; ++i) e.Step(1.0f / 60);
    EXPECT_EQ(go->transform().position(), Vector3::zero);

    anim->multipliers.clear();
    go->transform().SetPosition({0, 1, 0});
    // Without keyframes the object keeps its present position, y = 1, rather than going back to
    // the origin of the earlier play.
    anim->Move();
    EXPECT_EQ(anim->runningRoutineCount(), 0u);
    EXPECT_EQ(go->transform().position(), (Vector3{0, 1, 0}));
}

// A second shake started halfway through the first still ends at the rotation of the very first
// play, not at the displaced one it started from.
TEST(RotationAnimation, ASecondShakeReturnsToTheFirstBase) {
    engine::Engine e;
    auto* go = e.CreateGameObject("Stack");
    const Quaternion base = Quaternion::Euler(0, 30, 0);
    go->transform().SetRotation(base);
    auto* anim = go->AddComponent<Morvane::RotationAnimation>();
    e.Step(0.0f);
    anim->Shake();
    for (int i = 0; i < 6; ++i) e.Step(1.0f / 60);
    // Makes sure the object is well off its base when the second shake starts; otherwise a base
    // taken afresh would go unnoticed.
    EXPECT_GT(Quaternion::Angle(go->transform().rotation(), base), 5.0f);
    anim->Shake();
    for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);
    EXPECT_LT(Quaternion::Angle(go->transform().rotation(), base), 1e-3f);
    EXPECT_EQ(anim->runningRoutineCount(), 0u);

    go->SetActive(false);
    anim->Shake();  // not in the scene: nothing starts
    EXPECT_EQ(anim->runningRoutineCount(), 0u);
}

TEST(ScaleAnimation, ResetOnEndDecidesTheFinalScaleAndPlayOnEnableStartsIt) {
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        engine::Engine e;
        auto* go = e.CreateGameObject("Coin");
        auto* anim = go->AddComponent<Morvane::ScaleAnimation>();
        anim->resetOnEnd = reset;
        anim->magnitude = 0.5f;
        e.Step(0.0f);
        anim->Scale();
        for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);
        // Without the reset it stays where the last segment (from 1.25 toward 1.5) left it.
        if (reset) {
            EXPECT_EQ(go->transform().localScale(), Vector3::one);
        } else {
            EXPECT_GT(go->transform().localScale().x, 1.25f);
            EXPECT_LT(go->transform().localScale().x, 1.5f);
        }
    }
    engine::Engine e;
    auto* go = e.CreateGameObject("Pop");
    // Inactive while the component is added, so that playOnEnable is already set when the object
    // is enabled.
    go->SetActive(false);
    auto* anim = go->AddComponent<Morvane::ScaleAnimation>();
    anim->playOnEnable = true;
    go->SetActive(true);
    EXPECT_EQ(anim->runningRoutineCount(), 1u);
}

TEST(RotateConstantly, SpinsInWorldSpaceOnlyWhileSwitchedOn) {
    engine::Engine e;
    auto* go = e.CreateGameObject("Piece");
    auto* spin = go->AddComponent<Morvane::RotateConstantly>();
    spin->rotateAmount = {0, 100, 0};
    e.Step(0.1f);
    EXPECT_EQ(go->transform().rotation(), Quaternion::identity);
    spin->StartToRotate();
    e.Step(0.1f);  // 100 x 0.5 x 0.1 = 5 degrees
    EXPECT_NEAR(go->transform().eulerAngles().y, 5, 1e-3f);
    // Flipping the direction while spinning turns the next 0.1 s into -5 degrees, which undoes the
    // first 5.
    spin->rotatingDifferentDirection = true;
    e.Step(0.1f);
    EXPECT_NEAR(go->transform().eulerAngles().y, 0, 1e-3f);
    spin->StopRotating();
    e.Step(0.1f);
    EXPECT_FALSE(spin->IsRotating());
    EXPECT_NEAR(go->transform().eulerAngles().y, 0, 1e-3f);
}

TEST(RotateAndMoveAround, WandersInsideItsRangeRepeatablyAndSnapsBackWhenStopped) {
    auto run = [](uint32_t seed) {
        engine::Engine e;
        // Seeding before the wandering starts makes the path depend on the seed alone, so whole
        // runs can be compared point by point.
        engine::Random::InitState(seed);
        auto* go = e.CreateGameObject("Piece");
        go->transform().SetPosition({5, 0, 0});
        auto* w = go->AddComponent<Morvane::RotateAndMoveAround>();
        w->minPos = {-1, 0, -1};
        w->maxPos = {1, 0.5f, 1};
        w->maxRot = {0, 45, 0};
        e.Step(0.0f);
        w->StartToRotateAndMove();
        std::vector<Vector3> path;
        for (int i = 0; i < 300; ++i) {
            e.Step(1.0f / 60);
            const Vector3 p = go->transform().position();
            // The limits are offsets from the start position: starting at 5 with -1 and 1, x stays
            // between 4 and 6, plus a little for float rounding.
            EXPECT_LE(std::fabs(p.x - 5), 1.0001f);
            EXPECT_GE(p.y, -1e-4f);
            EXPECT_LE(p.y, 0.5001f);
            path.push_back(p);
        }
        w->StopRotatingAndMoving();
        // Stopping restores the start inside the call. The step after it shows that no leftover
        // movement carries the object off again.
        EXPECT_EQ(go->transform().position(), (Vector3{5, 0, 0}));
        EXPECT_EQ(go->transform().rotation(), Quaternion::identity);
        e.Step(1.0f / 60);
        EXPECT_EQ(go->transform().position(), (Vector3{5, 0, 0}));
        return path;
    };
    const auto a = run(7);
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
}

}  // namespace
