#pragma once

#include <functional>

// What the level's heads-up display does for the gameplay controller and the power-ups: texts,
// the end panels, the targeting and shop panels, the watch-video confirmation. The screen that
// shows them installs itself; without one every call does nothing, so a level runs headless.
//
// The gameplay controller already guards the end panels (each opens once per life); Show... means
// "make it visible".
class GamePlayHud {
  public:
    virtual ~GamePlayHud();

    virtual void UpdateCurrentScoreTxt() {}
    virtual void UpdatePowerUpsTxts() {}
    // Coins, level, power-up stocks and score texts.
    virtual void UpdateStats() {}
    virtual void ShowLevelCompletePanel() {}
    virtual void ShowLevelFailPanel() {}

    // Targeting panels: shown while the power-up waits for its tap; the main and coin panels are
    // hidden meanwhile.
    virtual void OpenStackHammerPowerUpPanel(bool /*status*/) {}
    virtual void OpenSwapStacksPowerUpPanel(bool /*status*/) {}
    virtual void OpenGridHammerPowerUpPanel(bool /*status*/) {}
    // Hides the three targeting panels and shows the main and coin panels again.
    virtual void HidePowerUpPanels() {}

    // Shop panels, opened when a power-up with no stock is chosen.
    virtual void OpenStackHammerPowerUpShopPanel() {}
    virtual void OpenRefreshComingStacksPowerUpShopPanel() {}
    virtual void OpenSwapStacksPowerUp() {}
    virtual void OpenGridHammerStacksPowerUpShopPanel() {}
    virtual void CloseStackHammerPowerUpShopPanel() {}
    virtual void CloseRefreshComingStacksPowerUpShopPanel() {}
    virtual void CloseSwapStacksPowerUp() {}
    virtual void CloseGridHammerStacksPowerUpShopPanel() {}

    // Asks the player to confirm watching a rewarded advertisement for `rewardedFunc`.
    virtual void OpenWatchVideoConfirmation(std::function<void()> rewardedFunc);

    // The installed display, or a do-nothing one.
    static GamePlayHud& Get();
    static void Install(GamePlayHud* hud);
    // Uninstalls `hud` if it is the installed one.
    static void Uninstall(GamePlayHud* hud);
};
