/*
 * Feeds platform events straight into InputState, with no engine, and reads back what a frame
 * would see. BeginFrame opens a frame by dropping the press and release edges and the transition
 * list, while held buttons and keys carry over; Apply then folds in the events one by one. Pointer
 * positions arrive in drawable pixels from the top left and come out in virtual screen units from
 * the bottom left. Besides the polled state there is an ordered list of transitions, which keeps
 * what happened within a frame.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"

namespace engine {
namespace {

// Coordinates are drawable pixels with the origin at the top left. The event counts as the primary
// pointer unless a test changes that.
PlatformEvent Ptr(PlatformEventType t, float x, float y, int button = 0) {
    return PlatformEvent::Pointer(t, x, y, button);
}

using Kind = InputState::PointerTransition::Kind;

TEST(InputState, ButtonEdgesLastOneFrameAndPositionFlipsToBottomLeft) {
    InputState in;  // 1080x1920 screen and drawable
    in.BeginFrame();
    in.Apply(Ptr(PlatformEventType::PointerDown, 100, 20));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(in.pointerPosition().x, 100);
    // 1920 - 20 = 1900: the height minus the distance from the top.
    EXPECT_FLOAT_EQ(in.pointerPosition().y, 1900);

    // No events in this frame: the press edge goes, the button stays held.
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_TRUE(in.pointerTransitions().empty());

    in.BeginFrame();
    in.Apply(Ptr(PlatformEventType::PointerUp, 100, 20));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonUp(0));
}

TEST(InputState, TapBetweenFramesKeepsBothEdgesAndTheOrderOfTransitions) {
    InputState in;
    in.BeginFrame();
    in.Apply(Ptr(PlatformEventType::PointerDown, 10, 10));
    in.Apply(Ptr(PlatformEventType::PointerMove, 30, 10));
    in.Apply(Ptr(PlatformEventType::PointerUp, 30, 10));
    // Press and release edges are kept apart from the held state, so a tap shorter than a frame is
    // still seen although the button already reads as up.
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    const auto& t = in.pointerTransitions();
    ASSERT_EQ(t.size(), 4u);  // the first press moves the pointer from the origin
    EXPECT_EQ(t[0].kind, Kind::Move);
    EXPECT_EQ(t[1].kind, Kind::Down);
    EXPECT_EQ(t[2].kind, Kind::Move);
    EXPECT_FLOAT_EQ(t[2].position.x, 30);
    // The release is at the place of the last move, so it adds no further Move before the Up.
    EXPECT_EQ(t[3].kind, Kind::Up);
}

TEST(InputState, OnlyThePrimaryPointerAndButtonZeroDriveTransitions) {
    InputState in;
    in.BeginFrame();
    // A second finger: neither its button nor its position may reach the mouse state.
    PlatformEvent second = Ptr(PlatformEventType::PointerDown, 500, 500);
    second.pointer.primary = false;
    second.pointer.pointerId = 2;
    in.Apply(second);
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_TRUE(in.pointerTransitions().empty());

    // Drawable y 1920 flips to 0, so this press lies at the origin. Other buttons set their own
    // polled state but put no Down in the transition list.
    in.Apply(Ptr(PlatformEventType::PointerDown, 0, 1920, 1));  // right button
    EXPECT_TRUE(in.GetMouseButtonDown(1));
    EXPECT_FALSE(in.GetMouseButton(0));
    for (const auto& t : in.pointerTransitions()) EXPECT_EQ(t.kind, Kind::Move);

    // A repeated press (no release in between) is not a second press.
    in.Apply(Ptr(PlatformEventType::PointerDown, 0, 1920));
    // The new frame drops the first press's edge; without it the check below would read that edge
    // and not the repeated press.
    in.BeginFrame();
    in.Apply(Ptr(PlatformEventType::PointerDown, 0, 1920));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.pointerTransitions().empty());
}

TEST(InputState, DrawablePixelsScaleToTheVirtualScreen) {
    InputState in;
    in.SetScreenSize(1080, 1920);
    in.BeginFrame();
    in.Apply(PlatformEvent::Resized(540, 960));
    // The drawable is half the virtual size, so the point doubles to (540, 480), and then y flips:
    // 1920 - 480 = 1440.
    in.Apply(Ptr(PlatformEventType::PointerMove, 270, 240));
    EXPECT_FLOAT_EQ(in.pointerPosition().x, 540);
    EXPECT_FLOAT_EQ(in.pointerPosition().y, 1440);
}

TEST(InputState, KeysHaveEdgesAndIgnoreAutoRepeat) {
    InputState in;
    in.BeginFrame();
    in.Apply(PlatformEvent::Key(PlatformEventType::KeyDown, PlatformKey::Left));
    EXPECT_TRUE(in.GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(in.GetKey(KeyCode::LeftArrow));
    in.BeginFrame();
    PlatformEvent repeat = PlatformEvent::Key(PlatformEventType::KeyDown, PlatformKey::Left);
    // Auto-repeat sends more key-down events while the key is held; they must leave it held
    // without raising a new edge.
    repeat.key.repeat = true;
    in.Apply(repeat);
    EXPECT_FALSE(in.GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(in.GetKey(KeyCode::LeftArrow));
    in.BeginFrame();
    in.Apply(PlatformEvent::Key(PlatformEventType::KeyUp, PlatformKey::Left));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(in.GetKey(KeyCode::LeftArrow));
    // A key never pressed does not go up.
    in.Apply(PlatformEvent::Key(PlatformEventType::KeyUp, PlatformKey::Space));
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.GetKey(KeyCode::None));
    // A value outside the known key codes has to read as not held.
    EXPECT_FALSE(in.GetKey(static_cast<KeyCode>(9999)));
}

TEST(InputState, PlatformKeysMapToKeyCodes) {
    struct Case {
        PlatformKey from;
        KeyCode to;
    };
    // Picks the first and last letter and digit, which would expose a mapping that is shifted by
    // one or stops short, plus keys whose names differ between the two enums, such as Enter and
    // Return.
    for (Case c : {Case{PlatformKey::A, KeyCode::A}, Case{PlatformKey::Z, KeyCode::Z},
                   Case{PlatformKey::Num0, KeyCode::Alpha0}, Case{PlatformKey::Num9, KeyCode::Alpha9},
                   Case{PlatformKey::F11, KeyCode::F11}, Case{PlatformKey::F1, KeyCode::F1},
                   Case{PlatformKey::Up, KeyCode::UpArrow}, Case{PlatformKey::Down, KeyCode::DownArrow},
                   Case{PlatformKey::Right, KeyCode::RightArrow}, Case{PlatformKey::Escape, KeyCode::Escape},
                   Case{PlatformKey::Enter, KeyCode::Return}, Case{PlatformKey::Space, KeyCode::Space},
                   Case{PlatformKey::LeftShift, KeyCode::LeftShift},
                   Case{PlatformKey::RightShift, KeyCode::RightShift}}) {
        EXPECT_EQ(InputState::FromPlatformKey(c.from), c.to) << KeyCodeName(c.to);
        // Names must round-trip, so that a key code turned into text can be read back as the same
        // key.
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(c.to)), c.to);
    }
    // A platform key without a counterpart gives an empty result, which callers have to check
    // before using it as a key code.
    EXPECT_FALSE(InputState::FromPlatformKey(PlatformKey::Comma));
    EXPECT_FALSE(InputState::FromPlatformKey(PlatformKey::Unknown));
}

TEST(InputState, FocusLossReleasesEverythingHeld) {
    InputState in;
    in.BeginFrame();
    in.Apply(Ptr(PlatformEventType::PointerDown, 5, 5));
    in.Apply(PlatformEvent::Key(PlatformEventType::KeyDown, PlatformKey::W));
    // Puts the presses in an earlier frame, so the releases below come from the focus loss acting
    // on held state.
    in.BeginFrame();
    in.Apply(PlatformEvent::Simple(PlatformEventType::FocusLost));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::W));
    EXPECT_FALSE(in.GetKey(KeyCode::W));
    ASSERT_EQ(in.pointerTransitions().size(), 1u);
    // Polled state shows an ordinary release, while the transition list says Cancel. That
    // difference lets a reader of the list end a gesture without treating it as a tap.
    EXPECT_EQ(in.pointerTransitions()[0].kind, Kind::Cancel);
}

}  // namespace
}  // namespace engine
