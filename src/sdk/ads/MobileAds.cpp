/*
 * Simulates an ad network in process: start-up, the outcome of each load, show failures, and the
 * passing of full-screen and application-state news to subscribers. Everything lives in one static
 * NetworkState, which the first Initialize clears through Reset, so handlers have to subscribe
 * after it. Loads are planned here, not carried out: PlanLoad counts the request and returns a
 * latency and an outcome for the caller to act on. Focus changes arrive from the overlay that
 * EnsureOverlay hooks up and are queued before handlers see them. Load and show-failure draws
 * share one generator, so their order is part of what a seed reproduces.
 */
#include "sdk/ads/MobileAds.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/ServiceSettings.h"
#include "sdk/ads/TestAdOverlay.h"

namespace sdk::ads {

namespace {

// Both subscriber lists take ids from the one nextSubscriber counter, so no id appears in both.
// Reset leaves the counter alone: an id handed out before a reset cannot remove a handler added
// after it.
struct NetworkState {
    bool initialized = false;
    bool initializing = false;
    engine::Random rng{1};
    std::array<MobileAds::KindStats, kAdKindCount> stats{};
    std::vector<std::pair<int, std::function<void(AppState)>>> appState;
    std::vector<std::pair<int, std::function<void(bool)>>> fullScreen;
    int nextSubscriber = 1;
    std::optional<bool> fillOverride;
};

// Built on the first call, so it is ready whichever caller comes first.
NetworkState& State() {
    static NetworkState s;
    return s;
}

// Distinct from the engine's generator so the game's own draws do not depend on the ads.
constexpr std::uint32_t kSeedSalt = 0x9e3779b9u;

}  // namespace

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Banner:
            return "banner";
        case AdKind::BigBanner:
            return "bigBanner";
        case AdKind::AppOpen:
            return "appOpen";
    }
    return "interstitial";
}

void MobileAds::Reset() {
    NetworkState& s = State();
    s.initialized = false;
    s.initializing = false;
    s.rng.Seed(ServiceSettings::Current().seed ^ kSeedSalt);
    s.stats = {};
    s.appState.clear();
    s.fullScreen.clear();
    s.fillOverride.reset();
}

void MobileAds::Initialize(std::function<void()> onComplete) {
    NetworkState& s = State();
    if (s.initializing || s.initialized) {
        // A second start only waits for the first one.
        if (s.initialized && onComplete) MainThreadQueue::Get().Post(std::move(onComplete));
        return;
    }
    // Has to come before initializing is set, because it clears that flag along with the
    // subscriber lists.
    Reset();
    s.initializing = true;
    EnsureOverlay();
    const AdsMode mode = ServiceSettings::Current().ads;
    // initializing stays true in this mode, so a later Initialize returns early until Reset is
    // called.
    if (mode == AdsMode::None) return;  // the network never answers
    // Fail mode starts up normally after 0.5 seconds; its failures come from PlanLoad and
    // DrawShowFailure.
    const double latency = mode == AdsMode::Slow ? 4.0 : 0.5;
    MainThreadQueue::Get().Submit(MainThreadQueue::Now() + latency,
                                  [done = std::move(onComplete)]() -> MainThreadQueue::Task {
                                      return [done] {
                                          // The flags change before the handler runs, so a handler
                                          // that asks initialized() gets true.
                                          State().initialized = true;
                                          State().initializing = false;
                                          if (done) done();
                                      };
                                  });
}

bool MobileAds::initialized() {
    return State().initialized;
}

int MobileAds::SubscribeAppState(std::function<void(AppState)> handler) {
    NetworkState& s = State();
    s.appState.emplace_back(s.nextSubscriber, std::move(handler));
    return s.nextSubscriber++;
}

void MobileAds::UnsubscribeAppState(int id) {
    std::erase_if(State().appState, [id](const auto& e) { return e.first == id; });
}

int MobileAds::SubscribeFullScreen(std::function<void(bool)> handler) {
    NetworkState& s = State();
    s.fullScreen.emplace_back(s.nextSubscriber, std::move(handler));
    return s.nextSubscriber++;
}

void MobileAds::UnsubscribeFullScreen(int id) {
    std::erase_if(State().fullScreen, [id](const auto& e) { return e.first == id; });
}

// Runs the handlers inside this call, over a copy of the list. A handler removed by an earlier one
// in the same round is still called this once.
void MobileAds::NotifyFullScreen(bool showing) {
    auto subscribers = State().fullScreen;  // a handler may unsubscribe
    for (auto& [id, fn] : subscribers)
        if (fn) fn(showing);
}

int MobileAds::appStateSubscribers() {
    return static_cast<int>(State().appState.size());
}

void MobileAds::NotifyAppState(AppState state) {
    // Delivered like every other answer, so a handler never runs inside the platform's callback.
    MainThreadQueue::Get().Post([state] {
        // Copied at delivery, not when the state was posted, so a handler that subscribes in
        // between still hears this change.
        auto subscribers = State().appState;  // a handler may unsubscribe
        for (auto& [id, fn] : subscribers)
            if (fn) fn(state);
    });
}

// The enumerator's value is the array index and must lie below kAdKindCount. The reference is
// writable and survives Reset, which zeroes the entries in place.
MobileAds::KindStats& MobileAds::stats(AdKind kind) {
    return State().stats[static_cast<int>(kind)];
}

// Ok and Slow take one draw, Fail takes two and None takes none. Adding or reordering draws
// changes what every later load gets for the same seed.
MobileAds::LoadPlan MobileAds::PlanLoad(AdKind kind, const AdRequest& request) {
    NetworkState& s = State();
    KindStats& st = stats(kind);
    ++st.loadRequests;
    ++(request.nonPersonalized ? st.nonPersonalizedRequests : st.personalizedRequests);
    st.lastKeywords = request.keywords;
    LoadPlan plan;
    switch (ServiceSettings::Current().ads) {
        case AdsMode::Ok:
            plan.latency = s.rng.Range(0.6f, 1.2f);
            break;
        case AdsMode::Slow:
            plan.latency = s.rng.Range(5.0f, 15.0f);
            break;
        case AdsMode::Fail:
            plan.latency = s.rng.Range(0.5f, 1.5f);
            // A draw of 0.25 fills, one of 0.70 does not.
            plan.fill = s.rng.Value() < 0.4f;  // mostly no fill
            break;
        case AdsMode::None:
            plan.answers = false;
            break;
    }
    // Applied after the draws, so an override does not shift the generator's sequence. With None
    // there is no answer to override.
    if (s.fillOverride && plan.answers) plan.fill = *s.fillOverride;
    return plan;
}

void MobileAds::OverrideFill(std::optional<bool> fill) {
    State().fillOverride = fill;
}

bool MobileAds::DrawShowFailure() {
    // Leaves before drawing, so the other modes do not use up a value that PlanLoad would get
    // next.
    if (ServiceSettings::Current().ads != AdsMode::Fail) return false;
    return State().rng.Value() < 0.5f;
}

double MobileAds::CountdownSeconds(AdKind kind) {
    return kind == AdKind::Rewarded ? 5.0 : 3.0;
}

TestAdOverlay* MobileAds::EnsureOverlay() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return nullptr;
    TestAdOverlay& overlay = TestAdOverlay::Ensure(*e);
    // Set on each call, since Ensure may just have built a new overlay for another engine.
    overlay.onAppState = NotifyAppState;
    return &overlay;
}

}  // namespace sdk::ads
