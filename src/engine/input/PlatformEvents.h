#pragma once

#include <cstdint>

// The engine-neutral stream of window-system input. Backends (desktop, browser, headless)
// translate their native events into these plain records; the input layer turns them into
// per-frame state. Nothing here depends on GLFW, emscripten or any other native API.
namespace engine {

// Key identifiers. Printable keys use their upper-case ASCII code; the others follow the
// numbering that both the desktop and the browser backends report natively, so the
// translation there is a cast.
enum class PlatformKey : int {
    Unknown = -1,
    Space = 32,
    Apostrophe = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Num0 = 48,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Semicolon = 59,
    Equal = 61,
    A = 65,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Escape = 256,
    Enter = 257,
    Tab = 258,
    Backspace = 259,
    Insert = 260,
    Delete = 261,
    Right = 262,
    Left = 263,
    Down = 264,
    Up = 265,
    PageUp = 266,
    PageDown = 267,
    Home = 268,
    End = 269,
    F1 = 290,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift = 340,
    LeftControl = 341,
    LeftAlt = 342,
    RightShift = 344,
    RightControl = 345,
    RightAlt = 346,
};

enum class PlatformEventType : std::uint8_t {
    PointerDown,  // pointer: a button pressed or a finger touched
    PointerMove,  // pointer: moved, pressed or not
    PointerUp,    // pointer: released (also sent when a touch is cancelled)
    KeyDown,      // key: pressed (repeat = true for auto-repeat while held)
    KeyUp,        // key: released
    Resize,       // size: the drawable area changed
    FocusLost,    // the window or page went to the background
    FocusGained,  // it came back
    Quit,         // the user asked to close the window
};

// Positions are in drawable (framebuffer) pixels with the origin at the top-left corner and
// y growing downwards, as window systems report them. The input layer flips to its own
// bottom-left convention using the size from the latest Resize (or Platform::drawableHeight).
struct PointerEvent {
    float x = 0;
    float y = 0;
    int button = 0;          // 0 primary (left / touch), 1 right, 2 middle
    int pointerId = 0;       // 0 for the mouse; touches get the browser's identifier + 1
    bool primary = true;     // the mouse, or the first finger down; the game follows only this one
    bool cancelled = false;  // PointerUp: the system took the touch away (not a release)
};

struct KeyEvent {
    PlatformKey key = PlatformKey::Unknown;
    bool repeat = false;
};

struct ResizeEvent {
    int width = 0;  // drawable pixels
    int height = 0;
};

// One record for every kind: only the member that matches `type` is meaningful.
struct PlatformEvent {
    PlatformEventType type = PlatformEventType::PointerMove;
    double time = 0;  // seconds on the platform clock (Platform::Now)
    PointerEvent pointer;
    KeyEvent key;
    ResizeEvent size;

    static PlatformEvent Pointer(PlatformEventType t, float x, float y, int button = 0, double time = 0) {
        PlatformEvent e;
        e.type = t;
        e.time = time;
        e.pointer.x = x;
        e.pointer.y = y;
        e.pointer.button = button;
        return e;
    }
    static PlatformEvent Key(PlatformEventType t, PlatformKey k, double time = 0) {
        PlatformEvent e;
        e.type = t;
        e.time = time;
        e.key.key = k;
        return e;
    }
    static PlatformEvent Resized(int w, int h, double time = 0) {
        PlatformEvent e;
        e.type = PlatformEventType::Resize;
        e.time = time;
        e.size = {w, h};
        return e;
    }
    static PlatformEvent Simple(PlatformEventType t, double time = 0) {
        PlatformEvent e;
        e.type = t;
        e.time = time;
        return e;
    }
};

const char* ToString(PlatformEventType type);

}  // namespace engine
