/*
 * Fills the menu from the player record and answers its buttons. OnEnable has to fetch GData
 * before Start, which uses it to set the labels, the sound volumes and the lucky box, and to
 * listen for coin changes; without a record Start only resets the time scale. From then on the
 * coin label follows the record through that listener, until OnDestroy removes it.
 */
#include "game/panel_handlers/MainMenuHandler.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "game/PersistentDataManager.h"
#include "game/panel_handlers/LuckyBoxPanelHandler.h"
#include "game/panel_handlers/UIHandler.h"
#include "game/sounds/SoundManager.h"

namespace {
GameManager* GM() {
    return GameManager::instance.get();
}
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}
void SavePlayer() {
    if (PersistentDataManager* p = PersistentDataManager::instance.get()) p->SaveGameData();
}
GameData* Data() {
    GameManager* gm = GM();
    return gm ? gm->GData : nullptr;
}
}  // namespace

engine::Ref<MainMenuHandler> MainMenuHandler::instance;

void MainMenuHandler::Awake() {
    // The first menu keeps the slot, and OnDestroy clears it only for that one, so a second copy
    // going away leaves it set.
    if (!instance) instance = this;
}

void MainMenuHandler::OnEnable() {
    GData = Data();
}

void MainMenuHandler::Start() {
    // The end panels slow time almost to a stop, so normal speed is set here, even when there is
    // no record and the method returns below.
    engine::Time::SetTimeScale(1);
    GameManager* gm = GM();
    if (!GData) return;
    engine::Ref<MainMenuHandler> self(this);
    coinListener_ = GData->OnCoinChanged.AddListener([self](float v) {
        if (MainMenuHandler* m = self.get()) m->OnCoinValueChange(v);
    });
    if (engine::Text* t = CoinTxt.get()) t->text = NumberText(GData->TotalCoins);
    // PlayerLevel counts from 0: a stored 0 shows as "Level 1".
    if (engine::Text* t = LevelTxt.get()) t->text = "Level " + std::to_string(GData->PlayerLevel + 1);
    DailyRewardLoaded();
    // Only a full set of 3 keys reopens the box; with 2 or fewer it stays shut.
    if (GData->TotalChestKeys > 2) OpenLuckyBoxPanel();
    SoundManager* sound = SoundManager::instance();
    sound->SetMusicVolume(GData->isMusic);
    sound->SetEffectsVolume(GData->isSound);
    if (auto& music = GameServices::Get().playBackgroundMusic) music("MainMenuClip");
    if (GData->RemoveAds) Show(RemoveAdsBtn, false);
    if (gm) {
        gm->MainStart();
        gm->MainMenuStart();
    }
}

void MainMenuHandler::OnDestroy() {
    // The record outlives the menu: a coin change after the menu has gone must not reach it.
    if (coinListener_ && GData) GData->OnCoinChanged.RemoveListener(coinListener_);
    coinListener_ = 0;
    if (instance.get() == this) instance = nullptr;
}

void MainMenuHandler::OnPlayBtnClick() {
    if (GameManager* gm = GM()) gm->ChangeScene("Loading");
}

// Ignores the value passed and reads the total from the record, which is why ClaimDailyReward can
// pass 0.
void MainMenuHandler::OnCoinValueChange(float) {
    if (engine::Text* t = CoinTxt.get(); t && GData) t->text = NumberText(GData->TotalCoins);
}

void MainMenuHandler::OpenSettingPanel() {
    Show(SettingPanel, true);
}
void MainMenuHandler::OpenShopPanel() {
    Show(ShopPanel, true);
}
void MainMenuHandler::OpenSpinWheelPanel() {
    Show(SpinWheelPanel, true);
}
void MainMenuHandler::OpenLuckyBoxPanel() {
    Show(LuckyBoxPanel, true);
}
void MainMenuHandler::CloseLuckyBoxPanel() {
    Show(LuckyBoxPanel, false);
}

void MainMenuHandler::OpenDailyReward() {
    if (GameManager* gm = GM()) gm->OpenDailyReward();
}

// The button stays off until the game manager has the daily reward loaded. Start calls this too,
// which covers a reward loaded before the menu existed.
void MainMenuHandler::DailyRewardLoaded() {
    const GameManager* gm = GM();
    if (engine::Button* b = DailyRewardBtn.get()) b->interactable = gm && gm->isDailyRewardLoaded;
}

// The whole grant is made once, before the first icon flies; a day outside 0 to 6 gives an empty
// list and no effect.
void MainMenuHandler::ClaimDailyReward(int day) {
    GameManager* gm = GM();
    // Each prize flies to the coin counter, over every panel (the icon is a canvas of its own).
    for (const char* icon : GrantDailyReward(day))
        if (gm && CoinTxt) gm->ShowRewardEffect(icon, CoinTxt->transform().position(), nullptr);
    OnCoinValueChange(0);
}

void MainMenuHandler::OpenRemoveAdsPopUp() {
    Show(RemoveAdsConfirmationPanel, true);
}
void MainMenuHandler::CloseRemoveAdsPopUp() {
    Show(RemoveAdsConfirmationPanel, false);
}

void MainMenuHandler::OnBuyRemoveAds() {
    if (!GData) return;
    GData->RemoveAds = true;
    if (GameManager* gm = GM()) gm->HideBanner();
    Show(RemoveAdsBtn, false);
    CloseRemoveAdsPopUp();
    // Comes after the flag is set, so the record that is saved has ad removal on.
    SavePlayer();
}

void MainMenuHandler::OnGenericBtnClick() {
    if (auto& fx = GameServices::Get().playEffect) fx("GenericButtonClick");
}

ENGINE_FIELD_CODE(MainMenuHandler);
