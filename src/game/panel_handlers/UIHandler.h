/*
 * Ties the level scene's panels, texts and icons to one component that is also the gameplay HUD.
 * Other code can reach it as a GamePlayHud or through the static instance. The engine's Awake,
 * OnEnable and Start register it, fetch GData and fill the texts, in that order; later updates
 * read GData and GamePlayHandler afresh at each call.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/GamePlayHud.h"

// Forward declarations are enough here, since the class holds only pointers and Refs to these
// types.
class GameData;
namespace engine {
class Image;
class Text;
}  // namespace engine

// The level's heads-up display: level, target and score, coins, the power-up stocks, the
// settings group, and every panel of the level screen. It is also the HUD the gameplay
// controller and the power-ups talk to (installed from Awake to OnDestroy).
class UIHandler : public engine::ComponentT<UIHandler>, public GamePlayHud {
  public:
    ENGINE_IMPLEMENTS(GamePlayHud)
    static engine::Ref<UIHandler> instance;

    // Not owned: taken from GameManager in OnEnable and null before that, so code that reads it
    // checks first.
    GameData* GData = nullptr;
    // Hidden while a targeting panel is open, and shown again by a false status or by
    // HidePowerUpPanels.
    engine::Ref<engine::GameObject> MainPanel, EconomyPanel;
    engine::Ref<engine::GameObject> StackHammerPowerUpPanel, SwapStacksPowerUpPanel, GridHammerPowerUpPanel;
    engine::Ref<engine::GameObject> VictoryPanel, FailPanel;
    engine::Ref<engine::GameObject> StackHammerPowerUpShopPanel, RefreshComingStacksPowerUpShopPanel,
        SwapStacksPowerUpShop, GridHammerStacksPowerUpShopPanel;
    engine::Ref<engine::GameObject> GoHomeConfirmationPanel, WatchVideoConfirmation;
    // Start shows both when PlayerLevel is 0.
    engine::Ref<engine::GameObject> TutorialPanel, TutorialHandler;
    // The first entry decides whether OpenSettingPanel shows or hides the whole list.
    std::vector<engine::Ref<engine::GameObject>> SettingBtns;
    // Hidden by Start at PlayerLevel 0 until OnTutorialComplete runs.
    std::vector<engine::Ref<engine::GameObject>> PowerUpBtn;
    engine::Ref<engine::Text> LevelNumberTxt, TotalCoinText;
    engine::Ref<engine::Text> TotalStackHammerPowerUpTxt, TotalRefreshComingStacksPowerUpTxt,
        TotalSwapStacksPowerUpTxt, TotalGridHammerStacksPowerUpTxt;
    // The target is written once, in Start, while the score is rewritten at each
    // UpdateCurrentScoreTxt.
    engine::Ref<engine::Text> TotalScoreToWinTxt, CurrentScoreTxt;
    // Alpha carries the state: 1 for on, 0.5 for off.
    engine::Ref<engine::Image> SoundIcon, MusicIcon, VibrationIcon;
    // Set by OpenWatchVideoConfirmation and handed to GameManager::ShowRewarded by the watch
    // button.
    std::function<void()> rewardedFunc;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Texts.
    void UpdateStats() override;
    void UpdateTotalCoinTxt();
    // Shows the number counted from 1, preferring the level on the board to the saved one.
    void UpdateLevelNumberTxt();
    void UpdatePowerUpsTxts() override;
    void UpdateCurrentScoreTxt() override;

    // End panels (the gameplay controller has already checked that the level is still open).
    void ShowLevelCompletePanel() override;
    void ShowLevelFailPanel() override;
    void OnTutorialComplete();

    // Settings group; every change is stored at once.
    void OpenSettingPanel();
    void SetMusic();
    void SetSound();
    void SetVibration();
    // The three UI methods redraw an icon from GData and neither change nor save anything.
    void SetMusicUI();
    void SetSoundUI();
    void SetVibrationUI();

    void OpenWatchVideoConfirmation(std::function<void()> rewFunc) override;
    // Hides the panel without running or clearing the stored callback.
    void CloseWatchVideoConfirmation();
    void OnWatchVideoBtnClickFromPanel();
    void OpenGoHomeConfirmationPanel();
    void CloseGoHomeConfirmationPanel();
    void GoHome();
    void OnGenericBtnClick();

    // Power-up panels.
    void OpenStackHammerPowerUpPanel(bool status) override;
    void OpenSwapStacksPowerUpPanel(bool status) override;
    void OpenGridHammerPowerUpPanel(bool status) override;
    void HidePowerUpPanels() override;
    void OpenStackHammerPowerUpShopPanel() override;
    void OpenRefreshComingStacksPowerUpShopPanel() override;
    // Opens the shop panel for swaps; OpenSwapStacksPowerUpPanel is the one that switches to
    // targeting.
    void OpenSwapStacksPowerUp() override;
    void OpenGridHammerStacksPowerUpShopPanel() override;
    void CloseStackHammerPowerUpShopPanel() override;
    void CloseRefreshComingStacksPowerUpShopPanel() override;
    void CloseSwapStacksPowerUp() override;
    void CloseGridHammerStacksPowerUpShopPanel() override;

    ENGINE_FIELDS(MainPanel, EconomyPanel, StackHammerPowerUpPanel, SwapStacksPowerUpPanel,
                  GridHammerPowerUpPanel, VictoryPanel, FailPanel, StackHammerPowerUpShopPanel,
                  RefreshComingStacksPowerUpShopPanel, SwapStacksPowerUpShop,
                  GridHammerStacksPowerUpShopPanel, GoHomeConfirmationPanel, WatchVideoConfirmation,
                  TutorialPanel, TutorialHandler, SettingBtns, PowerUpBtn, LevelNumberTxt, TotalCoinText,
                  TotalStackHammerPowerUpTxt, TotalRefreshComingStacksPowerUpTxt, TotalSwapStacksPowerUpTxt,
                  TotalGridHammerStacksPowerUpTxt, TotalScoreToWinTxt, CurrentScoreTxt, SoundIcon, MusicIcon,
                  VibrationIcon, rewardedFunc)

  private:
    // Shared by the three targeting methods, so that their panel and the main and economy panels
    // change together.
    void Targeting(engine::GameObject* panel, bool status);
    ENGINE_RUNTIME(GData)
};

// Shortest general number form: a whole balance has no decimals.
std::string NumberText(float value);
