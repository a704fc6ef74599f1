/*
 * Exercises small scene components one at a time, with a fresh engine in each test that needs a
 * scene, so no objects carry over. Several tests collect event names in `calls` and compare the
 * whole list, which pins the order and number of events as well as their presence. Time moves only
 * through `Step`, whose argument is the frame length in seconds; a step of 0 gives the components
 * a frame without letting time pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "morvane/DestroyGameobject.h"
#include "morvane/DropdownChangeEvents.h"
#include "morvane/PagesSystem.h"
#include "morvane/PhysicalButton.h"
#include "morvane/ProgressBar.h"
#include "morvane/SetTransformOnEnable.h"
#include "morvane/SliderValueUI.h"
#include "morvane/ToggleChangeEvents.h"

namespace {

using engine::GameObject;
using engine::Vector3;

TEST(PhysicalButton, CountedUsesRunOutThenPressesDoNothing) {
    engine::Engine e;
    auto* b = e.CreateGameObject("Deal")->AddComponent<Morvane::PhysicalButton>();
    b->needValueToPress = true;
    b->countOfValueAtStart = 1;
    std::vector<std::string> calls;
    b->OnValueRanOut.AddListener([&] { calls.push_back("ran out"); });
    b->OnButtonPressed.AddListener([&] { calls.push_back("pressed"); });
    e.Step(0.0f);
    b->PressButton();
    b->PressButton();
    // The single use is spent by the first press, which raises "ran out" before "pressed". The
    // second press adds neither entry and leaves the count at 0, not -1.
    EXPECT_EQ(calls, (std::vector<std::string>{"ran out", "pressed"}));
    EXPECT_EQ(b->currentValue, 0);
}

TEST(ProgressBar, ValuesAreLimitedAndTheEndEventsFollowTheChange) {
    engine::Engine e;
    auto* bar = e.CreateGameObject("Bar")->AddComponent<Morvane::ProgressBar>();
    std::vector<std::string> calls;
    bar->OnProgressChanged.AddListener([&] { calls.push_back("changed"); });
    bar->OnFullProgress.AddListener([&] { calls.push_back("full"); });
    bar->OnZeroProgress.AddListener([&] { calls.push_back("zero"); });
    bar->SetProgress(1.5f);
    EXPECT_EQ(bar->currentProgress, 1.0f);
    bar->SetProgress(1.5f);  // unchanged value: the events still run
    bar->SetProgress(-1);
    EXPECT_EQ(bar->currentProgress, 0.0f);
    // One pair per call, in call order: 1.5 is held at 1 and gives changed then full, and -1 is
    // held at 0 and gives changed then zero.
    EXPECT_EQ(calls, (std::vector<std::string>{"changed", "full", "changed", "full", "changed", "zero"}));
    bar->canChangeProgress = false;
    // 0.5 lies within the range, so a value still at 0 comes from the switch and not from
    // limiting.
    bar->SetProgress(0.5f);
    EXPECT_EQ(bar->currentProgress, 0.0f);

    // The fill eases toward the value unless told to jump.
    bar->canChangeProgress = true;
    auto* image = e.CreateGameObject("Fill", &bar->transform())->AddComponent<engine::Image>();
    image->fillAmount = 0;
    bar->progressBar = image;
    bar->SetProgress(1);
    e.Step(0.05f);  // 10 x 0.05 = half of the way
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-5f);
    // Easing again would cover half of what is left and reach only 0.75, so an exact 1 after the
    // same step shows the jump.
    bar->isInstantlyUpdating = true;
    e.Step(0.05f);
    EXPECT_EQ(image->fillAmount, 1.0f);
}

TEST(SetTransformOnEnable, NonPositiveScaleComponentsBecomeOne) {
    engine::Engine e;
    auto* parent = e.CreateGameObject("Parent");
    parent->transform().SetLocalScale({2, 2, 2});
    auto* go = e.CreateGameObject("Label", &parent->transform());
    // Switched off before the component is added, so that enabling happens at SetActive(true)
    // below, once scaleAtStart is filled in.
    go->SetActive(false);
    auto* s = go->AddComponent<Morvane::SetTransformOnEnable>();
    s->scaleAtStart = {0, 2, -1};
    go->SetActive(true);
    // The field itself is corrected: 0 and -1 become 1, while the valid 2 stays.
    EXPECT_EQ(s->scaleAtStart, (Vector3{1, 2, 1}));
    EXPECT_EQ(go->transform().parent(), &parent->transform());
    // Set while detached, so the scale holds in the world and the parent's doubling is divided out.
    EXPECT_EQ(go->transform().lossyScale(), (Vector3{1, 2, 1}));
}

TEST(PagesSystem, ArrowsHideAtTheEndsAndTheIndexNeverRunsPastThem) {
    engine::Engine e;
    auto* book = e.CreateGameObject("Pages");
    auto* prev = e.CreateGameObject("Prev");
    auto* next = e.CreateGameObject("Next");
    auto* pages = book->AddComponent<Morvane::PagesSystem>();
    pages->previousArrowButton = prev;
    pages->nextArrowButton = next;
    auto* p0 = e.CreateGameObject("Page0", &book->transform());
    e.Step(0.0f);
    EXPECT_FALSE(prev->activeSelf());  // one page: both arrows hidden
    EXPECT_FALSE(next->activeSelf());

    auto* p1 = e.CreateGameObject("Page1", &book->transform());
    // Hidden by hand, since the later check that turning the page shows it would otherwise prove
    // nothing.
    p1->SetActive(false);
    // Page1 joined after the first frame, so loading page 0 again brings the arrows up to date:
    // index 0 is no longer the last page.
    pages->LoadPage(0);
    EXPECT_TRUE(next->activeSelf());
    pages->NextPage();  // no turn animation: the page turns at once
    EXPECT_FALSE(p0->activeSelf());
    EXPECT_TRUE(p1->activeSelf());
    EXPECT_TRUE(prev->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    pages->NextPage();
    // With two pages the last index is 1, so the extra turn must not reach 2.
    EXPECT_EQ(pages->currentPageIndex, 1);
    pages->PreviousPage();
    // The first call goes from 1 to 0; this one must stay there and not reach -1.
    pages->PreviousPage();
    EXPECT_EQ(pages->currentPageIndex, 0);
    EXPECT_TRUE(p0->activeSelf());
}

TEST(EventRelays, TogglesSplitAndDropdownsBeyondThreeRaiseNothing) {
    engine::Engine e;
    auto* relay = e.CreateGameObject("Relay");
    auto* toggles = relay->AddComponent<Morvane::ToggleChangeEvents>();
    auto* drops = relay->AddComponent<Morvane::DropdownChangeEvents>();
    std::vector<std::string> calls;
    toggles->OnToggleOn.AddListener([&] { calls.push_back("on"); });
    toggles->OnToggleOff.AddListener([&] { calls.push_back("off"); });
    drops->OnValueIs0.AddListener([&] { calls.push_back("0"); });
    drops->OnValueIs3.AddListener([&] { calls.push_back("3"); });
    auto* toggle = e.CreateGameObject("Toggle")->AddComponent<engine::Toggle>();
    // The toggle is still off here, hence "off" comes first in the list. The relays are called
    // directly, and values are set without notifying, so each entry comes from an InvokeEvent call
    // in this test.
    toggles->InvokeEvent(*toggle);
    toggle->SetIsOnWithoutNotify(true);
    toggles->InvokeEvent(*toggle);
    auto* dropdown = e.CreateGameObject("Dropdown")->AddComponent<engine::Dropdown>();
    dropdown->options = {"a", "b", "c", "d", "e"};
    // Five options make 4 a valid choice. Were it treated as 3, the list would end with a second
    // "3".
    for (int i : {0, 3, 4}) {
        dropdown->SetValueWithoutNotify(i);
        drops->InvokeEvent(*dropdown);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"off", "on", "0", "3"}));
}

TEST(SliderValueUI, WholeNumbersPlainOthersWithTwoDecimalsAndGrouping) {
    struct Row {
        float value;
        bool whole;
        const char* text;
    };
    // The last row rounds to zero at two decimals and must lose its sign, where plain printf
    // formatting would give "-0.00".
    for (const Row& r : {Row{3, true, "3"}, Row{0.5f, false, "0.50"}, Row{1234.5f, false, "1,234.50"},
                         Row{-1234567.25f, false, "-1,234,567.25"}, Row{-0.001f, false, "0.00"}})
        EXPECT_EQ(Morvane::SliderValueUI::Format(r.value, r.whole), r.text) << r.value;
}

TEST(DestroyGameobject, DetachesThenOnDestroySwitchesObjectsAndRaisesItsEvent) {
    engine::Engine e;
    auto* parent = e.CreateGameObject("Parent");
    auto* go = e.CreateGameObject("Temporary", &parent->transform());
    auto* d = go->AddComponent<Morvane::DestroyGameobject>();
    auto* show = e.CreateGameObject("Show");
    show->SetActive(false);
    auto* hide = e.CreateGameObject("Hide");
    d->onDestroyEnable.push_back(show);
    d->onDestroyDisable.push_back(hide);
    int raised = 0;
    d->OnDestroyDo.AddListener([&] { ++raised; });
    d->DestroyObject(0.5f);
    // Detaching happens within the call, before any of the half-second delay has passed.
    EXPECT_EQ(go->transform().parent(), nullptr);
    for (int i = 0; i < 20; ++i) e.Step(1.0f / 60);
    EXPECT_EQ(raised, 0);
    // The first 20 frames add up to about 0.33 s, short of the 0.5 s delay; these bring it to
    // about 0.67 s. The object is destroyed during this loop, so `go` and `d` must not be used
    // after it.
    for (int i = 0; i < 20; ++i) e.Step(1.0f / 60);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(show->activeSelf());
    EXPECT_FALSE(hide->activeSelf());
}

}  // namespace
