#pragma once

#include <functional>
#include <string>
#include <vector>

// Plain types of the local test ad network (the stand-in for the outside advertising SDK).
namespace sdk::ads {

enum class AdKind { Interstitial, Rewarded, Banner, BigBanner, AppOpen };
inline constexpr int kAdKindCount = 5;
const char* KindName(AdKind kind);  // "interstitial", "rewarded", "banner", "bigBanner", "appOpen"

// Every request says whether the ad may be personalised; without a consent that allows it the
// network serves a non-personalised ad.
struct AdRequest {
    std::vector<std::string> keywords;
    bool nonPersonalized = true;
};

struct AdError {
    int code = 0;
    std::string message;
};

// The network's own banner position codes.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

struct AdSize {
    int width = 320;  // density-independent pixels
    int height = 50;
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

enum class AppState { Foreground, Background };

// What the test card of a full-screen ad shows (TestAdOverlay::ShowCard) and whom it tells: the
// end of the countdown (a rewarded ad pays out then) and the close button.
struct AdCard {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    bool nonPersonalized = true;
    double seconds = 0;  // the countdown
    std::function<void()> onCountdownEnded;
    std::function<void()> onClosed;
};

// Screen orientation the app-open ad is laid out for (recorded only by the test network).
enum class ScreenOrientation {
    None = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

}  // namespace sdk::ads
