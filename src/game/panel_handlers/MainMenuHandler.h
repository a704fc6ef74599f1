#pragma once

#include <cstdint>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameData;
namespace engine {
class Button;
class Text;
}  // namespace engine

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
