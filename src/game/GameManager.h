#pragma once

#include <functional>
#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class GameData;
class Levels;

namespace engine {
class Transform;
}

// The long-lived hub of the game: survives every scene change, holds the shared data (player
// record, level catalogue), changes scenes, keeps the coin arithmetic in one place, flies reward
// icons, drives the haptic pulse and the network check, and is the one façade through which the
// screens reach advertisements, analytics and attribution (GameServices).
class GameManager : public engine::ComponentT<GameManager> {
  public:
    static engine::Ref<GameManager> instance;

    bool ATTFormAccepted = false;
    GameData* GData;                               // the run's record unless a test sets another
    const ::Levels* Levels = nullptr;              // the level catalogue
    engine::Ref<engine::GameObject> RewardPrefab;  // the flying reward icon
    std::function<void()> RewardedFunc;            // runs when the current rewarded ad pays out
    float TimeSpentAfterAppOpen = 0;               // game time since the last app-open ad
    engine::Ref<engine::GameObject> DailyRewardCanvas;
    bool isDailyRewardLoaded = false;
    engine::Ref<engine::GameObject> OfflinePanel;  // the no-internet panel template

    static constexpr float kNetworkCheckPeriod = 5.0f;
    static constexpr float kAttributionDelay = 2.0f;

    GameManager();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ChangeScene(const std::string& name);

    // Coins: the only place the balance changes.
    void CanBuyFromCash(int amount, const std::function<void()>& OnSuccess,
                        const std::function<void()>& OnFailed) const;
    void BuyFromCash(int amount, const std::function<void()>& OnSuccess);
    void AddCoins(float amount);

    // A copy of RewardPrefab under `parent` that flies the icon of `RewardType` to `EndPos`.
    void ShowRewardEffect(const std::string& RewardType, engine::Vector3 EndPos, engine::Transform* parent);
    void InstantiateCoinCollectEffect(engine::Vector3 EndPos, engine::Transform* parent);
    void InstantiatePowerUpStackHammerCollectEffect(engine::Vector3 EndPos, engine::Transform* parent);
    void InstantiatePowerUpRefreshCollectEffect(engine::Vector3 EndPos, engine::Transform* parent);
    void InstantiatePowerUpSwapCollectEffect(engine::Vector3 EndPos, engine::Transform* parent);
    void InstantiatePowerUpGridHammerCollectEffect(engine::Vector3 EndPos, engine::Transform* parent);

    void UserComingFirstTime();
    void PlayerDataLoaded() {}
    void Vibrate();
    void OpenDailyReward();
    void CloseDailyReward();

    // Advertisements.
    void MainStart();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewarded(std::function<void()> rewFunc);
    void OnWatchVideoSuccess();
    // Told first whenever a rewarded ad pays out (the replay recorder notes the step).
    std::function<void()> rewardObserver;

    // Analytics and attribution.
    void StartLoadingEvent();
    void MainMenuStart();
    void GamePlayStart();
    void LevelCompleteEvent();
    void LevelFailEvent();
    void AppsFlyerEventLogin();
    void AppsFlyerEventPlayBtnClick();
    void ATTAppsflyerCallBack();
    void OnRequestAccepted() {}
    void OnRequestRejected() {}
    void OnRequestNotShown() {}

    void CheckNetwork();

    // Light pulses asked for so far (the sim dump shows it; a device without a motor has only this).
    int vibrations() const { return vibrations_; }

    ENGINE_FIELDS(ATTFormAccepted, RewardPrefab, RewardedFunc, TimeSpentAfterAppOpen, DailyRewardCanvas,
                  isDailyRewardLoaded, OfflinePanel)

  private:
    void SaveData();
    int vibrations_ = 0;
    // The shared data assets are handed over, not copied.
    ENGINE_RUNTIME(GData, Levels, rewardObserver, vibrations_)
};
