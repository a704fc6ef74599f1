/*
 * Checks that a piece's cover follows isHidingColor from the first frame, and that ShowColor
 * removes it once, through the cover's clip if it has one and by deactivating it otherwise.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "morvane/HideColor.h"

namespace {

using engine::GameObject;

struct Covered {
    engine::Engine engine;
    GameObject* piece = engine.CreateGameObject("Piece");
    GameObject* cover = engine.CreateGameObject("Cover", &piece->transform());
    Morvane::HideColor* hide = piece->AddComponent<Morvane::HideColor>();
    // Linked before any step, because the first step is what applies the hiding state to the
    // cover.
    Covered() { hide->hideColorObject = cover; }
    void Step() { engine.Step(1.0f / 60.0f); }
};

TEST(HideColor, CoverShowsExactlyWhileHiding) {
    Covered a;
    a.Step();
    EXPECT_FALSE(a.cover->activeSelf());
    Covered b;
    b.hide->isHidingColor = true;
    b.Step();
    EXPECT_TRUE(b.cover->activeSelf());
}

TEST(HideColor, ShowingIsOneWayAndUsesTheCoversClipWhenItHasOne) {
    Covered c;
    c.hide->isHidingColor = true;
    auto* anim = c.cover->AddComponent<engine::Animation>();
    // Autoplay is off so that a playing clip can only come from ShowColor.
    anim->playAutomatically = false;
    anim->AddClip(std::make_shared<engine::AnimationClip>("Uncover", 0.3f), "Uncover");
    anim->clip = "Uncover";
    c.Step();
    c.hide->ShowColor();
    EXPECT_FALSE(c.hide->isHidingColor);
    EXPECT_TRUE(anim->IsPlaying("Uncover"));
    EXPECT_TRUE(c.cover->activeSelf()) << "the clip uncovers it";

    Covered bare;
    bare.hide->isHidingColor = true;
    bare.Step();
    bare.hide->ShowColor();
    EXPECT_FALSE(bare.cover->activeSelf()) << "without a clip the cover just goes";
    // Switched back on by hand: a second ShowColor that still acted would turn the cover off again
    // and be noticed.
    bare.cover->SetActive(true);
    bare.hide->ShowColor();  // already shown: nothing
    EXPECT_TRUE(bare.cover->activeSelf());
}

}  // namespace
