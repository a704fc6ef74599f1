/*
 * Feeds platform pointer events into the input system one engine frame at a time and checks which
 * object gets which handler calls, in what order and with what data. Events use a top-left origin,
 * while target providers and handlers see y growing upwards from the bottom. Providers decide what
 * lies under the pointer, and the object under the press then owns the gesture: drag, up and end
 * of drag go to it wherever the pointer moves. Movement beyond 10 px turns the closing click into
 * an end of drag. Probes share one log, so order across objects can be compared too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using T = PlatformEventType;

// Records every pointer call as "<object>:<event>".
class PointerProbe : public ComponentT<PointerProbe> {
  public:
    // Points to the fixture's log, shared by its probes; a probe without one still keeps its own
    // events.
    std::vector<std::string>* log = nullptr;
    std::vector<PointerEventData> events;
    // Lets a test act from inside a handler, for example to destroy the object while its gesture
    // is being delivered.
    std::function<void(PointerProbe&, const char*)> onEvent;

    void OnPointerDown(const PointerEventData& e) override { Record("down", e); }
    void OnDrag(const PointerEventData& e) override { Record("drag", e); }
    void OnPointerUp(const PointerEventData& e) override { Record("up", e); }
    void OnEndDrag(const PointerEventData& e) override { Record("enddrag", e); }
    void OnPointerClick(const PointerEventData& e) override { Record("click", e); }

  private:
    void Record(const char* what, const PointerEventData& e) {
        events.push_back(e);
        if (log) log->push_back(gameObject().name() + ":" + what);
        // Runs last because the callback may destroy this probe: both records are written by then,
        // and no member is touched afterwards.
        if (onEvent) onEvent(*this, what);
    }

    ENGINE_FIELDS(log, events)
};

// Stands in for the world picker: left half of the 100x100 screen is `left`, right half `right`.
class HalfScreenProvider : public PointerTargetProvider {
  public:
    // Refs read as null once their object is destroyed, so a dead half simply stops claiming
    // instead of handing out a dangling pointer.
    Ref<GameObject> left, right;
    bool ClaimPointer(Vector2 screen, PointerPick& out) override {
        GameObject* o = screen.x < 50 ? left.get() : right.get();
        // No claim: the pointer counts as being over nothing unless another provider takes it.
        if (!o) return false;
        out.object = o;
        out.worldPosition = Vector3(screen.x, screen.y, 0);
        out.hasWorldPosition = true;
        return true;
    }
};

// Claims the top strip (top-left y < 20) for a UI object, optionally with nothing in it.
class TopStripProvider : public PointerTargetProvider {
  public:
    Ref<GameObject> button;
    bool claimEmpty = false;
    bool ClaimPointer(Vector2 screen, PointerPick& out) override {
        if (screen.y <= 80) return false;  // bottom-left origin: the strip is y > 80
        // Returning true with a null object is still a claim. It keeps the pointer from the
        // providers behind this one, as a UI panel without a handler would.
        out.object = claimEmpty ? nullptr : button.get();
        return true;
    }
};

class InputSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        input = &InputSystem::Install(engine);
        input->state().SetScreenSize(100, 100);
        // Equal screen and drawable sizes keep the scale at one, so the tests can read event
        // coordinates as pixels.
        input->state().SetDrawableSize(100, 100);
        a = MakeProbe("A");
        b = MakeProbe("B");
        world.left = &a->gameObject();
        world.right = &b->gameObject();
        // Lower numbers are asked first, which leaves room for the UI provider to go ahead of this
        // one at 0.
        input->AddTargetProvider(&world, 500);
    }
    // Both providers are registered by address and declared after engine, so they are destroyed
    // before it and have to be taken out first. ui is removed even in tests that did not add it.
    void TearDown() override {
        input->RemoveTargetProvider(&world);
        input->RemoveTargetProvider(&ui);
    }

    PointerProbe* MakeProbe(const std::string& name) {
        GameObject* o = engine.CreateGameObject(name);
        auto* p = o->AddComponent<PointerProbe>();
        p->log = &log;
        return p;
    }
    // Queues the events and then runs one step, so events in one call fall between the same two
    // frames. An empty list still runs a frame, with the pointer held as it was.
    void Frame(std::initializer_list<PlatformEvent> events) {
        for (const auto& e : events) input->Enqueue(e);
        engine.Step(1.0f / 60.0f);
    }
    static PlatformEvent Down(float x, float y) { return PlatformEvent::Pointer(T::PointerDown, x, y); }
    static PlatformEvent Move(float x, float y) { return PlatformEvent::Pointer(T::PointerMove, x, y); }
    static PlatformEvent Up(float x, float y) { return PlatformEvent::Pointer(T::PointerUp, x, y); }

    Engine engine;
    InputSystem* input = nullptr;
    HalfScreenProvider world;
    TopStripProvider ui;
    std::vector<std::string> log;
    PointerProbe* a = nullptr;
    PointerProbe* b = nullptr;
};

// The empty frame between press and release shows that holding still sends no drag. The button
// edges are read after the step that handled them, so they must last until the next one.
TEST_F(InputSystemTest, TapIsDownUpClick) {
    Frame({Move(10, 50)});
    Frame({Down(10, 50)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame({});
    Frame({Up(10, 50)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_THAT(log, ElementsAre("A:down", "A:up", "A:click"));
    EXPECT_FALSE(a->events.back().dragging);
    EXPECT_EQ(a->events.back().pressTarget, &a->gameObject());
}

// Comparing just the button state at the two frames would show no change and lose the tap; the
// queued events have to be played in order.
TEST_F(InputSystemTest, PressAndReleaseBetweenTwoFramesStillClicks) {
    Frame({Move(10, 50)});
    Frame({Down(10, 50), Up(10, 50)});
    EXPECT_THAT(log, ElementsAre("A:down", "A:up", "A:click"));
}

// Movement below the threshold already sends drag calls; the threshold decides only whether the
// release counts as a click or as the end of a drag.
TEST_F(InputSystemTest, SmallJitterDragsButStillClicks) {
    Frame({Move(10, 50)});
    Frame({Down(10, 50)});
    Frame({Move(14, 53)});  // 5 px, under the 10 px threshold
    Frame({Up(14, 53)});
    EXPECT_THAT(log, ElementsAre("A:down", "A:drag", "A:up", "A:click"));
}

// The first move is exactly 10 px from the press, the second about 22 px (20 across, 10 up). delta
// is measured from the previous position, while pressPosition stays where the button went down.
TEST_F(InputSystemTest, DragBeyondThresholdEndsWithUpAndEndDragNotClick) {
    Frame({Move(10, 50)});
    Frame({Down(10, 50)});
    Frame({Move(20, 50)});
    Frame({Move(30, 40)});
    Frame({Up(30, 40)});
    EXPECT_THAT(log, ElementsAre("A:down", "A:drag", "A:drag", "A:up", "A:enddrag"));
    ASSERT_EQ(a->events.size(), 5u);
    const PointerEventData& second = a->events[2];
    EXPECT_FLOAT_EQ(second.delta.x, 10);
    EXPECT_FLOAT_EQ(second.delta.y, 10);  // y flips: top-left 50 -> 40 is up by 10
    EXPECT_FLOAT_EQ(second.pressPosition.x, 10);
    EXPECT_FLOAT_EQ(second.pressPosition.y, 50);
    EXPECT_TRUE(second.dragging);
    EXPECT_FALSE(a->events[1].dragging);  // exactly 10 px is not beyond the threshold
}

TEST_F(InputSystemTest, ReleaseOverAnotherObjectGoesToThePressedOne) {
    Frame({Move(10, 50)});
    Frame({Down(10, 50)});
    Frame({Move(80, 50)});
    Frame({Up(80, 50)});
    EXPECT_THAT(log, ElementsAre("A:down", "A:drag", "A:up", "A:enddrag"));
    // currentTarget tells the pressed object what lies under the pointer at release, which is how
    // a drop finds its destination.
    EXPECT_EQ(a->events.back().currentTarget, &b->gameObject());
    EXPECT_TRUE(b->events.empty());
}

TEST_F(InputSystemTest, ReleaseOffEveryObjectStillDeliversUpAndEndDrag) {
    // The right half now makes no claim, so the release has no current target, yet A must still
    // hear that its gesture ended.
    world.right = nullptr;  // nothing on the right half
    Frame({Move(10, 50)});
    Frame({Down(10, 50)});
    Frame({Move(90, 50)});
    Frame({Up(90, 50)});
    EXPECT_THAT(log, ElementsAre("A:down", "A:drag", "A:up", "A:enddrag"));
    EXPECT_EQ(a->events.back().currentTarget, nullptr);
}

// The owner is chosen at the press alone, so moving onto B later does not make B part of the
// gesture.
TEST_F(InputSystemTest, PressOnNothingDeliversNothingEvenWhenReleasedOverAnObject) {
    world.left = nullptr;
    Frame({Move(10, 50)});
    Frame({Down(10, 50)});
    Frame({Move(80, 50)});
    Frame({Up(80, 50)});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputSystemTest, UiClaimWinsOverTheWorldAndAnEmptyClaimBlocksIt) {
    PointerProbe* button = MakeProbe("Button");
    ui.button = &button->gameObject();
    // Order 0 puts this provider before the world's 500. Its strip covers y = 10 from the top,
    // which is 90 from the bottom.
    input->AddTargetProvider(&ui, 0);
    Frame({Move(10, 10)});
    Frame({Down(10, 10)});
    Frame({Up(10, 10)});
    EXPECT_THAT(log, ElementsAre("Button:down", "Button:up", "Button:click"));

    log.clear();
    Frame({Down(10, 50)});  // below the strip the world takes it
    Frame({Up(10, 50)});
    EXPECT_THAT(log, ElementsAre("A:down", "A:up", "A:click"));

    log.clear();
    // A lies under this point in the world, so a log that stays empty proves the empty claim was
    // not passed on.
    ui.claimEmpty = true;
    Frame({Down(10, 10)});
    Frame({Up(10, 10)});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputSystemTest, InactiveObjectsAndDisabledComponentsGetNothing) {
    // Two probes on one object: each handler call goes to the enabled components of the target, so
    // a second set of entries would show that the disabled one was called.
    PointerProbe* second = a->gameObject().AddComponent<PointerProbe>();
    second->log = &log;
    second->SetEnabled(false);
    Frame({Move(10, 50)});
    Frame({Down(10, 50), Up(10, 50)});
    EXPECT_THAT(log, ElementsAre("A:down", "A:up", "A:click"));  // once: only the enabled probe

    log.clear();
    Frame({Down(10, 50)});
    // Deactivated after the press: the object is alive and still picked by the provider, but the
    // drag, up and end of drag it would have received are dropped.
    a->gameObject().SetActive(false);
    Frame({Move(40, 50)});
    Frame({Up(40, 50)});
    EXPECT_THAT(log, ElementsAre("A:down"));
}

TEST_F(InputSystemTest, ObjectDestroyedMidGestureIsSkippedSafely) {
    Frame({Move(10, 50)});
    Frame({Down(10, 50)});
    // Destroy waits for the end of the frame, so the object lives through the empty frame below
    // and is gone before the pointer moves again.
    engine.Destroy(&a->gameObject());
    Frame({});  // destroyed at the end of this frame
    Frame({Move(30, 50)});
    Frame({Up(30, 50)});
    EXPECT_THAT(log, ElementsAre("A:down"));
}

// A click would follow the up within the same release, so the system has to look again whether the
// target is alive between the two calls. After this a points to a destroyed probe, and the test
// reads nothing but the log.
TEST_F(InputSystemTest, HandlerDestroyingItsObjectOnReleaseStopsTheGesture) {
    a->onEvent = [this](PointerProbe& p, const char* what) {
        // Immediate, so the object is gone before the handler returns; a plain Destroy would leave
        // it alive for the click.
        if (std::string(what) == "up") engine.DestroyImmediate(&p.gameObject());
    };
    Frame({Move(10, 50)});
    Frame({Down(10, 50)});
    Frame({Up(10, 50)});
    EXPECT_THAT(log, ElementsAre("A:down", "A:up"));  // no click on a dead object
    // The next gesture starts clean.
    log.clear();
    Frame({Down(80, 50), Up(80, 50)});
    EXPECT_THAT(log, ElementsAre("B:down", "B:up", "B:click"));
}

// No pointer-up arrives here, so the system has to end the press itself. The pointer has not
// moved, so an ordinary release at this point would have clicked.
TEST_F(InputSystemTest, FocusLossEndsTheGestureWithAReleaseButNoClick) {
    Frame({Move(10, 50)});
    Frame({Down(10, 50)});
    Frame({PlatformEvent::Simple(T::FocusLost)});
    EXPECT_THAT(log, ElementsAre("A:down", "A:up"));
    EXPECT_FALSE(input->pressed());
}

// A lost focus and a touch the browser cancels both end the gesture as cancelled, so what is
// carried goes back instead of being dropped where the finger was; a real release does not.
TEST_F(InputSystemTest, InterruptedGesturesEndAsCancelled) {
    // An ordinary release apart from its flag, so the case differs from the last one in nothing
    // else.
    PlatformEvent cancelledTouch = Up(30, 50);
    cancelledTouch.pointer.cancelled = true;
    struct Case {
        const char* name;
        PlatformEvent end;
        bool cancelled;
    };
    for (const Case& c :
         {Case{"focus lost", PlatformEvent::Simple(T::FocusLost), true},
          Case{"touch cancelled", cancelledTouch, true}, Case{"released", Up(30, 50), false}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The three cases reuse one probe, so leftovers would shift the indexes checked below.
        a->events.clear();
        Frame({Move(10, 50)});
        Frame({Down(10, 50)});
        // 20 px is beyond the threshold, so each case must end with both an up and an end of drag,
        // and both have to carry the flag.
        Frame({Move(30, 50)});
        Frame({c.end});
        EXPECT_THAT(log, ElementsAre("A:down", "A:drag", "A:up", "A:enddrag"));
        ASSERT_EQ(a->events.size(), 4u);
        EXPECT_EQ(a->events[2].cancelled, c.cancelled);
        EXPECT_EQ(a->events[3].cancelled, c.cancelled);
        EXPECT_FALSE(a->events[0].cancelled);
        EXPECT_FALSE(input->pressed());
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

// Handlers learn whether a gesture is a finger's (the browser numbers touches from 1) or the
// mouse's (0), on every event of it.
TEST_F(InputSystemTest, GesturesKnowWhetherTheyAreAFingers) {
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        a->events.clear();
        PlatformEvent down = Down(10, 50), move = Move(30, 50), up = Up(30, 50);
        // One id across the three events makes them a single gesture; the expected flag then holds
        // for down, drag, up and end of drag alike.
        down.pointer.pointerId = move.pointer.pointerId = up.pointer.pointerId = id;
        Frame({Move(10, 50)});
        Frame({down});
        Frame({move});
        Frame({up});
        ASSERT_EQ(a->events.size(), 4u);
        for (const auto& e : a->events) EXPECT_EQ(e.touch, id != 0);
    }
}

// The static Input calls read from the current engine. Without an input system there they give
// idle values instead of failing, and once the inner engine is gone the outer one is current again
// with its button still held.
TEST_F(InputSystemTest, InputReadsIdleWithoutAnEngineSystem) {
    Frame({Down(10, 50)});
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 50);
    {
        Engine other;  // the newest engine is current and has no input system
        EXPECT_FALSE(Input::GetMouseButton(0));
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    }
    EXPECT_TRUE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace engine
