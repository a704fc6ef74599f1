/*
 * Steps a real Engine by hand and checks that tweens keep to its clock, finish, chain and die with
 * their object. A tween is set up by chained calls and moves on as the engine steps, so the tests
 * read positions, completion flags and the active count after a known amount of time. The easing
 * test needs no engine and samples the curves directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kDt = 0.1f;

TEST(Tween, MoveEndsExactlyOnTargetAfterDelayAndDuration) {
    Engine e;
    GameObject* g = e.CreateGameObject("icon");
    bool done = false;
    Tweens::Move(*g, {10, 0, 0}, 0.5f).SetDelay(1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    for (int i = 0; i < 9; ++i) e.Step(kDt);  // inside the delay: not moved yet
    EXPECT_FLOAT_EQ(g->transform().position().x, 0.0f);
    for (int i = 0; i < 3; ++i) e.Step(kDt);  // 1.2 s: 0.2 s into the move
    // With linear easing 0.2 s of 0.5 s is 40 percent of 10 units, hence 4.
    EXPECT_NEAR(g->transform().position().x, 4.0f, 1e-3);
    EXPECT_FALSE(done);
    // Four more steps reach 1.6 s, one step past the end at 1.5 s, which leaves room for rounding
    // in the summed steps.
    for (int i = 0; i < 4; ++i) e.Step(kDt);
    EXPECT_EQ(g->transform().position(), (Vector3{10, 0, 0}));
    EXPECT_TRUE(done);
    EXPECT_EQ(Tweens::Get().activeCount(), 0u);
}

TEST(Tween, CompletionActionsRunInStartOrderAndMayStartTweens) {
    Engine e;
    GameObject* g = e.CreateGameObject("g");
    std::vector<std::string> order;
    Tweens::Value(0, 1, 0.2f, nullptr).OnComplete([&] { order.push_back("first"); });
    // Both 0.2 s tweens end in the same step, so only start order separates them, and this action
    // starts a third while completions are being handled.
    Tweens::Value(0, 1, 0.2f, nullptr).OnComplete([&] {
        order.push_back("second");
        Tweens::Scale(*g, {2, 2, 2}, 0.1f).OnComplete([&] { order.push_back("chained"); });
    });
    for (int i = 0; i < 5; ++i) e.Step(kDt);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "chained"}));
    EXPECT_EQ(g->transform().localScale(), (Vector3{2, 2, 2}));
}

TEST(Tween, DiesWithItsObjectWithoutCompleting) {
    Engine e;
    GameObject* g = e.CreateGameObject("g");
    bool done = false;
    float last = -1;
    Tweens::Value(
        0, 1, 1.0f, [&](float v) { last = v; }, g)
        .OnComplete([&] { done = true; });
    e.Step(kDt);
    Destroy(*g);
    for (int i = 0; i < 20; ++i) e.Step(kDt);
    EXPECT_FALSE(done);
    // Left running, the tween would have reached 1 within these 2 s.
    EXPECT_LT(last, 0.5f);
    EXPECT_EQ(Tweens::Get().activeCount(), 0u);
}

TEST(Tween, ChainCarriesLeftoverTimeIntoTheNextStep) {
    Engine e;
    GameObject* g = e.CreateGameObject("g");
    Tweens::Move(*g, {1, 0, 0}, 0.15f).SetEase(Ease::Linear).ThenMove({1, 1, 0}, 0.1f).SetEase(Ease::Linear);
    e.Step(kDt);
    e.Step(kDt);  // 0.2 s: the first step is over and 0.05 s went into the second
    EXPECT_FLOAT_EQ(g->transform().position().x, 1.0f);
    EXPECT_NEAR(g->transform().position().y, 0.5f, 1e-4);
}

TEST(Tween, FreezesWithTheGameClock) {
    Engine e;
    float v = 0;
    Tweens::Value(0, 1, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    // At this scale 100 steps add only 0.0001 s of game time, so the linear value stays near
    // 0.0001.
    e.clock().SetTimeScale(0.00001f);
    for (int i = 0; i < 100; ++i) e.Step(kDt);
    EXPECT_LT(v, 0.001f);
    e.clock().SetTimeScale(1);
    for (int i = 0; i < 10; ++i) e.Step(kDt);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST(Easing, EndsArePinnedAndCurvesStayInRange) {
    for (Ease ease :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
          Ease::InOutCubic, Ease::OutBounce, Ease::InOutSine, Ease::SmootherStep}) {
        EXPECT_EQ(Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f);
        for (float t = 0; t <= 1; t += 0.05f) {
            EXPECT_GE(Evaluate(ease, t), -1e-5f);
            EXPECT_LE(Evaluate(ease, t), 1 + 1e-5f);
        }
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots on purpose
}

}  // namespace
}  // namespace engine
