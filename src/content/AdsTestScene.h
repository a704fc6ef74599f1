#pragma once

namespace engine {
class Engine;
}

// "AdsTest": a QA screen for the advertising services. Buttons ask for an interstitial, a
// rewarded ad, the banner on and off and RemoveAds; labels show what the network holds and the
// coins paid by rewarded ads. Object names are part of the sim interface: "Ads Test/Interstitial",
// "Ads Test/Rewarded", "Ads Test/Banner On", "Ads Test/Banner Off", "Ads Test/Remove Ads",
// "Ads Test/Coins", "Ads Test/Status".
namespace content {

inline constexpr const char* kAdsTestScene = "AdsTest";
void BuildAdsTestScene(engine::Engine& engine);

}  // namespace content
