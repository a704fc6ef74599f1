/*
 * Runs the UI widgets inside a real Engine and checks them through pointer events, direct calls
 * and layout results. The fixture builds a canvas, tests hang widgets on it with Widget(), and
 * Tap() and Frame() queue platform events that the next engine step delivers. Two vertical
 * directions are in play: layout and screen rectangles count y up from the bottom, while pointer
 * events count it down from the top. Results are read from the widget's state, its listeners and
 * screenRect().
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlatformEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

using T = PlatformEventType;

// A 1080x1920 screen with one canvas at the reference resolution (scale 1). Pointer events are
// given in window pixels, origin top-left, as the platform sends them.
class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The camera and the input state are given the same size. With screen and drawable sizes
        // equal, window pixel 540 is also screen pixel 540.
        Camera::SetScreenSize(1080, 1920);
        input = &InputSystem::Install(e);
        input->state().SetScreenSize(1080, 1920);
        input->state().SetDrawableSize(1080, 1920);
        canvas = e.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        UISystem::Get();
    }

    // A widget with its centre at (x, y) in bottom-left screen pixels.
    GameObject* Widget(const char* name, float x, float y, float w, float h, Transform* parent = nullptr) {
        GameObject* g = e.CreateGameObject(name, parent ? parent : &canvas->transform());
        auto* rt = g->AddComponent<RectTransform>();
        // Both anchors sit on the parent's bottom-left corner, so x and y are measured from there
        // and w and h are the full size. Under the canvas that is the screen's corner; under
        // another widget it is that widget's own.
        rt->Anchor({0, 0}, {0, 0}).Place({x, y}, {w, h});
        g->AddComponent<Image>();
        return g;
    }

    void Tap(float x, float yBottomLeft) {
        // Flips to the top-left origin of pointer events: 300 from the bottom becomes 1920 - 300 =
        // 1620.
        const float y = 1920 - yBottomLeft;
        // Press and release go in separate steps, so the press has been handled before the release
        // arrives.
        Frame({PlatformEvent::Pointer(T::PointerDown, x, y)});
        Frame({PlatformEvent::Pointer(T::PointerUp, x, y)});
    }
    void Frame(std::initializer_list<PlatformEvent> events) {
        for (const auto& ev : events) input->Enqueue(ev);
        e.Step(1.0f / 60.0f);
    }

    Engine e;
    InputSystem* input = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, TapRunsTheButtonThroughItsLabelButNotWhenInert) {
    GameObject* g = Widget("Play", 540, 300, 400, 160);
    auto* button = g->AddComponent<Button>();
    GameObject* label = Widget("Label", 0, 0, 0, 0, &g->transform());
    label->GetComponent<RectTransform>()->Stretch();  // covers the button; events bubble up
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    e.Step(1.0f / 60.0f);

    Tap(540, 300);
    EXPECT_EQ(clicks, 1);
    Tap(100, 1000);  // beside it
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    Tap(540, 300);
    EXPECT_EQ(clicks, 1);
    // The button's own flag goes back on, so the group alone must stop the next tap.
    button->interactable = true;
    g->AddComponent<CanvasGroup>()->interactable = false;
    Tap(540, 300);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Press());
}

TEST_F(WidgetsTest, LayoutPutsThePivotAtTheWorldPositionAndAdoptsOutsideMoves) {
    GameObject* bar = e.CreateGameObject("Bar", &canvas->transform());
    auto* rt = bar->AddComponent<RectTransform>();
    // Anchors spanning x from 0 to 1 make the width relative: 1080 plus a size of 0 gives 1080.
    // With the pivot on the top edge, a height of 200 reaches down from 1920 to 1720.
    rt->Anchor({0, 1}, {1, 1});  // a strip along the top
    rt->pivot = {0.5f, 1.0f};
    rt->Place({0, 0}, {0, 200});
    e.Step(1.0f / 60.0f);
    ScreenRect r = rt->screenRect();
    EXPECT_FLOAT_EQ(r.width, 1080);
    EXPECT_FLOAT_EQ(r.y, 1720);
    EXPECT_EQ(bar->transform().position(), (Vector3{540, 1920, 0}));

    bar->transform().SetPosition({540, 1900, 0});  // moved by world position (a tween)
    e.Step(1.0f / 60.0f);
    // The layout takes the new world position over as its offset, 1900 - 1920 = -20; a layout that
    // ignored it would put the bar back at 1920.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -20);
    EXPECT_EQ(bar->transform().position(), (Vector3{540, 1900, 0}));
}

TEST_F(WidgetsTest, CanvasScalesFromTheReferenceResolution) {
    Camera::SetScreenSize(540, 960);
    // Half the reference in both directions gives 540 / 1080 = 0.5, so the 200 wide box below
    // measures 100 on screen.
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
    GameObject* g = Widget("Box", 100, 100, 200, 200);
    EXPECT_FLOAT_EQ(g->GetComponent<RectTransform>()->screenRect().width, 100);
    Camera::SetScreenSize(1080, 1920);
}

TEST_F(WidgetsTest, SliderClampsRoundsHalfToEvenAndFollowsThePointer) {
    GameObject* g = Widget("Slider", 540, 500, 800, 60);
    auto* s = g->AddComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 4;
    s->wholeNumbers = true;
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    struct Case {
        float in, out;
    };
    // Each result differs from the one before it, so each of the five calls must raise an event.
    // 2.5 and 3.5 lie halfway and go to the even neighbours 2 and 4; -3 and 9 are cut to the ends
    // of the range.
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-3, 0}, Case{9, 4}, Case{1.49f, 1}}) {
        s->SetValue(c.in);
        EXPECT_EQ(s->value(), c.out) << c.in;
    }
    EXPECT_EQ(changes, (std::vector<float>{2, 4, 0, 4, 1}));
    s->SetValue(1.2f);  // rounds to the same value: no event
    EXPECT_EQ(changes.size(), 5u);

    e.Step(1.0f / 60.0f);
    // Press at 3/4 of the track (x from 140 to 940) and drag to its right end.
    Frame({PlatformEvent::Pointer(T::PointerDown, 740, 1420)});
    // The press is (740 - 140) / 800 = 0.75 along the track, and 0.75 * 4 = 3.
    EXPECT_EQ(s->value(), 3);
    Frame({PlatformEvent::Pointer(T::PointerMove, 1000, 1420)});
    // 1000 lies past the track's end at 940, so the value stops at the maximum.
    EXPECT_EQ(s->value(), 4);
    Frame({PlatformEvent::Pointer(T::PointerUp, 1000, 1420)});
}

TEST_F(WidgetsTest, DropdownOpensListAndSelectsTheTappedOption) {
    GameObject* g = Widget("Dropdown", 540, 1000, 600, 100);
    auto* d = g->AddComponent<Dropdown>();
    d->options = {"Easy", "Normal", "Hard"};
    d->itemHeight = 100;
    GameObject* caption = Widget("Caption", 0, 0, 0, 0, &g->transform());
    d->captionText = caption->AddComponent<Text>();
    d->RefreshShownValue();
    std::vector<int> changes;
    d->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    e.Step(1.0f / 60.0f);
    EXPECT_EQ(d->captionText->text, "Easy");

    Tap(540, 1000);
    ASSERT_TRUE(d->isExpanded());
    e.Step(1.0f / 60.0f);  // lay the list out
    // The list hangs below the dropdown (y 950 down to 650): the third item spans 650..750.
    Tap(540, 700);
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(d->captionText->text, "Hard");

    d->SetValue(7);  // clamped to the last option, unchanged: no event
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(changes.size(), 1u);
}

// Near the bottom of the screen the list has no room below and opens upwards, on screen.
TEST_F(WidgetsTest, DropdownNearTheBottomOpensUpwards) {
    // The dropdown spans y 50 to 150, which leaves 50 pixels below it for a list of 3 * 100, so
    // the list goes up from 150 to 450.
    GameObject* g = Widget("Dropdown", 540, 100, 600, 100);
    auto* d = g->AddComponent<Dropdown>();
    d->options = {"Calm", "Brisk", "Rapid"};
    d->itemHeight = 100;
    e.Step(1.0f / 60.0f);
    Tap(540, 100);
    ASSERT_TRUE(d->isExpanded());
    e.Step(1.0f / 60.0f);
    GameObject* list = nullptr;
    for (int i = 0; i < g->transform().childCount(); ++i)
        if (g->transform().GetChild(i)->gameObject().name() == "Dropdown List")
            list = &g->transform().GetChild(i)->gameObject();
    ASSERT_TRUE(list);
    const ScreenRect r = list->GetComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(r.y, 150);  // from the dropdown's top edge up
    EXPECT_FLOAT_EQ(r.height, 300);
    // Options still read top to bottom: the last one is nearest the dropdown (150..250).
    Tap(540, 200);
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(d->value(), 2);
}

TEST_F(WidgetsTest, ToggleFlipsAndShowsItsMark) {
    GameObject* g = Widget("Sound", 200, 200, 120, 120);
    auto* t = g->AddComponent<Toggle>();
    GameObject* mark = Widget("Check", 0, 0, 80, 80, &g->transform());
    mark->GetComponent<Image>()->raycastTarget = false;
    t->graphic = mark;
    // Starts on, so the first tap must switch it off and hide the mark.
    t->SetIsOnWithoutNotify(true);
    std::vector<bool> changes;
    t->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    e.Step(1.0f / 60.0f);
    Tap(200, 200);
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(mark->activeSelf());
    Tap(200, 200);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(WidgetsTest, UiTakesThePointerBeforeTheWorldAndGroupsCanLetItThrough) {
    GameObject* g = Widget("Panel", 540, 960, 1080, 1920);
    PointerPick pick;
    // The panel covers the whole screen, so the point is inside it and the answer turns on the
    // group and the active state alone.
    EXPECT_TRUE(UISystem::Get().ClaimPointer({300, 300}, pick));
    EXPECT_EQ(pick.object, g);
    g->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(UISystem::Get().ClaimPointer({300, 300}, pick));
    // Blocking is switched back on, so the last refusal can come from the inactive object alone.
    g->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    g->SetActive(false);
    EXPECT_FALSE(UISystem::Get().ClaimPointer({300, 300}, pick));
}

}  // namespace
}  // namespace engine
