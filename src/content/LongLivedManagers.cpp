/*
 * Creates the managers that outlive a scene and links them through callbacks. Scene builds may
 * call it again: managers are looked up by their static instance and made if absent. The game
 * manager comes first, with its level catalogue and instance set by hand, because the scene being
 * built needs both before any Awake has run.
 */
#include "content/LongLivedManagers.h"

#include <string>

#include "content/Catalogue.h"
#include "content/GameAudio.h"
#include "content/MonetizationSetup.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/GameManager.h"
#include "game/PersistentDataManager.h"
#include "game/att_consent/ContextScreenManager.h"
#include "game/game_analytics/GameAnalyticsManager.h"

namespace content {

using engine::GameObject;

void EnsureLongLivedManagers(engine::Engine& e) {
    if (!GameManager::instance) {
        GameObject* go = e.CreateGameObject("GameManager");
        auto* gm = go->AddComponent<GameManager>();
        std::string error;
        // A failed load is logged and the build goes on, with no catalogue given to the manager.
        if (LoadCatalogue(error))
            gm->Levels = &Catalogue();
        else
            engine::Log::Error("Level catalogue not loaded: " + error);
        // Awake runs when the build closes; the scene's own components need the instance first.
        GameManager::instance = gm;
    }
    // The tracking step's "accept" goes through the game manager.
    ContextScreenManager::acceptHandler = [](bool trackingAccepted) {
        // The manager is looked up when the answer arrives, not captured, so the callback does
        // nothing if it is gone by then. The answer is stored before the scene change.
        if (GameManager* gm = GameManager::instance.get()) {
            gm->ATTFormAccepted = trackingAccepted;
            gm->ChangeScene("StartLoading");
        }
    };
    // Persistence, analytics, sound, advertisements.
    EnsureAudioAnalyticsServices(e);
    EnsureMonetizationServices(e);
    if (PersistentDataManager* pdm = PersistentDataManager::instance.get())
        pdm->onFirstRun = [] {
            // Looked up at call time for the same reason as in the accept handler.
            if (GameManager* gm = GameManager::instance.get()) gm->UserComingFirstTime();
        };
}

void EnsureAudioAnalyticsServices(engine::Engine& e) {
    if (!PersistentDataManager::instance)
        e.CreateGameObject("PersistentDataManager")->AddComponent<PersistentDataManager>();
    if (!GameAnalyticsDravell::GameAnalyticsManager::instance)
        e.CreateGameObject("GameAnalyticsManager")
            ->AddComponent<GameAnalyticsDravell::GameAnalyticsManager>();
    EnsureGameAudio(e);
}

}  // namespace content
