/*
 * Sends the game's progress events to the analytics SDK from one object that stays alive across
 * scenes. Milestone events go through OneTime, which uses flags in the shared GA data to send each
 * once. Level events read the current level number at the moment of the call and are sent every
 * time. Awake settles which object is the instance, and only that one initialises the SDK in
 * Start.
 */
#include "game/game_analytics/GameAnalyticsManager.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/GA.h"
#include "game/GameData.h"
#include "game/PersistentDataManager.h"
#include "sdk/Analytics.h"

namespace GameAnalyticsDravell {

using Status = sdk::Analytics::ProgressionStatus;

engine::Ref<GameAnalyticsManager> GameAnalyticsManager::instance;

GameAnalyticsManager::GameAnalyticsManager() : GAData(&GA::Shared()) {}

void GameAnalyticsManager::Awake() {
    // A second manager, such as one in a scene loaded again, removes its whole game object and
    // leaves the first in place.
    if (instance && instance.get() != this) {
        engine::Engine::Current().Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::Engine::Current().DontDestroyOnLoad(&gameObject());
}

void GameAnalyticsManager::Start() {
    if (instance.get() != this) return;
    sdk::Analytics::Initialize();
}

void GameAnalyticsManager::OnDestroy() {
    // Only the registered manager clears the reference; a duplicate being destroyed must not
    // unregister the one in use.
    if (instance.get() == this) instance = nullptr;
}

int GameAnalyticsManager::GetLevelNumber() const {
    // Takes this object's own data first, then the persistent manager's, then the shared data, so
    // there is a level to report even before the first two are set.
    const GameData* data = GData;
    if (!data && PersistentDataManager::instance) data = PersistentDataManager::instance->GData;
    if (!data) data = &GameData::Shared();
    // With isLevelStartingFrom0 set, a stored level of 4 is reported as 5; otherwise it stays 4.
    return data->PlayerLevel + (isLevelStartingFrom0 ? 1 : 0);
}

// The pointer to member names the flag to test and set, so one body serves all the milestones.
// Without a persistent manager the flag is still set in memory, but this call does not save it.
void GameAnalyticsManager::OneTime(bool GA::*flag, const char* text) {
    if (GAData->*flag) return;
    // Set before sending: a send that fails is not repeated.
    GAData->*flag = true;
    sdk::Analytics::NewProgressionEvent(Status::Start, text);
    if (PersistentDataManager::instance) PersistentDataManager::instance->SaveGameAnalyticsData();
}

void GameAnalyticsManager::GA_FirstLoading() {
    OneTime(&GA::FirstLoading, "First_Loading");
}
void GameAnalyticsManager::GA_MainMenu() {
    OneTime(&GA::MainMenu, "Main_Menu");
}
void GameAnalyticsManager::GA_LevelSelection() {
    OneTime(&GA::LevelSelection, "Level_Selection");
}
void GameAnalyticsManager::GA_CharacterSelection() {
    OneTime(&GA::CharacterSelection, "Character_Selection");
}
void GameAnalyticsManager::GA_GarageSelection() {
    OneTime(&GA::GarageSelection, "Garage_Selection");
}
void GameAnalyticsManager::GA_ModeSelection() {
    OneTime(&GA::ModeSelection, "Mode_Selection");
}

void GameAnalyticsManager::GA_GamePlayStart() {
    // LevelSelected holds the number only while the event is built and sent, then returns to 0.
    // Level 5 gives "GameplayStartWithLevel5".
    LevelSelected = GetLevelNumber();
    sdk::Analytics::NewProgressionEvent(Status::Start,
                                        "GameplayStartWithLevel" + std::to_string(LevelSelected));
    LevelSelected = 0;
}

void GameAnalyticsManager::GA_LevelComplete() {
    LevelSelected = GetLevelNumber();
    // The number sits inside the event name, so level 5 is sent as "Level5Completed", and as
    // "Level5Failed" from GA_LevelFail.
    sdk::Analytics::NewProgressionEvent(Status::Complete,
                                        "Level" + std::to_string(LevelSelected) + "Completed");
    LevelSelected = 0;
}

void GameAnalyticsManager::GA_LevelFail() {
    LevelSelected = GetLevelNumber();
    sdk::Analytics::NewProgressionEvent(Status::Fail, "Level" + std::to_string(LevelSelected) + "Failed");
    LevelSelected = 0;
}

}  // namespace GameAnalyticsDravell

ENGINE_FIELD_CODE(GameAnalyticsDravell::GameAnalyticsManager);
