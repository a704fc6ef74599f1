#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

// A loaded full-screen test ad (interstitial, rewarded or app-open). It can be shown once; the
// test card it puts on screen counts down and has a close button. Its notifications run on the
// main thread, through the queue, and stop once the ad is destroyed.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    FullScreenAd(AdKind kind, std::string unitId, bool nonPersonalized);
    virtual ~FullScreenAd() = default;

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    bool nonPersonalized() const { return nonPersonalized_; }
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    bool showing() const { return showing_; }
    void Destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

    // Called by the test card (main thread).
    void CardClosed();
    void CardCountdownEnded();

  protected:
    void ShowCard(std::function<void(const Reward&)> onEarned);

  private:
    void Notify(std::function<void()> fn);

    AdKind kind_;
    std::string unitId_;
    bool nonPersonalized_;
    bool shown_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    bool earned_ = false;
    std::function<void(const Reward&)> onEarned_;
};

class InterstitialAd : public FullScreenAd {
  public:
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& unitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> done);
    void Show() { ShowCard({}); }
};

class RewardedAd : public FullScreenAd {
  public:
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& unitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)> done);
    // `onEarned` runs (main thread) only when the ad was watched to the end of its countdown.
    void Show(std::function<void(const Reward&)> onEarned) { ShowCard(std::move(onEarned)); }
};

class AppOpenAd : public FullScreenAd {
  public:
    using FullScreenAd::FullScreenAd;
    static void Load(const std::string& unitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)> done);
    void Show() { ShowCard({}); }
};

}  // namespace sdk::ads
