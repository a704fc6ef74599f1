#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdTypes.h"

namespace engine {
class Engine;
}

namespace sdk::ads {

class TestAdOverlay;

// The test ad network: initialisation, application-state notifications, the fill / latency /
// show-failure draws of the chosen mode (--ads ok|slow|fail|none, seeded by --seed), and what it
// served so far. Answers are computed on the SDK worker thread and delivered on the main thread
// through sdk::MainThreadQueue; `none` never answers at all.
class MobileAds {
  public:
    struct KindStats {
        int loadRequests = 0;
        int personalizedRequests = 0;
        int nonPersonalizedRequests = 0;
        int loaded = 0;      // load answers with an ad
        int loadFailed = 0;  // load answers with an error
        int shown = 0;       // full-screen ads put on screen / banner views made visible
        int showFailed = 0;
        int closed = 0;
        int earned = 0;  // rewarded: watched to the end
        std::vector<std::string> lastKeywords;
    };

    // Starts the network for the current engine (reads sdk::ServiceSettings::Current()). The
    // completion handler runs on the main thread after the start-up latency; never with `none`.
    static void Initialize(std::function<void()> onComplete);
    static bool initialized();
    // Forgets everything (a new engine, a test's clean start); the banner views are destroyed by
    // BannerView::DestroyAll (sdk::BeginServicesRun calls both).
    static void Reset();

    // Application-state notifications (foreground / background), delivered on the main thread.
    static int SubscribeAppState(std::function<void(AppState)> handler);
    static void UnsubscribeAppState(int id);
    // The platform side: the window or page came to the front or went away.
    static void NotifyAppState(AppState state);
    static int appStateSubscribers();

    // A full-screen ad (interstitial, rewarded, app-open) came on screen (true) or went away
    // (false); told at once, on the main thread, as the card shows and closes.
    static int SubscribeFullScreen(std::function<void(bool showing)> handler);
    static void UnsubscribeFullScreen(int id);
    static void NotifyFullScreen(bool showing);

    static KindStats& stats(AdKind kind);

    // The mode's draws, on the main thread (so a seed replays the same run).
    struct LoadPlan {
        bool fill = true;
        bool answers = true;   // false: `none`, the answer never comes
        double latency = 0.5;  // seconds of unscaled time
    };
    static LoadPlan PlanLoad(AdKind kind, const AdRequest& request);
    static bool DrawShowFailure();
    // Tests: every load from now on fills (true) or not (false) whatever the mode; none: the mode.
    static void OverrideFill(std::optional<bool> fill);
    // Seconds a full-screen test ad counts down (rewarded ones pay out at the end).
    static double CountdownSeconds(AdKind kind);

    // The overlay object that draws test ads and hears the window's focus changes (told on to
    // NotifyAppState); created once per engine on first use. Null without an engine.
    static TestAdOverlay* EnsureOverlay();
};

}  // namespace sdk::ads
