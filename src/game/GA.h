#pragma once

#include <string>

// Which one-time progression events the analytics wrapper has already sent. Each flag turns
// true once and stays true.
class GA {
  public:
    bool FirstLoading = false;
    bool MainMenu = false;
    bool LevelSelection = false;
    bool CharacterSelection = false;
    bool GarageSelection = false;
    bool ModeSelection = false;

    bool operator==(const GA&) const = default;

    // One JSON member per flag, named as the flag.
    std::string ToJson() const;
    // Missing members arrive as false, unknown ones are ignored. False (and `out` untouched)
    // when `text` is not a JSON object.
    static bool FromJson(const std::string& text, GA& out, std::string* warnings = nullptr);

    static GA& Shared();
};
