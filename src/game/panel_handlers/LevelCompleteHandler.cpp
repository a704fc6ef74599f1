#include "game/panel_handlers/LevelCompleteHandler.h"

#include "engine/core/Component.h"
#include "engine/time/Time.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/panel_handlers/EndPanelTime.h"
#include "game/panel_handlers/UIHandler.h"

void LevelCompleteHandler::OnEnable() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    // The analytics event names the level just completed, so it goes before the level moves on.
    gm->LevelCompleteEvent();
    gm->GData->PlayerLevel += 1;
    gm->AddCoins(kLevelCompleteCoins);  // saves, the new level with it
    if (UIHandler* ui = UIHandler::instance.get()) ui->UpdateTotalCoinTxt();
    engine::Time::SetTimeScale(kEndPanelTimeScale);
}

void LevelCompleteHandler::OnDisable() {
    engine::Time::SetTimeScale(1);
}

void LevelCompleteHandler::NextLevel() {
    if (GameManager* gm = GameManager::instance.get()) {
        gm->ChangeScene("MainMenu");
        gm->ShowInterstitial();
    }
}

ENGINE_FIELD_CODE(LevelCompleteHandler);
