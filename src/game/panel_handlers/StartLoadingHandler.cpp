/*
 * Runs the splash on two timers. The constructor binds method names that Start then schedules, so
 * the strings in both places must match.
 */
#include "game/panel_handlers/StartLoadingHandler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/GameManager.h"

StartLoadingHandler::StartLoadingHandler() {
    RegisterMethod("EventThrow", [this] { EventThrow(); });
    RegisterMethod("Change", [this] { Change(); });
}

void StartLoadingHandler::Start() {
    Invoke("EventThrow", 1.0f);
    Invoke("Change", 3.0f);
}

void StartLoadingHandler::EventThrow() {
    if (GameManager* gm = GameManager::instance.get()) gm->StartLoadingEvent();
}

// Without a GameManager the scene is loaded directly, so the menu still opens, only without the
// login event.
void StartLoadingHandler::Change() {
    if (GameManager* gm = GameManager::instance.get()) {
        gm->ChangeScene("MainMenu");
        gm->AppsFlyerEventLogin();
    } else {
        gameObject().engine().scenes().LoadScene("MainMenu");
    }
}

ENGINE_FIELD_CODE(StartLoadingHandler);
