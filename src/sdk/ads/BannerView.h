#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

// A test banner view: a strip drawn at its position while it is shown and holds a loaded ad.
// Create it with Create(); it stays registered with the network until destroyed.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    static std::shared_ptr<BannerView> Create(AdKind kind, std::string unitId, AdSize size,
                                              AdPosition position);
    // The views created and not yet destroyed (the overlay draws the visible ones).
    static std::vector<std::shared_ptr<BannerView>> Live();
    // Destroys every view (a new run of the services, sdk/ServiceRun.h).
    static void DestroyAll();

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool shownFlag() const { return shown_; }
    bool destroyed() const { return destroyed_; }
    // On screen: shown, holding an ad, not destroyed.
    bool visible() const { return shown_ && loaded_ && !destroyed_; }
    int loadRequests() const { return loadRequests_; }

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;

    BannerView(AdKind kind, std::string unitId, AdSize size, AdPosition position);

  private:
    AdKind kind_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
    bool wasVisible_ = false;
    int loadRequests_ = 0;

    void CountVisibility();
};

}  // namespace sdk::ads
