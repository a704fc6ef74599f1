/*
 * Shows one level object at a time and remembers the index in PlayerPrefs. Start reads the stored
 * index and activates that level; the panel methods then act on the level shown, and LoadNextLevel
 * advances after a delay and stores the new index. The level shown at load marks where the cycle
 * ends for this run.
 */
#include "morvane/LevelManager.h"

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "morvane/SoundsManagerForTemplate.h"

namespace Morvane {

LevelManager::LevelManager() {
    RegisterMethod("LoadCurrentLevel", [this] { LoadCurrentLevel(); });
    RegisterMethod("ActivateLevelClearedPanel", [this] { ActivateLevelClearedPanel(); });
    RegisterMethod("ActivateLevelFailedPanel", [this] { ActivateLevelFailedPanel(); });
    RegisterMethodWithArg<float>("LoadNextLevel", [this](float delay) { LoadNextLevel(delay); });
}

void LevelManager::Start() {
    LoadCurrentLevel();
}

// The object's name is part of the key: renaming it starts from level 0 again, and two managers
// with the same name share one entry.
std::string LevelManager::PreferenceKey() const {
    return gameObject().name() + "_Level";
}

// Out-of-range indices and empty references are skipped, so the panel lists may be shorter than
// the level list.
void LevelManager::SetActiveAt(const std::vector<engine::Ref<engine::GameObject>>& list, int i, bool active) {
    if (i < 0 || i >= static_cast<int>(list.size())) return;
    if (engine::GameObject* o = list[static_cast<size_t>(i)].get()) o->SetActive(active);
}

void LevelManager::LoadCurrentLevel() {
    const int stored = engine::PlayerPrefs::GetInt(PreferenceKey(), 0);
    const int count = static_cast<int>(levels.size());
    tempLevelIndex = stored;
    if (stored < 0 || stored >= count) {
        // An index of 0 lands here only when the list is empty, which is no reason to warn.
        if (stored != 0)
            engine::Log::Warning("LevelManager " + gameObject().name() + ": stored level " +
                                 std::to_string(stored) + " is not one of its " + std::to_string(count) +
                                 " levels; starting at level 0");
        tempLevelIndex = 0;
    }
    for (int i = 0; i < count; ++i) SetActiveAt(levels, i, i == tempLevelIndex);
    levelIndexAtStart = tempLevelIndex;
}

void LevelManager::LoadNextLevel(float delay) {
    StartRoutine(LoadingNextLevel(delay));
}

engine::Routine LevelManager::LoadingNextLevel(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Read after the wait, so it follows the level shown at that moment. With three levels and a
    // start at 1, successive calls show 2, then 0; the next one stores 1 but leaves level 0 on
    // screen.
    int next = tempLevelIndex + 1;
    if (next >= static_cast<int>(levels.size())) next = 0;
    // Once round the cycle the switcher stays put; only the store moves on, for the next run.
    if (next != levelIndexAtStart) {
        for (int i = 0; i < static_cast<int>(levelFailedPanels.size()); ++i)
            SetActiveAt(levelFailedPanels, i, false);
        for (int i = 0; i < static_cast<int>(levelClearedPanels.size()); ++i)
            SetActiveAt(levelClearedPanels, i, false);
        SetActiveAt(levels, tempLevelIndex, false);
        tempLevelIndex = next;
        SetActiveAt(levels, tempLevelIndex, true);
    }
    engine::PlayerPrefs::SetInt(PreferenceKey(), next);
}

void LevelManager::ActivateLevelClearedPanel() {
    SetActiveAt(levelClearedPanels, tempLevelIndex, true);
    SetActiveAt(levelFailedPanels, tempLevelIndex, false);
    if (SoundsManagerForTemplate* sounds = gameObject().GetComponent<SoundsManagerForTemplate>())
        sounds->PlaySound_Level_Won();
}

void LevelManager::ActivateLevelFailedPanel() {
    SetActiveAt(levelClearedPanels, tempLevelIndex, false);
    SetActiveAt(levelFailedPanels, tempLevelIndex, true);
    if (SoundsManagerForTemplate* sounds = gameObject().GetComponent<SoundsManagerForTemplate>())
        sounds->PlaySound_Level_Failed();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::LevelManager);
