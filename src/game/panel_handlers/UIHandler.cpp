/*
 * Drives the level screen: copies player and level state into texts and icons, and shows or hides
 * panels on request. Awake registers the HUD, OnEnable fetches the player's data from GameManager,
 * and Start fills the screen from it; code that reads GData skips its work while that is null. The
 * settings methods change GData, save, and then redraw their icon. Scene references may be unset,
 * since the small helpers Show, SetText and Dim ignore null ones.
 */
#include "game/panel_handlers/UIHandler.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/ui/Graphic.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GamePlayHandler.h"
#include "game/GameServices.h"
#include "game/PersistentDataManager.h"
#include "game/PowerUpShop.h"
#include "game/sounds/SoundManager.h"
#include "game/static_data/LevelData.h"

engine::Ref<UIHandler> UIHandler::instance;

// The %g format drops trailing zeros, so 250.0f becomes "250" and 12.5f becomes "12.5".
std::string NumberText(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

namespace {
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* x = t.get()) x->text = s;
}
// Changes only the alpha, so the icon keeps its colour: opaque when on, half transparent when off.
void Dim(const engine::Ref<engine::Image>& icon, bool on) {
    if (engine::Image* i = icon.get()) i->color.a = on ? 1.0f : 0.5f;
}
void SavePlayer() {
    if (PersistentDataManager* p = PersistentDataManager::instance.get()) p->SaveGameData();
}
}  // namespace

void UIHandler::Awake() {
    // The first live instance keeps the slot, while Install below runs for a later one too.
    if (!instance) instance = this;
    GamePlayHud::Install(this);
}

void UIHandler::OnEnable() {
    if (GameManager* gm = GameManager::instance.get()) GData = gm->GData;
}

void UIHandler::OnDestroy() {
    GamePlayHud::Uninstall(this);
    // Only the registered instance clears the slot, so destroying another UIHandler leaves it
    // intact.
    if (instance.get() == this) instance = nullptr;
}

void UIHandler::Start() {
    // PlayerLevel 0, shown as LEVEL 1, opens the tutorial and hides the power-up buttons;
    // OnTutorialComplete shows them again.
    if (GData && GData->PlayerLevel == 0) {
        Show(TutorialPanel, true);
        Show(TutorialHandler, true);
        for (auto& b : PowerUpBtn) Show(b, false);
    }
    SetMusicUI();
    SetSoundUI();
    SetVibrationUI();
    UpdateStats();
    const GamePlayHandler* gp = GamePlayHandler::instance.get();
    // Prefers PlayedLevel() and falls back to Level() when that is null. With neither, the target
    // text stays as the scene set it.
    const LevelData* L = gp ? gp->PlayedLevel() : nullptr;
    if (!L && gp) L = gp->Level();
    if (L) SetText(TotalScoreToWinTxt, std::to_string(L->ScoreToWin));
}

void UIHandler::UpdateStats() {
    UpdateTotalCoinTxt();
    UpdateLevelNumberTxt();
    UpdatePowerUpsTxts();
    UpdateCurrentScoreTxt();
}

void UIHandler::UpdateTotalCoinTxt() {
    if (GData) SetText(TotalCoinText, NumberText(GData->TotalCoins));
}

void UIHandler::UpdateLevelNumberTxt() {
    if (!GData) return;
    // The level on the board: the level-complete panel has already moved the player on.
    const GamePlayHandler* gp = GamePlayHandler::instance.get();
    // A negative playedLevel() means there is none to show, so the saved PlayerLevel stands in.
    // Levels count from 0 but are shown from 1: a played level of 4 reads LEVEL 5, even if
    // PlayerLevel has already moved on to 5.
    const int shown = gp && gp->playedLevel() >= 0 ? gp->playedLevel() : GData->PlayerLevel;
    SetText(LevelNumberTxt, "LEVEL " + std::to_string(shown + 1));
}

void UIHandler::UpdatePowerUpsTxts() {
    if (!GData) return;
    SetText(TotalStackHammerPowerUpTxt, std::to_string(GData->StackHammerPowerUp));
    SetText(TotalRefreshComingStacksPowerUpTxt, std::to_string(GData->RefreshComingStacksPowerUp));
    SetText(TotalSwapStacksPowerUpTxt, std::to_string(GData->SwapStacksPowerUp));
    SetText(TotalGridHammerStacksPowerUpTxt, std::to_string(GData->GridHammerStacksPowerUp));
}

void UIHandler::UpdateCurrentScoreTxt() {
    if (const GamePlayHandler* gp = GamePlayHandler::instance.get())
        SetText(CurrentScoreTxt, std::to_string(gp->TotalPiecesDestroyed));
}

void UIHandler::ShowLevelCompletePanel() {
    Show(VictoryPanel, true);
}

void UIHandler::ShowLevelFailPanel() {
    Show(FailPanel, true);
}

void UIHandler::OnTutorialComplete() {
    for (auto& b : PowerUpBtn) Show(b, true);
}

