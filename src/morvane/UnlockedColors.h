#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Color.h"
#include "morvane/StackColors.h"

namespace Morvane {

// The colours the player has unlocked so far, from palette index 0 on. The count persists in
// the preference store under the object's name followed by savePrefixPlayerPrefString.
class UnlockedColors : public engine::ComponentT<UnlockedColors> {
  public:
    std::shared_ptr<StackColors> stackColors;
    int unlockedColorsAtStart = 1;
    bool canSaveUnlockedColors = true;
    std::string savePrefixPlayerPrefString = "unlocked_colors";
    std::vector<engine::Color> unlockedColors;
    // The designer's on-screen pickers: the dropdown's selected palette index and one toggle
    // state per palette index (the widgets write these when they change).
    int selectedDropdownColor = 0;
    std::vector<bool> enabledColorToggles;

    void LoadColors();
    std::vector<engine::Color> GetUnlockedColors() const { return unlockedColors; }
    engine::Color GetRandomColor();
    engine::Color GetNextColor(const engine::Color& previousColor);
    void UnlockNextColor();
    void RespawnStacks();
    void UnlockColorsBasedOnToggles();
    engine::Color GetSelectedDropdownColor() const;

    std::string PrefsKey() const;

    void Awake() override { LoadColors(); }

    ENGINE_FIELDS(stackColors, unlockedColorsAtStart, canSaveUnlockedColors, savePrefixPlayerPrefString,
                  unlockedColors, selectedDropdownColor, enabledColorToggles)
};

}  // namespace Morvane
