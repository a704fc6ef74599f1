/*
 * Registers scenes that build the whole main menu and, in three of them, open one reward panel
 * over it. The menu comes first because the panels are opened through objects looked up after it
 * is built.
 */
#include "content/RewardPanels.h"

#include "content/ScreenScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/GameManager.h"
#include "game/panel_handlers/MainMenuHandler.h"

namespace content {

namespace {
// The result can be null; the scenes that use it test it and otherwise show the bare menu.
MainMenuHandler* BuildMenu(engine::Engine& e) {
    BuildMainMenu(e);
    return e.FindObjectOfType<MainMenuHandler>(true);
}
}  // namespace

void RegisterRewardsScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(kRewardsScene, [](engine::Engine& e) { BuildMenu(e); });
    scenes.RegisterScene("Rewards/Spin", [](engine::Engine& e) {
        if (MainMenuHandler* m = BuildMenu(e)) m->OpenSpinWheelPanel();
    });
    scenes.RegisterScene("Rewards/LuckyBox", [](engine::Engine& e) {
        if (MainMenuHandler* m = BuildMenu(e)) m->OpenLuckyBoxPanel();
    });
    scenes.RegisterScene("Rewards/Daily", [](engine::Engine& e) {
        BuildMenu(e);
        // This panel opens through GameManager, not through the menu's handler.
        if (GameManager* gm = GameManager::instance.get()) gm->OpenDailyReward();
    });
}

}  // namespace content
