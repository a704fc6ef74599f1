/*
 * Converts between key codes and their text names through one table indexed by the numeric
 * KeyCode. Both directions read that table, so the name of a valid key converts back to the same
 * key.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Entries must follow the enum's order, one per key. The size comes from Count, so a missing entry
// would leave a null at the end and shift the names after the gap.
constexpr std::array<const char*, kKeyCodeCount> kNames = {
    "None",       "A",         "B",          "C",           "D",
    "E",          "F",         "G",          "H",           "I",
    "J",          "K",         "L",          "M",           "N",
    "O",          "P",         "Q",          "R",           "S",
    "T",          "U",         "V",          "W",           "X",
    "Y",          "Z",         "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",     "Alpha9",    "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",  "Escape",     "Space",       "Return",
    "Backspace",  "Tab",       "Delete",     "F1",          "F2",
    "F3",         "F4",        "F5",         "F6",          "F7",
    "F8",         "F9",        "F10",        "F11",         "F12",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower needs a non-negative value, hence the casts to unsigned char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

const char* KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return kNames[0];
    return kNames[i];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Digits have no entry of their own in the table: "7" becomes Alpha0 + 7, which is Alpha7.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    if (EqualsIgnoreCase(name, "Enter")) return KeyCode::Return;
    // Starts at 1, so "None" yields nothing rather than KeyCode::None.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (EqualsIgnoreCase(name, kNames[i])) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
