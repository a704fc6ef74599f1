#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "sdk/ads/AdTypes.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace sdk::ads {

class BannerView;

// What the test network draws over the game: the card of a full-screen ad (a plainly labelled
// test ad with its unit, a countdown and a close button) and a strip per visible banner view.
// One per engine, on the root object "Test Ads", kept across scene loads. It also hears the
// window's focus changes and passes them on (onAppState: the network's NotifyAppState, set by
// MobileAds::EnsureOverlay).
class TestAdOverlay : public engine::ComponentT<TestAdOverlay> {
  public:
    static constexpr int kSortingOrder = 30000;  // above every game canvas

    static TestAdOverlay& Ensure(engine::Engine& e);
    static TestAdOverlay* Current();
    static bool CardShowing();

    void ShowCard(AdCard ad);
    // The close button (also reachable from a sim script as "Test Ads/Test Ad/Close").
    void CloseCard();
    double cardRemaining() const { return remaining_; }

    std::function<void(AppState)> onAppState;

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

  private:
    void SyncBanners();
    void RefreshCountdown();

    std::optional<AdCard> ad_;
    engine::Ref<engine::GameObject> card_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Text> hint_;  // the rewarded card's warning, gone once the reward is earned
    double remaining_ = 0;
    bool ended_ = false;
    std::map<const BannerView*, engine::Ref<engine::GameObject>> strips_;
    ENGINE_FIELDS()
    ENGINE_RUNTIME(onAppState, ad_, card_, countdown_, hint_, remaining_, ended_, strips_)
};

}  // namespace sdk::ads
