#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/GameData.h"  // complete for the field list
#include "sdk/ads/AdTypes.h"

class AdmobMonetization;
namespace DravellMonetization {
class AdsData;
}

namespace MonetizationDravell {

// The one service that turns the game's advertising requests into ad-network work: picks the unit
// ids for the platform, creates the adapters, starts the network (not delayed for consent: requests
// made before the consent step allows personalised ads are sent as non-personalised), preloads
// every format when the network is ready, keeps the banner view alive, shows interstitials and
// rewarded ads on request and an app-open ad on a return to the game, and honours RemoveAds
// (which never blocks rewarded ads). The game manager is its only caller.
//
// One per run: the first one created registers itself and survives scene loads; later ones destroy
// themselves without starting anything.
class MonetizationManager : public engine::ComponentT<MonetizationManager> {
  public:
    using ScreenOrientation = sdk::ads::ScreenOrientation;

    // What the manager reads and writes of the game manager. The game manager hands the addresses
    // of its own fields to SetHost when it starts (and clears them with SetHost({}) when it goes);
    // until then the manager uses stand-ins of its own, so it also works without a game manager.
    struct Host {
        std::function<void()>* RewardedFunc = nullptr;  // pending reward action, replaced per request
        float* TimeSpentAfterAppOpen = nullptr;         // grows by the scaled frame time, reset here
    };

    static engine::Ref<MonetizationManager> instance;
    static constexpr float kBannerRepeatSeconds = 20.0f;
    static constexpr float kAppOpenMinGameTime = 5.0f;
    static constexpr float kAppOpenMinTimeSpent = 20.0f;

    // The tracking question allows personalised ads: not asked on this platform, or answered
    // "allow" (in this run or an earlier one).
    static bool TrackingAllowsPersonalisedAds();

    bool TestAds = false;
    std::shared_ptr<DravellMonetization::AdsData> AD;
    GameData* Gdata = nullptr;  // the game manager's player record; only RemoveAds is read
    std::string AdmobIntAndroid, AdmobIntIOS;
    std::string AdmobRewAndroid, AdmobRewIOS;
    std::string AdmobBAndroid, AdmobBIOS;
    int BW = 320, BH = 50;
    int BPos = 0;
    std::string AdmobBBAndroid, AdmobBBIOS;
    int BBW = 300, BBH = 250;
    int BBPos = 0;  // not used by any step
    std::string AdmobAppOpenAndroid, AdmobAppOpenIOS;
    ScreenOrientation AppOpenOrientation = ScreenOrientation::None;
    std::string ITID = "ca-app-pub-3940256099942544/1033173712";
    std::string RTID = "ca-app-pub-3940256099942544/5224354917";
    std::string BTID = "ca-app-pub-3940256099942544/6300978111";
    std::string BBTID = "ca-app-pub-3940256099942544/6300978111";
    std::string AppOpenTestID = "ca-app-pub-3940256099942544/3419835294";
    std::shared_ptr<AdmobMonetization> Admob;
    std::shared_ptr<AdmobMonetization> AppOpen;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetHost(Host host) { host_ = host; }
    // The pending reward action (the host's, else the manager's own stand-in).
    std::function<void()>& RewardedFunc();
    float& TimeSpentAfterAppOpen();

    void ShowBanner(bool BannerCheck);
    void HideBanner();
    void ShowInterstitial(bool AdCheck);
    void PrioritySettingInterstitial();
    bool SwitchInterstitial(int Priority);
    void ShowRewarded();
    void PrioritySettingRewarded();
    bool SwitchRewarded(int Priority);
    void LoadInterstitialMediation(int type, bool LoadStatus);
    void LoadRewardedVideoMediation(int type, bool LoadStatus);
    void LoadBanner(int type, bool LoadStatus);
    void BannerPriority(int comingIndex);
    void OnBannerLoadFail(int comingIndex);
    void ShowBanner(int comingPriorityIndex);
    void JustHideBanner(int comingPriorityIndex);
    void LoadAppOpen();
    void AssignAppOpenOrientation(ScreenOrientation o);
    bool RemoveAdsChecker() const;
    void OnAppStateChanged(sdk::ads::AppState state);
    void LoadBigBanner(int type, bool LoadStatus);
    // Big banners are never loaded or shown.
    void ShowBigBanner(bool) {}
    void HideBigBanner() {}
    void BigBannerPriority(int) {}
    void OnBigBannerLoadFail(int) {}
    void ShowBigBanner(int) {}
    void JustHideBigBanner(int) {}

    // The unit ids the manager would use: test units with TestAds, else the platform's.
    struct Units {
        std::string interstitial, rewarded, banner, bigBanner, appOpen;
    };
    Units ChooseUnits() const;

    bool sdkReady() const;
    int bannerRoutinesStarted() const { return bannerRoutines_; }

  private:
    void Initialise();
    void OnSdkReady();
    engine::Routine BannerRoutine(int type, bool LoadStatus);
    engine::Routine BigBannerRoutine();

    Host host_;
    std::function<void()> ownRewardedFunc_;
    float ownTimeSpent_ = 0;
    int appStateSubscription_ = 0;
    int fullScreenSubscription_ = 0;
    int bannerRoutines_ = 0;

  public:
    ENGINE_FIELDS(TestAds, Gdata, AdmobIntAndroid, AdmobIntIOS, AdmobRewAndroid, AdmobRewIOS, AdmobBAndroid,
                  AdmobBIOS, BW, BH, BPos, AdmobBBAndroid, AdmobBBIOS, BBW, BBH, BBPos, AdmobAppOpenAndroid,
                  AdmobAppOpenIOS, AppOpenOrientation, ITID, RTID, BTID, BBTID, AppOpenTestID)
    // The live state is made at creation, never copied.
    ENGINE_RUNTIME(AD, Admob, AppOpen, host_, ownRewardedFunc_, ownTimeSpent_, appStateSubscription_,
                   fullScreenSubscription_, bannerRoutines_)
};

}  // namespace MonetizationDravell