void UIHandler::OpenSettingPanel() {
    // The first button stands for the whole group, so all of them end up in the same state. An
    // empty list or an unset first entry counts as hidden.
    const bool shown = !SettingBtns.empty() && SettingBtns[0].get() && SettingBtns[0]->activeInHierarchy();
    for (auto& b : SettingBtns) Show(b, !shown);
}

void UIHandler::SetMusic() {
    if (!GData) return;
    // Switches between silence and full volume, not back to an earlier level: a stored 0.4 becomes
    // 0, and the next press gives 1.
    const float v = GData->isMusic == 0 ? 1.0f : 0.0f;
    SoundManager::instance()->SetMusicVolume(v);
    GData->isMusic = v;
    // Saved after GData has changed, so that the save sees the new value.
    SavePlayer();
    SetMusicUI();
}

void UIHandler::SetSound() {
    if (!GData) return;
    const float v = GData->isSound == 0 ? 1.0f : 0.0f;
    SoundManager::instance()->SetEffectsVolume(v);
    GData->isSound = v;
    SavePlayer();
    SetSoundUI();
}

void UIHandler::SetVibration() {
    if (!GData) return;
    GData->isVibrate = !GData->isVibrate;
    SavePlayer();
    SetVibrationUI();
}

void UIHandler::SetMusicUI() {
    if (GData) Dim(MusicIcon, GData->isMusic != 0);
}
void UIHandler::SetSoundUI() {
    if (GData) Dim(SoundIcon, GData->isSound != 0);
}
void UIHandler::SetVibrationUI() {
    if (GData) Dim(VibrationIcon, GData->isVibrate);
}

void UIHandler::OpenWatchVideoConfirmation(std::function<void()> rewFunc) {
    Show(WatchVideoConfirmation, true);
    // Kept until the watch button passes it to ShowRewarded. Closing the panel does not clear it;
    // the next opening replaces it.
    rewardedFunc = std::move(rewFunc);
}

void UIHandler::CloseWatchVideoConfirmation() {
    Show(WatchVideoConfirmation, false);
}

void UIHandler::OnWatchVideoBtnClickFromPanel() {
    Show(WatchVideoConfirmation, false);
    if (GameManager* gm = GameManager::instance.get()) gm->ShowRewarded(rewardedFunc);
}

void UIHandler::OpenGoHomeConfirmationPanel() {
    Show(GoHomeConfirmationPanel, true);
}
void UIHandler::CloseGoHomeConfirmationPanel() {
    Show(GoHomeConfirmationPanel, false);
}

void UIHandler::GoHome() {
    if (GameManager* gm = GameManager::instance.get()) gm->ChangeScene("MainMenu");
}

void UIHandler::OnGenericBtnClick() {
    // The effect hook may be unset, in which case the click is silent.
    if (auto& fx = GameServices::Get().playEffect) fx("GenericButtonClick");
}

// Swaps two views: a true status shows the given panel and hides the main and economy panels,
// false does the reverse. With a null panel the other two still switch.
void UIHandler::Targeting(engine::GameObject* panel, bool status) {
    if (panel) panel->SetActive(status);
    Show(MainPanel, !status);
    Show(EconomyPanel, !status);
}

void UIHandler::OpenStackHammerPowerUpPanel(bool status) {
    Targeting(StackHammerPowerUpPanel.get(), status);
}
void UIHandler::OpenSwapStacksPowerUpPanel(bool status) {
    Targeting(SwapStacksPowerUpPanel.get(), status);
}
void UIHandler::OpenGridHammerPowerUpPanel(bool status) {
    Targeting(GridHammerPowerUpPanel.get(), status);
}
// Closes all three targeting panels, so the caller need not know which one is open.
void UIHandler::HidePowerUpPanels() {
    Show(StackHammerPowerUpPanel, false);
    Show(SwapStacksPowerUpPanel, false);
    Show(GridHammerPowerUpPanel, false);
    Show(MainPanel, true);
    Show(EconomyPanel, true);
}

// The shop panels leave MainPanel and EconomyPanel as they are, unlike the targeting panels.
void UIHandler::OpenStackHammerPowerUpShopPanel() {
    Show(StackHammerPowerUpShopPanel, true);
}
void UIHandler::OpenRefreshComingStacksPowerUpShopPanel() {
    Show(RefreshComingStacksPowerUpShopPanel, true);
}
void UIHandler::OpenSwapStacksPowerUp() {
    Show(SwapStacksPowerUpShop, true);
}
void UIHandler::OpenGridHammerStacksPowerUpShopPanel() {
    Show(GridHammerStacksPowerUpShopPanel, true);
}
void UIHandler::CloseStackHammerPowerUpShopPanel() {
    Show(StackHammerPowerUpShopPanel, false);
}
void UIHandler::CloseRefreshComingStacksPowerUpShopPanel() {
    Show(RefreshComingStacksPowerUpShopPanel, false);
}
void UIHandler::CloseSwapStacksPowerUp() {
    Show(SwapStacksPowerUpShop, false);
}
void UIHandler::CloseGridHammerStacksPowerUpShopPanel() {
    Show(GridHammerStacksPowerUpShopPanel, false);
}

ENGINE_FIELD_CODE(UIHandler);
