#pragma once

#include <string>

#include "game/monetization/handling/AdsManager.h"

// The skeleton of a second network's adapter: it records placements and readiness but loads and
// shows nothing. The manager never creates one.
class OstraMonetization : public AdsManager {
  public:
    std::string InterstitialPlacementId;
    std::string RewardedPlacementId;
    int BannerPositionIndex = 0;
    bool isInterstitialReady = false;
    bool isRewardedReady = false;

    // The network identifier and the test switch are not kept.
    OstraMonetization(const std::string& OstraId, std::string IntID, std::string RewID, bool isTesting);

    void LoadInterstitial() override {}
    bool IsInterstitialLoaded() override { return isInterstitialReady; }
    void ShowInterstitial() override {}
    void LoadRewarded() override {}
    bool IsRewardedLoaded() override { return isRewardedReady; }
    void ShowRewarded() override {}
    void AssignBannerPosition(int) override {}
    void LoadBanner() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void AssignBigBannerPosition(int) override {}
    void LoadBigBanner() override {}
    void ShowBigBanner() override {}
    void HideBigBanner() override {}
    void AssignAppOpenOrientation(ScreenOrientation) override {}
    void LoadAppOpen() override {}
    bool IsAppOpenLoaded() override { return false; }
    void ShowAppOpen() override {}

    void OnInitializationComplete() {}
    void OnOstraAdsAdLoaded(const std::string& placementId);
    void OnOstraAdsShowStart(const std::string&) {}
    void OnOstraAdsShowClick(const std::string&) {}
};
