/*
 * Exercises the platform that has no window: tests push events, resize it and set its clock by
 * hand. A pushed event takes two paths: it waits in a queue until PollEvents hands it over, and a
 * focus change also reaches the lifecycle listeners during Push.
 */
#include <gtest/gtest.h>

#include "platform/null/NullPlatform.h"

namespace {

using engine::LifecycleEvent;
using engine::NullPlatform;
using engine::PlatformEvent;
using engine::PlatformEventType;

TEST(NullPlatform, PollHandsOverQueuedEventsOnceInOrder) {
    NullPlatform p(100, 200);
    p.Push(PlatformEvent::Pointer(PlatformEventType::PointerDown, 5, 6));
    p.Push(PlatformEvent::Pointer(PlatformEventType::PointerMove, 7, 8));
    p.Push(PlatformEvent::Key(PlatformEventType::KeyUp, engine::PlatformKey::Left));
    std::vector<PlatformEvent> out;
    p.PollEvents(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, PlatformEventType::PointerDown);
    EXPECT_EQ(out[1].pointer.x, 7);
    EXPECT_EQ(out[2].key.key, engine::PlatformKey::Left);
    // Emptied by hand so that the second poll can show that nothing is delivered twice.
    out.clear();
    p.PollEvents(out);
    EXPECT_TRUE(out.empty());
}

TEST(NullPlatform, ResizeChangesTheDrawableSize) {
    NullPlatform p;
    EXPECT_EQ(p.drawableWidth(), 1080);
    EXPECT_EQ(p.drawableHeight(), 1920);
    p.Resize(300, 400);
    EXPECT_EQ(p.drawableWidth(), 300);
    EXPECT_EQ(p.drawableHeight(), 400);
    EXPECT_FLOAT_EQ(p.pixelRatio(), 1.0f);
}

// Saving and pausing audio hang on these callbacks, so a lost focus must be told exactly once
// per change, and a quit exactly once however often it is asked for.
TEST(NullPlatform, LifecycleListenersHearEachChangeOnce) {
    NullPlatform p;
    std::vector<LifecycleEvent> heard;
    int id = p.AddLifecycleListener([&](LifecycleEvent e) { heard.push_back(e); });
    p.Push(PlatformEvent::Simple(PlatformEventType::FocusLost));
    // The focus is already lost, so this repeat must not reach the listener. The three entries
    // expected below come from five calls.
    p.Push(PlatformEvent::Simple(PlatformEventType::FocusLost));
    EXPECT_FALSE(p.focused());
    p.Push(PlatformEvent::Simple(PlatformEventType::FocusGained));
    p.RequestQuit();
    p.RequestQuit();
    EXPECT_TRUE(p.quitRequested());
    EXPECT_EQ(heard, (std::vector<LifecycleEvent>{LifecycleEvent::FocusLost, LifecycleEvent::FocusGained,
                                                  LifecycleEvent::Quitting}));
    p.RemoveLifecycleListener(id);
    p.Push(PlatformEvent::Simple(PlatformEventType::FocusLost));
    EXPECT_EQ(heard.size(), 3u);
}

TEST(NullPlatform, ListenerMayRemoveItselfWhileBeingCalled) {
    NullPlatform p;
    int calls = 0, other = 0;
    // Declared before the listener because the lambda captures it by reference and reads the value
    // assigned after registration.
    int id = 0;
    id = p.AddLifecycleListener([&](LifecycleEvent) {
        ++calls;
        p.RemoveLifecycleListener(id);
    });
    p.AddLifecycleListener([&](LifecycleEvent) { ++other; });
    p.Push(PlatformEvent::Simple(PlatformEventType::FocusLost));
    // The first event reaches both listeners, even though one removes itself during the call. The
    // second reaches only the other, giving counts of 1 and 2.
    p.Push(PlatformEvent::Simple(PlatformEventType::FocusGained));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 2);
}

TEST(NullPlatform, ManualClockIsDeterministic) {
    NullPlatform p;
    p.SetClock(2.5);
    EXPECT_EQ(p.Now(), 2.5);
    // After a negative value only an upper bound is checked, not an exact time.
    p.SetClock(-1);
    EXPECT_LT(p.Now(), 60.0);
}

}  // namespace
