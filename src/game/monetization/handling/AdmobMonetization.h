#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "game/monetization/handling/AdsManager.h"

namespace sdk::ads {
class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace sdk::ads

// The adapter of this game's ad network. Full-screen formats cycle none -> loading -> held ->
// shown -> closed or failed -> loading again; a failed load is dropped and not retried until the
// manager asks again. Banner views are created once and kept for the whole run. Every handler runs
// on the main thread (the network delivers through sdk::MainThreadQueue).
class AdmobMonetization : public AdsManager {
  public:
    using Clock = std::chrono::system_clock;
    // The one keyword of every interstitial, rewarded and banner request.
    static constexpr const char* kKeyword = "ostra-admob";
    static constexpr auto kAppOpenLifetime = std::chrono::hours(4);
    // A failed load is asked again after 2 s, then 4, 8, ... up to 60 s (real time) while it
    // keeps failing; a load that succeeds starts the next failure's wait at 2 s again.
    static constexpr double kFirstRetrySeconds = 2.0;
    static constexpr double kMaxRetrySeconds = 60.0;
    static double RetryDelay(int failures);  // failures >= 1

    // What the adapter tells its owner (the monetization manager): banner loads by network index,
    // and the reward of a rewarded ad watched to the end (the game manager's RewardedFunc).
    struct Listener {
        std::function<void(int)> bannerLoaded;         // BannerPriority(MyNumber)
        std::function<void(int)> bannerLoadFailed;     // OnBannerLoadFail(MyNumber)
        std::function<void(int)> bigBannerLoaded;      // BigBannerPriority(MyNumber)
        std::function<void(int)> bigBannerLoadFailed;  // OnBigBannerLoadFail(MyNumber)
        std::function<void()> rewardEarned;            // runs RewardedFunc if one is set
        // Whether a request may be personalised now (the consent step's outcome); none: never.
        std::function<bool()> personalizedAllowed;
    };

    std::string InterstitialAdID;
    std::string RewardedAdID;
    std::string BannerAdId;
    std::string BigBannerAdId;
    std::string AppOpenAdId;
    std::shared_ptr<sdk::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<sdk::ads::RewardedAd> rewardedAd;
    std::shared_ptr<sdk::ads::BannerView> bannerAd;
    bool BannerLoaded = false;
    std::shared_ptr<sdk::ads::BannerView> bigbannerAd;
    bool BigBannerLoaded = false;
    std::shared_ptr<sdk::ads::AppOpenAd> appOpenAd;
    Clock::time_point AppOpenLoadTime = Clock::time_point::min();  // expiry of the held app-open ad
    int BannerWidth = 0;
    int BannerHeight = 0;
    int BannerPositionIndex = 0;
    bool AlreadyShown = false;
    int MyNumber = 0;
    int BigBannerWidth = 0;
    int BigBannerHeight = 0;
    int BigBannerPositionIndex = 0;
    sdk::ads::AdPosition BannerAdPositions = sdk::ads::AdPosition::Bottom;
    sdk::ads::AdPosition BigBannerAdPositions = sdk::ads::AdPosition::Bottom;
    ScreenOrientation AppOpenOrientation = ScreenOrientation::None;

    Listener listener;
    // The local clock (tests move it to check the app-open expiry).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    explicit AdmobMonetization(std::string AppOpenId);
    AdmobMonetization(std::string IntId, std::string RewId, std::string BanId, std::string BigBanId, int BanW,
                      int BanH, int BigBanW, int BigBanH, int Number);
    ~AdmobMonetization() override;

    void LoadInterstitial() override;
    bool IsInterstitialLoaded() override;
    void ShowInterstitial() override;
    void LoadRewarded() override;
    bool IsRewardedLoaded() override;
    void ShowRewarded() override;
    void AssignBannerPosition(int PositionIndex) override;
    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void AssignBigBannerPosition(int PositionIndex) override;
    void LoadBigBanner() override;
    void ShowBigBanner() override;
    void HideBigBanner() override;
    void AssignAppOpenOrientation(ScreenOrientation orientation) override;
    void LoadAppOpen() override;
    bool IsAppOpenLoaded() override;
    void ShowAppOpen() override;

    // Banner position index -> the network's position code; false (position unchanged) outside
    // the table.
    static bool BannerPositionFor(int index, sdk::ads::AdPosition& out);
    static bool BigBannerPositionFor(int index, sdk::ads::AdPosition& out);

  private:
    sdk::ads::AdRequest Request(bool withKeyword) const;
    // Answers of loads that were superseded (a newer load, the adapter gone) are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int interstitialLoad_ = 0;
    int rewardedLoad_ = 0;
    int appOpenLoad_ = 0;
    int bannerLoad_ = 0;
    int bigBannerLoad_ = 0;
    // Failed loads in a row, per format.
    int interstitialFailures_ = 0;
    int rewardedFailures_ = 0;
    int appOpenFailures_ = 0;
    int bannerFailures_ = 0;
    int bigBannerFailures_ = 0;
    // Asks `load` again after the back-off, unless another load of the format (counted by
    // `generation`) was asked for meanwhile.
    void RetryLater(int& failures, const int& generation, void (AdmobMonetization::*load)());
    void ReloadBanner();
    void ReloadBigBanner();
};
