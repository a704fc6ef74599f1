/*
 * Checks how an Animation samples keyed tracks onto objects as Engine::Step moves the clock. The
 * fixture builds a small hierarchy, then each test plays a clip, steps a known time and reads the
 * pose back. Steps are of fixed size, so the expected values can be worked out from the key times.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

using P = AnimationTrack::Property;

// The unnamed track drives the object holding the Animation, while "Spark" and "Body" name its
// children. Height peaks at 2 and ends at 1, so the final pose cannot be mistaken for the peak.
std::shared_ptr<AnimationClip> Bounce() {
    auto c = std::make_shared<AnimationClip>("Bounce", 1.0f, false);
    c->AddTrack(P::LocalPosition)
        .Add(0, Vector3{0, 0, 0})
        .Add(0.5f, Vector3{0, 2, 0})
        .Add(1.0f, Vector3{0, 1, 0});
    c->AddTrack(P::Active, "Spark").Add(0, false).Add(0.5f, true);
    c->AddTrack(P::Color, "Body").Add(0, Color{1, 0, 0, 1}).Add(1.0f, Color{0, 0, 1, 1});
    return c;
}

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = e.CreateGameObject("Piece");
        spark = e.CreateGameObject("Spark", &root->transform());
        body = e.CreateGameObject("Body", &root->transform());
        auto* mr = body->AddComponent<MeshRenderer>();
        mr->SetSharedMaterial(std::make_shared<Material>("m"));
        anim = root->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->AddClip(Bounce(), "Bounce");
    }
    Engine e;
    GameObject *root = nullptr, *spark = nullptr, *body = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, PlaysOnGameTimeAndHoldsTheLastPose) {
    EXPECT_FALSE(anim->Play("Missing"));
    ASSERT_TRUE(anim->Play("Bounce"));
    EXPECT_FALSE(spark->activeSelf());          // the first key applies at once
    for (int i = 0; i < 5; ++i) e.Step(0.05f);  // 0.25 s
    // 0.25 s is halfway to the key at 0.5 s, so y is halfway from 0 to 2.
    EXPECT_NEAR(root->transform().localPosition().y, 1.0f, 1e-4);
    EXPECT_FALSE(spark->activeSelf());
    for (int i = 0; i < 6; ++i) e.Step(0.05f);  // 0.55 s
    EXPECT_TRUE(spark->activeSelf());
    for (int i = 0; i < 20; ++i) e.Step(0.05f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, 1.0f);
    EXPECT_EQ(body->GetComponent<MeshRenderer>()->color(), (Color{0, 0, 1, 1}));
}

TEST_F(AnimationTest, FreezesAtTinyTimeScaleAndResumes) {
    anim->Play("Bounce");
    e.clock().SetTimeScale(0.00001f);
    // 200 steps of 0.05 s, scaled by 0.00001, add only 0.0001 s of clip time, so the ten normal
    // steps below land almost exactly on the peak at 0.5 s.
    for (int i = 0; i < 200; ++i) e.Step(0.05f);
    EXPECT_LT(anim->time(), 0.001f);
    EXPECT_TRUE(anim->isPlaying());
    e.clock().SetTimeScale(1);
    for (int i = 0; i < 10; ++i) e.Step(0.05f);
    EXPECT_NEAR(root->transform().localPosition().y, 2.0f, 1e-3);
}

TEST_F(AnimationTest, DefaultClipPlaysOnEnableAndLoopsWrap) {
    auto spin = std::make_shared<AnimationClip>("Spin", 0.4f, true);
    spin->AddTrack(P::LocalScale).Add(0, Vector3{1, 1, 1}).Add(0.4f, Vector3{3, 3, 3});
    anim->AddClip(spin, "Spin");
    anim->clip = "Spin";
    anim->playAutomatically = true;
    // The object is already active, so it has to go off and on again to trigger the start on
    // enable.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    for (int i = 0; i < 5; ++i) e.Step(0.1f);  // 0.5 s = one loop + 0.1 s
    // The 0.1 s left after the wrap is a quarter of the 0.4 s clip, and a quarter of the way from
    // 1 to 3 is 1.5.
    EXPECT_NEAR(root->transform().localScale().x, 1.5f, 1e-3);
}

}  // namespace
}  // namespace engine
