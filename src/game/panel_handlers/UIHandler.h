#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameData;
class GamePlayHud;
namespace engine {
class Image;
class Text;
}  // namespace engine

// The level's heads-up display: level, target and score, coins, the power-up stocks, the
// settings group, and every panel of the level screen. It is also the HUD the gameplay
// controller and the power-ups talk to (installed while it lives).
class UIHandler : public engine::ComponentT<UIHandler> {
  public:
    static engine::Ref<UIHandler> instance;

    GameData* GData = nullptr;
    engine::Ref<engine::GameObject> MainPanel, EconomyPanel;
    engine::Ref<engine::GameObject> StackHammerPowerUpPanel, SwapStacksPowerUpPanel, GridHammerPowerUpPanel;
    engine::Ref<engine::GameObject> VictoryPanel, FailPanel;
    engine::Ref<engine::GameObject> StackHammerPowerUpShopPanel, RefreshComingStacksPowerUpShopPanel,
        SwapStacksPowerUpShop, GridHammerStacksPowerUpShopPanel;
    engine::Ref<engine::GameObject> GoHomeConfirmationPanel, WatchVideoConfirmation;
    engine::Ref<engine::GameObject> TutorialPanel, TutorialHandler;
    std::vector<engine::Ref<engine::GameObject>> SettingBtns;
    std::vector<engine::Ref<engine::GameObject>> PowerUpBtn;
    engine::Ref<engine::Text> LevelNumberTxt, TotalCoinText;
    engine::Ref<engine::Text> TotalStackHammerPowerUpTxt, TotalRefreshComingStacksPowerUpTxt,
        TotalSwapStacksPowerUpTxt, TotalGridHammerStacksPowerUpTxt;
    engine::Ref<engine::Text> TotalScoreToWinTxt, CurrentScoreTxt;
    engine::Ref<engine::Image> SoundIcon, MusicIcon, VibrationIcon;
    std::function<void()> rewardedFunc;

    void Awake();
    void OnEnable();
    void Start();
    void OnDestroy();

    // Texts.
    void UpdateStats();
    void UpdateTotalCoinTxt();
    void UpdateLevelNumberTxt();
    void UpdatePowerUpsTxts();
    void UpdateCurrentScoreTxt();

    // End panels (the gameplay controller has already checked that the level is still open).
    void ShowLevelCompletePanel();
    void ShowLevelFailPanel();
    void OnTutorialComplete();

    // Settings group; every change is stored at once.
    void OpenSettingPanel();
    void SetMusic();
    void SetSound();
    void SetVibration();
    void SetMusicUI();
    void SetSoundUI();
    void SetVibrationUI();

    void OpenWatchVideoConfirmation(std::function<void()> rewFunc);
    void CloseWatchVideoConfirmation();
    void OnWatchVideoBtnClickFromPanel();
    void OpenGoHomeConfirmationPanel();
    void CloseGoHomeConfirmationPanel();
    void GoHome();
    void OnGenericBtnClick();

    // Power-up panels.
    void OpenStackHammerPowerUpPanel(bool status);
    void OpenSwapStacksPowerUpPanel(bool status);
    void OpenGridHammerPowerUpPanel(bool status);
    void HidePowerUpPanels();
    void OpenStackHammerPowerUpShopPanel();
    void OpenRefreshComingStacksPowerUpShopPanel();
    void OpenSwapStacksPowerUp();
    void OpenGridHammerStacksPowerUpShopPanel();
    void CloseStackHammerPowerUpShopPanel();
    void CloseRefreshComingStacksPowerUpShopPanel();
    void CloseSwapStacksPowerUp();
    void CloseGridHammerStacksPowerUpShopPanel();

    ENGINE_FIELDS(MainPanel, EconomyPanel, StackHammerPowerUpPanel, SwapStacksPowerUpPanel,
                  GridHammerPowerUpPanel, VictoryPanel, FailPanel, StackHammerPowerUpShopPanel,
                  RefreshComingStacksPowerUpShopPanel, SwapStacksPowerUpShop,
                  GridHammerStacksPowerUpShopPanel, GoHomeConfirmationPanel, WatchVideoConfirmation,
                  TutorialPanel, TutorialHandler, SettingBtns, PowerUpBtn, LevelNumberTxt, TotalCoinText,
                  TotalStackHammerPowerUpTxt, TotalRefreshComingStacksPowerUpTxt, TotalSwapStacksPowerUpTxt,
                  TotalGridHammerStacksPowerUpTxt, TotalScoreToWinTxt, CurrentScoreTxt, SoundIcon, MusicIcon,
                  VibrationIcon, rewardedFunc)

  private:
    void Targeting(engine::GameObject* panel, bool status);
    // What the gameplay controller and the power-ups call; installed while the display lives.
    std::shared_ptr<GamePlayHud> hud_;
    ENGINE_RUNTIME(GData, hud_)
};

// Shortest general number form: a whole balance has no decimals.
std::string NumberText(float value);
