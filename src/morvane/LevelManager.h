#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Morvane {

// The template's own level cycling: level objects placed in the scene, one shown at a time, with
// a cleared and a failed panel per level. The level shown is stored under name + "_Level".
class LevelManager : public engine::ComponentT<LevelManager> {
  public:
    int tempLevelIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> levels;
    std::vector<engine::Ref<engine::GameObject>> levelClearedPanels;
    std::vector<engine::Ref<engine::GameObject>> levelFailedPanels;
    int levelIndexAtStart = 0;

    LevelManager();
    void Start() override;

    std::string PreferenceKey() const;
    // A stored index outside the level list (a shorter list, a damaged store) starts at level 0.
    void LoadCurrentLevel();
    void LoadNextLevel(float delay);
    engine::Routine LoadingNextLevel(float delay);
    void ActivateLevelClearedPanel();
    void ActivateLevelFailedPanel();

  private:
    static void SetActiveAt(const std::vector<engine::Ref<engine::GameObject>>& list, int i, bool active);
    ENGINE_FIELDS(tempLevelIndex, levels, levelClearedPanels, levelFailedPanels, levelIndexAtStart)
};

}  // namespace Morvane
