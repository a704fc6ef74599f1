/*
 * Checks how a camera controller carries the camera from one focus holder to another, and what it
 * does to captions, active flags and category buttons on the way. The fixture builds a fresh scene
 * and steps one frame before each test. A test then focuses a holder directly or queues key
 * events, steps frames until the controller's focusing flag clears, and reads the camera's parent
 * to learn which holder it went to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlatformEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "morvane/FocusableObject.h"
#include "morvane/MainCameraController.h"
#include "morvane/ShowcaseParent.h"

namespace {

using engine::GameObject;
using engine::PlatformEvent;
using engine::PlatformEventType;
using engine::PlatformKey;
using engine::Quaternion;
using engine::Vector3;

// Five set-ups side by side under "Gallery", each a showcase root with a focusable object and
// its cam holder; the camera starts at the origin, under nothing.
struct Gallery : ::testing::Test {
    engine::Engine e;
    // Initialised from e, so it has to stay declared below it; the same holds for gallery.
    engine::InputSystem* input = &engine::InputSystem::Install(e);
    GameObject* gallery = e.CreateGameObject("Gallery");
    std::vector<GameObject*> templates;
    std::vector<GameObject*> holders;
    GameObject* cam = nullptr;
    Morvane::MainCameraController* controller = nullptr;
    engine::Text* count = nullptr;
    engine::Text* name = nullptr;

    void SetUp() override {
        for (int i = 0; i < 5; ++i) {
            GameObject* t = e.CreateGameObject("Template" + std::to_string(i), &gallery->transform());
            t->AddComponent<Morvane::ShowcaseParent>();
            // Roots stand 20 units apart along x, at 0, 20, 40, 60 and 80.
            t->transform().SetPosition({20.0f * static_cast<float>(i), 0, 0});
            GameObject* f = e.CreateGameObject("Focus", &t->transform());
            auto* focusable = f->AddComponent<Morvane::FocusableObject>();
            focusable->parentOfHolderOfOtherFocusableObjects = gallery;
            // Indexes 0 to 2 fall in category 0, and 3 and 4 in category 1; the Up and Down test
            // relies on this split.
            focusable->categoryIndex = i < 3 ? 0 : 1;
            GameObject* h = e.CreateGameObject("CamHolder", &f->transform());
            h->transform().SetLocalPosition({0, 10, -6});
            h->transform().SetLocalRotation(Quaternion::Euler(55, 0, 0));
            templates.push_back(t);
            holders.push_back(h);
        }
        cam = e.CreateGameObject("Main Camera");
        // Differs from the size of 5 expected after a glide, so that check fails if the controller
        // leaves the size alone.
        cam->AddComponent<engine::Camera>()->SetOrthographicSize(9);
        controller = cam->AddComponent<Morvane::MainCameraController>();
        GameObject* texts = e.CreateGameObject("Captions");
        count = e.CreateGameObject("Count", &texts->transform())->AddComponent<engine::Text>();
        name = e.CreateGameObject("Name", &texts->transform())->AddComponent<engine::Text>();
        controller->templateCountText = count;
        controller->templateNameText = name;
        e.Step(1.0f / 60);
    }

    // Events are queued before the step, so the frame being stepped is the one that can handle
    // them.
    void Frame(std::initializer_list<PlatformEvent> events = {}) {
        for (const auto& ev : events) input->Enqueue(ev);
        e.Step(1.0f / 60);
    }
    // Down and up go into separate frames, so one call always advances the clock by two frames.
    void Release(PlatformKey k) {
        Frame({PlatformEvent::Key(PlatformEventType::KeyDown, k)});
        Frame({PlatformEvent::Key(PlatformEventType::KeyUp, k)});
    }
    // Frames until the glide has ended; the seconds it took.
    float Glide() {
        // The 10 s limit keeps a glide that never ends from hanging the run. With no glide under
        // way the loop is skipped and the result is 0.
        float t = 0;
        while (controller->isFocusingOnObject && t < 10) {
            Frame();
            t += 1.0f / 60;
        }
        return t;
    }
    // Dereferences the parent, so it is valid only once a focus has put the camera under
    // something; after SetUp alone there is none.
    GameObject* Holder() const { return &cam->transform().parent()->gameObject(); }
};

TEST_F(Gallery, AFocusGlideEndsExactlyOnTheHolderWithinOneFrameOfItsDuration) {
    controller->FocusOnObject(holders[0]);
    EXPECT_TRUE(controller->isFocusingOnObject);
    const float took = Glide();
    // The limit is 2.025 s: 121 frames (about 2.017 s) pass and 122 (about 2.033 s) do not. The
    // half frame of slack absorbs rounding in the summed time.
    EXPECT_LE(took, 2.0f + 1.5f / 60);
    // The camera is a child of the holder by now, so a zero local position and identity rotation
    // mean it has the holder's own pose.
    EXPECT_EQ(cam->transform().localPosition(), Vector3::zero);
    EXPECT_EQ(cam->transform().localRotation(), Quaternion::identity);
    EXPECT_EQ(cam->GetComponent<engine::Camera>()->orthographicSize(), 5.0f);
    EXPECT_EQ(Holder(), holders[0]);
    EXPECT_TRUE(controller->IsFocusingOnTemplate(templates[0]->GetComponent<Morvane::ShowcaseParent>()));
    EXPECT_FALSE(controller->IsFocusingOnTemplate(templates[1]->GetComponent<Morvane::ShowcaseParent>()));
}

TEST_F(Gallery, CaptionsNameTheSetUpAndItsPlaceAmongTheOthers) {
    EXPECT_TRUE(name->text.empty());
    controller->FocusOnObject(holders[2]);
    // The expected caption matches the name of the common parent, not "Template2". The count is
    // one-based, so index 2 reads 3/5. No frame is stepped in between: both texts must be set by
    // the call itself.
    EXPECT_EQ(name->text, "Gallery");
    EXPECT_EQ(count->text, "3/5");
    // Under no showcase root: the tutorial caption.
    GameObject* loose = e.CreateGameObject("Loose holder");
    controller->FocusOnObject(loose);
    EXPECT_EQ(name->text, "Tutorial");
    EXPECT_EQ(count->text, "");
    controller->FocusOnObject(nullptr);  // nothing to focus: nothing changes
    EXPECT_EQ(Holder(), loose);
}

TEST_F(Gallery, ArrowKeysStepThroughTheSetUpsAndStopAtBothEnds) {
    // Each glide is run out before the next key, so every key press is judged from a settled
    // camera.
    controller->FocusOnObject(holders[0]);
    Glide();
    Release(PlatformKey::Left);  // before the first: nothing
    Glide();
    EXPECT_EQ(Holder(), holders[0]);
    Release(PlatformKey::Right);
    Glide();
    EXPECT_EQ(Holder(), holders[1]);
    controller->FocusOnObject(holders[4]);
    Glide();
    Release(PlatformKey::Right);  // after the last: nothing
    Glide();
    EXPECT_EQ(Holder(), holders[4]);
    Release(PlatformKey::Left);
    Glide();
    EXPECT_EQ(Holder(), holders[3]);
}

TEST_F(Gallery, UpAndDownPressTheNeighbouringCategoryButtons) {
    std::vector<int> pressed;
    for (int i = 0; i < 2; ++i) {
        auto* b = e.CreateGameObject("Category" + std::to_string(i))->AddComponent<engine::Button>();
        // The listener only records its index and moves no camera, which is why the test focuses
        // holders[4] itself to get to category 1.
        b->onClick.AddListener([&pressed, i] { pressed.push_back(i); });
        controller->focusButtons.push_back(b);
    }
    controller->FocusOnObject(holders[0]);  // category 0
    Glide();
    Release(PlatformKey::Up);  // no category before 0
    EXPECT_TRUE(pressed.empty());
    Release(PlatformKey::Down);
    EXPECT_EQ(pressed, std::vector<int>{1});
    controller->FocusOnObject(holders[4]);  // category 1
    Glide();
    Release(PlatformKey::Down);  // no category after the last
    Release(PlatformKey::Up);
    // Down on the last category added nothing; only the Up after it appended 0.
    EXPECT_EQ(pressed, (std::vector<int>{1, 0}));
}

TEST_F(Gallery, OnlyTheFocusedSetUpStaysActiveWhenAsked) {
    controller->FocusOnObject(holders[1]);
    // With the flag still at its default, focusing one set-up leaves the other four active.
    for (GameObject* t : templates) EXPECT_TRUE(t->activeSelf());
    controller->isDeactivatingNonFocusedTemplates = true;
    controller->FocusOnObject(holders[3]);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(templates[static_cast<std::size_t>(i)]->activeSelf(), i == 3) << i;
    // Idle, it keeps re-focusing the nearest set-up: the one it is on.
    for (int i = 0; i < 200; ++i) Frame();
    // The 200 frames last about 3.3 s, longer than the 2 s glide, so the idle time after the
    // arrival is covered too.
    EXPECT_EQ(Holder(), holders[3]);
}

}  // namespace
