#pragma once

#include "sdk/ads/AdTypes.h"

// One ad network behind a fixed set of operations for five formats. The monetization manager
// owns the adapters and calls only these.
class AdsManager {
  public:
    using ScreenOrientation = sdk::ads::ScreenOrientation;

    virtual ~AdsManager() = default;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadRewarded() = 0;
    virtual bool IsRewardedLoaded() = 0;
    virtual void ShowRewarded() = 0;
    virtual void AssignBannerPosition(int PositionIndex) = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void AssignBigBannerPosition(int PositionIndex) = 0;
    virtual void LoadBigBanner() = 0;
    virtual void ShowBigBanner() = 0;
    virtual void HideBigBanner() = 0;
    virtual void AssignAppOpenOrientation(ScreenOrientation orientation) = 0;
    virtual void LoadAppOpen() = 0;
    virtual bool IsAppOpenLoaded() = 0;
    virtual void ShowAppOpen() = 0;
};
