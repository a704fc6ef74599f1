#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/PlatformEvents.h"
#include "engine/math/Vector2.h"

namespace engine {

// Per-frame input as game code reads it: one primary pointer (the mouse, or the first finger
// down) with its buttons, and the keyboard, each with went-down / held / went-up edges for the
// current frame. Fed once per frame from the platform's event queue.
//
// Positions are screen pixels with the origin at the bottom-left (the camera's convention);
// platform events arrive top-left in drawable pixels and are flipped and scaled here, so a
// window smaller than the virtual screen still reports virtual-screen coordinates.
class InputState {
  public:
    static constexpr int kButtons = 3;  // 0 primary (left / touch), 1 right, 2 middle

    // A change of the primary pointer in the order it happened this frame, so a press and
    // release between two frames still reach the pointer dispatch as a tap.
    struct PointerTransition {
        // Cancel: the button was let go because the window lost focus or the system took the
        // touch away, not by the player.
        enum class Kind { Down, Move, Up, Cancel };
        Kind kind;
        Vector2 position;
        bool touch = false;  // a finger's (the platform's pointer id is not the mouse's 0)
    };

    InputState();

    // The screen that positions are reported in (the camera's pixel size).
    void SetScreenSize(int width, int height);
    // The coordinate space of incoming events; Resize events update it.
    void SetDrawableSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Starts a frame: edges and transitions of the previous frame are cleared.
    void BeginFrame();
    void Apply(const PlatformEvent& e);
    // Everything held goes up in this frame (focus lost: the release would never arrive).
    void ReleaseAll();

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 pointerPosition() const { return position_; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;

    const std::vector<PointerTransition>& pointerTransitions() const { return transitions_; }

    // Converts a top-left drawable-pixel point to this state's screen convention.
    Vector2 ToScreen(float x, float y) const;

    static std::optional<KeyCode> FromPlatformKey(PlatformKey key);

  private:
    struct Edges {
        bool held = false, down = false, up = false;
    };
    void Press(Edges& e);
    void Release(Edges& e);
    static bool Valid(KeyCode key) {
        return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeCount;
    }

    int screenWidth_ = 1080, screenHeight_ = 1920;
    int drawableWidth_ = 1080, drawableHeight_ = 1920;
    Vector2 position_;
    std::array<Edges, kButtons> buttons_{};
    std::array<Edges, kKeyCodeCount> keys_{};
    std::vector<PointerTransition> transitions_;
};

}  // namespace engine
