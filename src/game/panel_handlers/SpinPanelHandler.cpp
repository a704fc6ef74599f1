/*
 * Turns the sector index of a stopped wheel into a granted reward. The index picks a row of the
 * wheel table, and GrantReward gets its kind and amount along with the icon's start and end
 * points. A bad index or an absent game manager logs a warning and grants nothing.
 */
#include "game/panel_handlers/SpinPanelHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "game/GameManager.h"
#include "game/spin_wheel/SpinWheelRewards.h"

SpinPanelHandler::SpinPanelHandler() {
    RegisterMethod("OnCloseBtnClick", [this] { OnCloseBtnClick(); });
}

void SpinPanelHandler::ClaimSpinWheelReward(int index) {
    const SpinWheelRewards& wheel = SWR ? *SWR : SpinWheelRewards::Default();
    if (index < 0 || index >= static_cast<int>(wheel.SpinRewards.size())) {
        engine::Log::Warning("Spin wheel: no sector " + std::to_string(index) + ", nothing granted");
        return;
    }
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        engine::Log::Warning("Spin wheel: no game manager, nothing granted");
        return;
    }
    const TheRewards& row = wheel.SpinRewards[static_cast<std::size_t>(index)];
    engine::Vector3 end{0, 0, 0};
    // Without a coin text the end point stays at the origin; the reward is granted all the same.
    if (engine::Text* t = CoinTxt.get()) end = t->gameObject().transform().position();
    GrantReward(*gm, row.theReward, row.Amount, &gameObject().transform(), end);
}

void SpinPanelHandler::OnCloseBtnClick() {
    gameObject().SetActive(false);
}
