/*
 * Loads full-screen test ads through the queue and takes each through a single show: card opened,
 * countdown ended, card closed. The three formats share one load template and one base class. The
 * overlay's card calls back into the ad, which updates the counters of its kind and passes the
 * events on to the caller's handlers through the queue.
 */
#include "sdk/ads/FullScreenAd.h"

#include <utility>

#include "engine/core/Engine.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/TestAdOverlay.h"

namespace sdk::ads {

namespace {

// The shared load path of the three formats: the request is counted and the draw made on the main
// thread; the ad (or the error) is built on the worker and handed back through the queue.
template <class Ad>
void LoadFullScreen(AdKind kind, const std::string& unitId, const AdRequest& request,
                    std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> done) {
    const MobileAds::LoadPlan plan = MobileAds::PlanLoad(kind, request);
    // done does not run at all in this case, so a caller can't count on hearing back from a load.
    if (!plan.answers) return;
    // Only the flag is taken from the request, which is a reference and may be gone when the task
    // runs.
    const bool npa = request.nonPersonalized;
    MainThreadQueue::Get().Submit(
        MainThreadQueue::Now() + plan.latency,
        [kind, unitId, npa, fill = plan.fill, done = std::move(done)]() -> MainThreadQueue::Task {
            // Exactly one of ad and error is set when done is called.
            std::shared_ptr<Ad> ad;
            std::optional<AdError> error;
            if (fill)
                ad = std::make_shared<Ad>(kind, unitId, npa);
            else
                error = AdError{3, "No fill."};
            return [kind, ad, error, done] {
                MobileAds::KindStats& st = MobileAds::stats(kind);
                ++(ad ? st.loaded : st.loadFailed);
                if (done) done(ad, error);
            };
        });
}

}  // namespace

FullScreenAd::FullScreenAd(AdKind kind, std::string unitId, bool nonPersonalized)
    : kind_(kind), unitId_(std::move(unitId)), nonPersonalized_(nonPersonalized) {}

// The lock holds the ad alive while fn runs, which is why callers can pass closures that capture a
// bare this. If the ad is gone or destroyed by then, the event is dropped.
void FullScreenAd::Notify(std::function<void()> fn) {
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    MainThreadQueue::Get().Post([self, fn = std::move(fn)] {
        auto ad = self.lock();
        if (ad && !ad->destroyed_) fn();
    });
}

// The first reason that applies wins, and every refusal is reported through
// OnAdFullScreenContentFailed. DrawShowFailure comes last, so it is asked only when nothing else
// prevents the show.
void FullScreenAd::ShowCard(std::function<void(const Reward&)> onEarned) {
    MobileAds::KindStats& st = MobileAds::stats(kind_);
    engine::Engine* e = engine::Engine::CurrentOrNull();
    std::string why;
    if (destroyed_)
        why = "The ad has been destroyed.";
    else if (shown_)
        why = "The ad has already been shown.";
    else if (TestAdOverlay::CardShowing())
        why = "Another full-screen ad is showing.";
    else if (!e)
        why = "No screen to show the ad on.";
    else if (MobileAds::DrawShowFailure())
        why = "The test network failed to show the ad.";
    shown_ = true;  // a failed show uses the ad up as well
    if (!why.empty()) {
        ++st.showFailed;
        Notify([this, why] {
            if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(AdError{1, why});
        });
        return;
    }
    ++st.shown;
    showing_ = true;
    onEarned_ = std::move(onEarned);
    // The card's closures own the ad, so it survives on screen even if the caller lets go of its
    // pointer.
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    AdCard card{kind_,
                unitId_,
                nonPersonalized_,
                MobileAds::CountdownSeconds(kind_),
                [self] { self->CardCountdownEnded(); },
                [self] {
                    // Pairs with the true sent once the card is up, and goes out before the ad
                    // queues its own closed event.
                    MobileAds::NotifyFullScreen(false);
                    self->CardClosed();
                }};
    MobileAds::EnsureOverlay()->ShowCard(std::move(card));
    MobileAds::NotifyFullScreen(true);
    Notify([this] {
        if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
    });
}

void FullScreenAd::CardCountdownEnded() {
    // Pays at most once per ad, and only for the rewarded kind. The earned count rises even when
    // no reward callback was given.
    if (earned_ || kind_ != AdKind::Rewarded) return;
    earned_ = true;
    ++MobileAds::stats(kind_).earned;
    if (!onEarned_) return;
    // The reward callback belongs to the show call, not to the ad's events: it runs even when the
    // ad is destroyed right after closing.
    MainThreadQueue::Get().Post([fn = onEarned_] { fn(Reward{}); });
}

void FullScreenAd::CardClosed() {
    // A repeated close is ignored, so closed rises at most once for each show that succeeded.
    if (!showing_) return;
    showing_ = false;
    ++MobileAds::stats(kind_).closed;
    // For an ad destroyed while its card was up, the close is still counted above but this handler
    // is skipped.
    Notify([this] {
        if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
    });
}

void InterstitialAd::Load(const std::string& unitId, const AdRequest& request,
                          std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> done) {
    LoadFullScreen<InterstitialAd>(AdKind::Interstitial, unitId, request, std::move(done));
}

void RewardedAd::Load(const std::string& unitId, const AdRequest& request,
                      std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)> done) {
    // The template argument fixes the type handed to done, while the kind selects the counters
    // and, for this format, lets the countdown pay out.
    LoadFullScreen<RewardedAd>(AdKind::Rewarded, unitId, request, std::move(done));
}

void AppOpenAd::Load(const std::string& unitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)> done) {
    LoadFullScreen<AppOpenAd>(AdKind::AppOpen, unitId, request, std::move(done));
}

}  // namespace sdk::ads
