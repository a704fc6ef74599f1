#pragma once

#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

class GA;
class GameData;

namespace GameAnalyticsDravell {

// Reports the player's progress to the analytics SDK as progression events: first launch and
// first main-menu visit (once per install, remembered in the GA record), and the start, win and
// loss of every level. One per run; it stays across scene loads and later copies destroy
// themselves.
class GameAnalyticsManager : public engine::ComponentT<GameAnalyticsManager> {
  public:
    static engine::Ref<GameAnalyticsManager> instance;

    GA* GAData;  // the `_GA` record the persistence manager saves (a leading underscore before a
                 // capital is reserved in C++)
    int LevelSelected = 0;
    bool isLevelStartingFrom0 = false;
    // The player record the level number is read from; null: the persistence manager's, else
    // the run's shared one.
    GameData* GData = nullptr;

    GameAnalyticsManager();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GA_FirstLoading();
    void GA_MainMenu();
    void GA_LevelSelection();
    void GA_CharacterSelection();
    void GA_GarageSelection();
    void GA_ModeSelection();
    void GA_GamePlayStart();
    void GA_LevelComplete();
    void GA_LevelFail();

    int GetLevelNumber() const;

  private:
    void OneTime(bool GA::*flag, const char* text);
    ENGINE_FIELDS(GAData, LevelSelected, isLevelStartingFrom0, GData)
};

}  // namespace GameAnalyticsDravell
