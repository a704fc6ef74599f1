#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keys the game and its tools read. Names follow the common engine convention so that scripts
// and bindings read naturally ("LeftArrow", "Space", "F11").
enum class KeyCode : int {
    None = 0,
    A,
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
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Delete,
    F1,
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
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "LeftArrow" for KeyCode::LeftArrow; "None" for anything out of range.
const char* KeyCodeName(KeyCode key);

// Inverse of KeyCodeName, case-insensitive; also accepts "Enter" for Return and single digits
// for the Alpha keys. Nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
