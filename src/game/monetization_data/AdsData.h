#pragma once

#include <vector>

namespace DravellMonetization {

// The live advertising state of one run, kept by the monetization manager: whether the SDK is
// ready, whether a screen wants a banner, and which network's banner may show when several have
// loaded one (network indexes; lower is preferred; the one network in use is 0).
class AdsData {
  public:
    bool GoogleAdsInitialized = false;
    bool OstraAdsInitialized = false;  // a second network; never set in this game
    int MinNumberBannerList = 0;
    int PrevMinNumberBannerList = 0;
    bool CanShowBanner = false;
    std::vector<int> CurrentBannerPriorities;
    int MinNumberBigBannerList = 0;
    int PrevMinNumberBigBannerList = 0;
    bool CanShowBigBanner = false;
    std::vector<int> CurrentBigBannerPriorities;

    // The caller passes whether the adapter has the ad ready.
    bool GetInterstitialResult(bool AdFormat) const { return AdFormat; }
    bool GetRewardedResult(bool AdFormat) const { return AdFormat; }

    void SetBanner(bool OnHold) { CanShowBanner = OnHold; }
    bool GetBanner() const { return CanShowBanner; }
    // Appends the network, keeps each index once (where it first stood), takes the smallest.
    void OnBannerLoadSuccess(int comingIndex);
    // Removes the first occurrence; the minimum is left as it was until the next success.
    void OnBannerLoadFail(int comingIndex);
    void SetBannerPriority() { PrevMinNumberBannerList = MinNumberBannerList; }
    // True while a load is being processed that changed the best loaded network.
    bool GetBannerPriority() const { return MinNumberBannerList != PrevMinNumberBannerList; }
    int GetPrevBanner() const { return PrevMinNumberBannerList; }
    int GetCurrentBanner() const { return MinNumberBannerList; }

    void SetBigBanner(bool OnHold) { CanShowBigBanner = OnHold; }
    bool GetBigBanner() const { return CanShowBigBanner; }
    void OnBigBannerLoadSuccess(int comingIndex);
    void OnBigBannerLoadFail(int comingIndex);
    void SetBigBannerPriority() { PrevMinNumberBigBannerList = MinNumberBigBannerList; }
    bool GetBigBannerPriority() const { return MinNumberBigBannerList != PrevMinNumberBigBannerList; }
    int GetPrevBigBanner() const { return PrevMinNumberBigBannerList; }
    int GetCurrentBigBanner() const { return MinNumberBigBannerList; }
};

}  // namespace DravellMonetization
