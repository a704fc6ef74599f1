/*
 * Keeps the list of unlocked colours as the first entries of a palette, with the length of that
 * run stored in PlayerPrefs. LoadColors rebuilds the list from the stored count; it runs on Awake
 * and again after each UnlockNextColor, which then asks the stacks to respawn. GetNextColor walks
 * the list and unlocks a further colour when it reaches the end.
 */
#include "morvane/UnlockedColors.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "morvane/RespawnableStack.h"

namespace Morvane {

namespace {

// All four components exactly: the unlocked list is a list of palette entries, not of shades.
bool ExactlyEqual(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// Objects with the same name and prefix share one stored count, and renaming an object makes it
// start from a different key.
std::string UnlockedColors::PrefsKey() const {
    return gameObject().name() + savePrefixPlayerPrefString;
}

void UnlockedColors::LoadColors() {
    engine::Log::Info("Unlocking Colors.. Start..");
    // The current count is the fallback when nothing is stored.
    const int count = engine::PlayerPrefs::GetInt(PrefsKey(), unlockedColorsAtStart);
    unlockedColorsAtStart = count;
    std::vector<engine::Color> list;
    const int n = stackColors ? static_cast<int>(stackColors->colors.size()) : 0;
    // Bounded by both the count and the palette: a count of 3 with 5 colours loads indices 0 to 2,
    // a count of 9 loads all 5.
    for (int i = 0; i < count && i < n; ++i) {
        engine::Log::Info("Unlocking Color: " + stackColors->colors[i].ToString());
        list.push_back(stackColors->colors[i]);
    }
    unlockedColors = std::move(list);
}

engine::Color UnlockedColors::GetRandomColor() {
    engine::Log::Info("Returning Random Color of Colors count: " + std::to_string(unlockedColors.size()));
    if (unlockedColors.empty()) {
        // White stands in when there is no palette to draw from; otherwise an empty list is given
        // the first palette colour.
        if (!stackColors || stackColors->colors.empty()) return engine::Color::white;
        unlockedColors.push_back(stackColors->colors[0]);
    }
    const int count = static_cast<int>(unlockedColors.size());
    const int index = count == 1 ? 0 : engine::Random::Global().Range(0, count);
    engine::Log::Info("Returning Color Index: " + std::to_string(index));
    return unlockedColors[index];
}

void UnlockedColors::UnlockNextColor() {
    ++unlockedColorsAtStart;
    if (canSaveUnlockedColors) {
        engine::PlayerPrefs::SetInt(PrefsKey(), unlockedColorsAtStart);
        engine::PlayerPrefs::Save();
    }
    LoadColors();
    RespawnStacks();
}

engine::Color UnlockedColors::GetNextColor(const engine::Color& previousColor) {
    int i = -1;
    for (size_t k = 0; k < unlockedColors.size(); ++k)
        if (ExactlyEqual(unlockedColors[k], previousColor)) {
            i = static_cast<int>(k);
            break;
        }
    if (i < 0) return engine::Color::white;
    // At the end of the list this unlocks one more. With two colours and the second passed in, i
    // is 1, the list grows to three and index 2 is returned. If the palette has run out, the same
    // colour comes back.
    if (i + 1 >= static_cast<int>(unlockedColors.size())) UnlockNextColor();
    if (i + 1 < static_cast<int>(unlockedColors.size())) return unlockedColors[i + 1];
    return unlockedColors[i];
}

void UnlockedColors::RespawnStacks() {
    for (auto* c : gameObject().GetComponentsInChildren<RespawnableStack>(false)) c->RequestSpawn();
}

void UnlockedColors::UnlockColorsBasedOnToggles() {
    unlockedColors.clear();
    if (stackColors) {
        // The shorter of the two lengths keeps both lookups in range. Toggles on, off, on select
        // palette entries 0 and 2, for a count of 2.
        const size_t n = std::min(stackColors->colors.size(), enabledColorToggles.size());
        for (size_t i = 0; i < n; ++i)
            if (enabledColorToggles[i]) unlockedColors.push_back(stackColors->colors[i]);
    }
    unlockedColorsAtStart = static_cast<int>(unlockedColors.size());
}

engine::Color UnlockedColors::GetSelectedDropdownColor() const {
    if (!stackColors || selectedDropdownColor < 0 ||
        selectedDropdownColor >= static_cast<int>(stackColors->colors.size()))
        return engine::Color::white;
    return stackColors->colors[selectedDropdownColor];
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::UnlockedColors);
