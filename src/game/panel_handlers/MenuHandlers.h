#pragma once

#include <cstdint>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameData;
namespace engine {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace engine

// The splash after the consent step: the first-loading event at 1 s, the menu at 3 s.
class StartLoadingHandler : public engine::ComponentT<StartLoadingHandler> {
  public:
    StartLoadingHandler();
    void Start() override;
    void EventThrow();
    void Change();
    ENGINE_FIELDS()
};

// The loading screen: a 3 s bar, and "GamePlay" loaded in the background after 1 s.
class LoadingHandler : public engine::ComponentT<LoadingHandler> {
  public:
    engine::Ref<engine::Slider> theSlider;
    static constexpr float kBarSeconds = 3.0f;
    static constexpr float kWaitSeconds = 1.0f;
    void Start() override;
    ENGINE_FIELDS(theSlider)
};

// The main menu: coins, level, play, and the doors to settings, shop, rewards and ad removal.
class MainMenuHandler : public engine::ComponentT<MainMenuHandler> {
  public:
    static engine::Ref<MainMenuHandler> instance;

    GameData* GData = nullptr;
    engine::Ref<engine::GameObject> MainPanel, SettingPanel, ShopPanel, LuckyBoxPanel, SpinWheelPanel,
        RemoveAdsConfirmationPanel, RemoveAdsBtn;
    engine::Ref<engine::GameObject> DailyRewardPanel;  // the calendar (the game manager opens it)
    engine::Ref<engine::Text> CoinTxt, LevelTxt;
    engine::Ref<engine::Button> DailyRewardBtn;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayBtnClick();
    void OnCoinValueChange(float newValue);
    void OpenSettingPanel();
    void OpenShopPanel();
    void OpenSpinWheelPanel();
    void OpenLuckyBoxPanel();
    void CloseLuckyBoxPanel();
    void OpenDailyReward();
    void DailyRewardLoaded();
    // The daily-reward calendar's claim of day `day` (from 0).
    void ClaimDailyReward(int day);
    void OpenRemoveAdsPopUp();
    void CloseRemoveAdsPopUp();
    // No payment is taken: confirming switches ad removal on (a product decision kept as is).
    void OnBuyRemoveAds();
    void OnGenericBtnClick();

    ENGINE_FIELDS(MainPanel, SettingPanel, ShopPanel, LuckyBoxPanel, SpinWheelPanel,
                  RemoveAdsConfirmationPanel, RemoveAdsBtn, DailyRewardPanel, CoinTxt, LevelTxt,
                  DailyRewardBtn)

  private:
    std::uint64_t coinListener_ = 0;
    ENGINE_RUNTIME(GData, coinListener_)
};

// The menu's settings: effects and music sliders, the vibration switch. Stored at every change.
class SettingPanelHandler : public engine::ComponentT<SettingPanelHandler> {
  public:
    engine::Ref<engine::Slider> SoundSlider, MusicSlider;
    engine::Ref<engine::Toggle> VibrationToggle;
    void OnEnable() override;
    void OnSoundChanged(float v);
    void OnMusicChanged(float v);
    void OnVibrationChanged();
    void Close();
    ENGINE_FIELDS(SoundSlider, MusicSlider, VibrationToggle)
};

// The coin shop: six packs granted without payment (a product decision kept as is).
class ShopPanelHandler : public engine::ComponentT<ShopPanelHandler> {
  public:
    static constexpr int kPacks = 6;
    static constexpr int kPackCoins[kPacks] = {100, 250, 500, 750, 1000, 1250};
    void BuyPack(int pack);
    void Close();
    ENGINE_FIELDS()
};
