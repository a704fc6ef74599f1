/*
 * Checks which object a screen tap picks when box colliders stand one behind the other. The
 * fixture builds a fresh engine, camera and two boxes for each test, and PickCentre sends a tap
 * through the middle of the screen and records the outcome in picked. The tests then alter the
 * scene or the picker's layer mask and see whether the pick lands on the near box, the far box or
 * nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/input/WorldPointerPicker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// An orthographic camera at z = -10 looking along +Z; a far box at z = 0 and, in each case, a
// nearer box at z = -4 that the pick must look through.
class WorldPointerPickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Camera::SetScreenSize(1080, 1920);
        GameObject* cam = engine.CreateGameObject("Main Camera");
        cam->transform().SetPosition(Vector3(0, 0, -10));
        cam->AddComponent<Camera>();
        far = Box("Far", 0);
        near = Box("Near", -4);
    }
    GameObject* Box(const char* name, float z) {
        GameObject* o = engine.CreateGameObject(name);
        o->transform().SetPosition(Vector3(0, 0, z));
        o->AddComponent<BoxCollider>()->size = Vector3(2, 2, 2);
        return o;
    }
    // On the 1080 x 1920 screen pixel (540, 960) is the exact centre, so the ray runs along the Z
    // axis through both boxes.
    PointerPick PickCentre() {
        PointerPick pick;
        picked = picker.ClaimPointer(Vector2(540, 960), pick);
        return pick;
    }

    Engine engine;
    WorldPointerPicker picker;
    GameObject* far = nullptr;
    GameObject* near = nullptr;
    bool picked = false;
};

TEST_F(WorldPointerPickerTest, NearestColliderWithItsHitPoint) {
    PointerPick p = PickCentre();
    ASSERT_TRUE(picked);
    EXPECT_EQ(p.object, near);
    EXPECT_TRUE(p.hasWorldPosition);
    // The box is 2 deep and centred on z = -4, so its face towards the camera lies at -4 - 1 = -5.
    EXPECT_NEAR(p.worldPosition.z, -5.0f, 1e-4);
}

TEST_F(WorldPointerPickerTest, LooksThroughWhatCannotTakeATap) {
    struct Case {
        const char* what;
        std::function<void(GameObject&, WorldPointerPicker&)> make;
    };
    const Case cases[] = {
        {"trigger",
         [](GameObject& o, WorldPointerPicker&) { o.GetComponent<BoxCollider>()->isTrigger = true; }},
        {"disabled collider",
         [](GameObject& o, WorldPointerPicker&) { o.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"inactive object", [](GameObject& o, WorldPointerPicker&) { o.SetActive(false); }},
        {"layer outside the mask",
         [](GameObject& o, WorldPointerPicker& p) {
             o.SetLayer(5);
             p.SetLayerMask(~(1 << 5));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* blocker = Box("Blocker", -4);
        // The fixture's own near box fills the same space as the blocker and would be picked
        // first, hiding whether the blocker was skipped.
        near->SetActive(false);
        c.make(*blocker, picker);
        PointerPick p = PickCentre();
        ASSERT_TRUE(picked);
        EXPECT_EQ(p.object, far);
        // The engine and picker are shared by all the cases, so the blocker and the mask are
        // undone before the next one.
        engine.DestroyImmediate(blocker);
        picker.SetLayerMask(~0);
    }
}

TEST_F(WorldPointerPickerTest, NothingWithoutACameraOrOffEveryCollider) {
    PointerPick pick;
    EXPECT_FALSE(picker.ClaimPointer(Vector2(10, 10), pick));  // the screen corner misses both boxes
    EXPECT_EQ(pick.object, nullptr);
    // The centre tap would hit a box if a camera existed, so this miss is down to the camera being
    // gone.
    engine.DestroyImmediate(&Camera::main()->gameObject());
    EXPECT_FALSE(picker.ClaimPointer(Vector2(540, 960), pick));
}

}  // namespace
}  // namespace engine
