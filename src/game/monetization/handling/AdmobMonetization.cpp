/*
 * Runs five ad formats against one network and keeps the next ad at hand. A full-screen load drops
 * the held ad, raises that format's load counter and stores the answer if it is still the newest;
 * closing the ad or failing to show it starts the next load. Banner views are created once,
 * hidden, and afterwards reloaded, shown or hidden. Failed loads go through RetryLater, which
 * waits longer after each failure in a row. The owner hears of events through listener, which has
 * to be set before loading starts. Callbacks watch alive_ and do nothing once the adapter is
 * destroyed.
 */
#include "game/monetization/handling/AdmobMonetization.h"

#include <algorithm>
#include <utility>

#include "sdk/MainThreadQueue.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"

using sdk::ads::AdPosition;

// Builds an adapter for app-open ads alone: the other unit ids stay empty and MyNumber stays 0, so
// its other loads would go out with empty ids.
AdmobMonetization::AdmobMonetization(std::string AppOpenId) : AppOpenAdId(std::move(AppOpenId)) {}

// AppOpenAdId stays empty here. Number becomes MyNumber, the index handed to the listener with
// each banner event, by which the owner tells networks apart.
AdmobMonetization::AdmobMonetization(std::string IntId, std::string RewId, std::string BanId,
                                     std::string BigBanId, int BanW, int BanH, int BigBanW, int BigBanH,
                                     int Number)
    : InterstitialAdID(std::move(IntId)),
      RewardedAdID(std::move(RewId)),
      BannerAdId(std::move(BanId)),
      BigBannerAdId(std::move(BigBanId)),
      BannerWidth(BanW),
      BannerHeight(BanH),
      MyNumber(Number),
      BigBannerWidth(BigBanW),
      BigBannerHeight(BigBanH) {}

// alive_ expires after this body has run, as members are destroyed last; callbacks still queued
// then find it expired and return.
AdmobMonetization::~AdmobMonetization() {
    // Views and ads stop talking to an adapter that is gone.
    if (bannerAd) bannerAd->Destroy();
    if (bigbannerAd) bigbannerAd->Destroy();
    if (interstitialAd) interstitialAd->Destroy();
    if (rewardedAd) rewardedAd->Destroy();
    if (appOpenAd) appOpenAd->Destroy();
}

// Consent is asked anew for each request, so an answer given during play takes effect with the
// next load. With no personalizedAllowed function the request is non-personalised.
sdk::ads::AdRequest AdmobMonetization::Request(bool withKeyword) const {
    sdk::ads::AdRequest r;
    if (withKeyword) r.keywords.push_back(kKeyword);
    // Without a consent that allows it, a request is non-personalised.
    r.nonPersonalized = !(listener.personalizedAllowed && listener.personalizedAllowed());
    return r;
}

// Doubles the first wait once for each failure after the first. One failure gives 2 s, three give
// 8 s and five give 32 s; at six the loop reaches 64 and the final min brings it down to 60. The
// loop ends at the cap, so a long run of failures cannot overflow the number.
double AdmobMonetization::RetryDelay(int failures) {
    double d = kFirstRetrySeconds;
    for (int i = 1; i < failures && d < kMaxRetrySeconds; ++i) d *= 2;
    return std::min(d, kMaxRetrySeconds);
}

// generation is both copied (due) and watched through a pointer (current), so it has to be a
// member of this adapter and not a local. If the counter moves from 3 to 4 during the wait, a
// newer load was started and the queued one is dropped.
void AdmobMonetization::RetryLater(int& failures, const int& generation, void (AdmobMonetization::*load)()) {
    ++failures;
    std::weak_ptr<int> alive = alive_;
    const int due = generation;
    const int* current = &generation;
    sdk::MainThreadQueue::Get().Post(
        [this, alive, due, current, load] {
            // The alive test has to come first: current points into the adapter and may be read
            // only while that exists.
            if (alive.expired() || *current != due) return;  // gone, or loaded anew meanwhile
            (this->*load)();
        },
        sdk::MainThreadQueue::Now() + RetryDelay(failures));
}

// --- Interstitial -----------------------------------------------------------------------------

void AdmobMonetization::LoadInterstitial() {
    // The held ad goes before the request is made, so IsInterstitialLoaded answers false until the
    // new one arrives.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    // Each load takes its own number. With loads 4 and 5 both in flight, the answer to 4 no longer
    // matches interstitialLoad_ and is ignored, so an older answer cannot replace a newer one.
    const int load = ++interstitialLoad_;
    std::weak_ptr<int> alive = alive_;
    sdk::ads::InterstitialAd::Load(
        InterstitialAdID, Request(true),
        [this, alive, load](std::shared_ptr<sdk::ads::InterstitialAd> ad,
                            std::optional<sdk::ads::AdError> error) {
            if (alive.expired() || load != interstitialLoad_) return;
            if (error || !ad) {
                RetryLater(interstitialFailures_, interstitialLoad_, &AdmobMonetization::LoadInterstitial);
                return;
            }
            interstitialFailures_ = 0;
            interstitialAd = ad;
            // A full-screen ad is used up by one showing, so closing it and failing to show it
            // both fetch a replacement.
            ad->OnAdFullScreenContentClosed = [this, alive] {
                if (!alive.expired()) LoadInterstitial();
            };
            ad->OnAdFullScreenContentFailed = [this, alive](const sdk::ads::AdError&) {
                if (!alive.expired()) LoadInterstitial();
            };
        });
}

bool AdmobMonetization::IsInterstitialLoaded() {
    return interstitialAd && interstitialAd->CanShowAd();
}

void AdmobMonetization::ShowInterstitial() {
    if (interstitialAd) interstitialAd->Show();
}

// --- Rewarded ---------------------------------------------------------------------------------

void AdmobMonetization::LoadRewarded() {
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    // Numbered as the interstitial loads are, with a counter of its own so that a load of one
    // format does not cancel another's.
    const int load = ++rewardedLoad_;
    std::weak_ptr<int> alive = alive_;
    sdk::ads::RewardedAd::Load(RewardedAdID, Request(true),
                               [this, alive, load](std::shared_ptr<sdk::ads::RewardedAd> ad,
                                                   std::optional<sdk::ads::AdError> error) {
                                   if (alive.expired() || load != rewardedLoad_) return;
                                   if (error || !ad) {
                                       RetryLater(rewardedFailures_, rewardedLoad_,
                                                  &AdmobMonetization::LoadRewarded);
                                       return;
                                   }
                                   rewardedFailures_ = 0;
                                   rewardedAd = ad;
                                   ad->OnAdFullScreenContentClosed = [this, alive] {
                                       if (!alive.expired()) LoadRewarded();
                                   };
                                   ad->OnAdFullScreenContentFailed = [this, alive](const sdk::ads::AdError&) {
                                       if (!alive.expired()) LoadRewarded();
                                   };
                               });
}

bool AdmobMonetization::IsRewardedLoaded() {
    return rewardedAd && rewardedAd->CanShowAd();
}

void AdmobMonetization::ShowRewarded() {
    if (!rewardedAd) return;
    std::weak_ptr<int> alive = alive_;
    // One payout per shown ad, whatever the network reports: the pending action itself stays
    // until the next rewarded request replaces it.
    auto paid = std::make_shared<bool>(false);
    // paid is shared rather than held by value, so copies of this callback see one flag: a second
    // report for the same showing finds it true and pays nothing.
    rewardedAd->Show([this, alive, paid](const sdk::ads::Reward&) {
        if (alive.expired() || *paid) return;
        *paid = true;
        if (listener.rewardEarned) listener.rewardEarned();
    });
}

// --- Banners ----------------------------------------------------------------------------------

bool AdmobMonetization::BannerPositionFor(int index, AdPosition& out) {
    // Ordered row by row: 0 to 2 run along the top from left to right, 3 to 5 along the bottom, so
    // 4 gives Bottom. A longer table needs the bound below raised too.
    static constexpr AdPosition kTable[] = {AdPosition::TopLeft,  AdPosition::Top,
                                            AdPosition::TopRight, AdPosition::BottomLeft,
                                            AdPosition::Bottom,   AdPosition::BottomRight};
    if (index < 0 || index > 5) return false;
    out = kTable[index];
    return true;
}

bool AdmobMonetization::BigBannerPositionFor(int index, AdPosition& out) {
    if (index < 0 || index > 3) return false;
    // No table here: indexes 0 to 3 become the enumerator values 2 to 5 by arithmetic, so
    // renumbering AdPosition would silently move big banners.
    out = static_cast<AdPosition>(index + 2);
    return true;
}

void AdmobMonetization::AssignBannerPosition(int PositionIndex) {
    // BannerPositionIndex records what was asked even when it is outside the table and
    // BannerAdPositions stays as it was.
    BannerPositionIndex = PositionIndex;
    BannerPositionFor(PositionIndex, BannerAdPositions);
    LoadBanner();
}

void AdmobMonetization::LoadBanner() {
    if (bannerAd) return;  // created once; its position is the one in force at creation
    bannerAd = sdk::ads::BannerView::Create(sdk::ads::AdKind::Banner, BannerAdId, {BannerWidth, BannerHeight},
                                            BannerAdPositions);
    std::weak_ptr<int> alive = alive_;
    // Handlers are attached before LoadAd so that the first answer finds them.
    bannerAd->OnBannerAdLoaded = [this, alive] {
        if (alive.expired()) return;
        bannerFailures_ = 0;
        // The listener runs before the flag changes, so code it calls still sees the previous
        // BannerLoaded.
        if (listener.bannerLoaded) listener.bannerLoaded(MyNumber);
        BannerLoaded = true;
    };
    bannerAd->OnBannerAdLoadFailed = [this, alive](const sdk::ads::AdError&) {
        if (alive.expired()) return;
        BannerLoaded = false;
        if (listener.bannerLoadFailed) listener.bannerLoadFailed(MyNumber);
        // The view stays; only its ad is asked for again.
        RetryLater(bannerFailures_, bannerLoad_, &AdmobMonetization::ReloadBanner);
    };
    ++bannerLoad_;
    bannerAd->LoadAd(Request(true));
    // The view starts hidden; the owner decides through ShowBanner when it appears.
    bannerAd->Hide();
}

void AdmobMonetization::ReloadBanner() {
    if (!bannerAd) return;
    // Raising the counter cancels a retry still queued from an earlier failure, so the view does
    // not get a second request from it.
    ++bannerLoad_;
    bannerAd->LoadAd(Request(true));
}

void AdmobMonetization::ShowBanner() {
    if (bannerAd) bannerAd->Show();
}

void AdmobMonetization::HideBanner() {
    if (bannerAd) bannerAd->Hide();
}

void AdmobMonetization::AssignBigBannerPosition(int PositionIndex) {
    BigBannerPositionIndex = PositionIndex;
    // Indexes 4 and 5, valid for the small banner, are out of range here and keep the current
    // position.
    BigBannerPositionFor(PositionIndex, BigBannerAdPositions);
    LoadBigBanner();
}

void AdmobMonetization::LoadBigBanner() {
    // Works as LoadBanner does, with its own view, counters and listener functions, so a failing
    // big banner does not lengthen the small one's waits.
    if (bigbannerAd) return;
    bigbannerAd = sdk::ads::BannerView::Create(sdk::ads::AdKind::BigBanner, BigBannerAdId,
                                               {BigBannerWidth, BigBannerHeight}, BigBannerAdPositions);
    std::weak_ptr<int> alive = alive_;
    bigbannerAd->OnBannerAdLoaded = [this, alive] {
        if (alive.expired()) return;
        bigBannerFailures_ = 0;
        if (listener.bigBannerLoaded) listener.bigBannerLoaded(MyNumber);
        BigBannerLoaded = true;
    };
    bigbannerAd->OnBannerAdLoadFailed = [this, alive](const sdk::ads::AdError&) {
        if (alive.expired()) return;
        BigBannerLoaded = false;
        if (listener.bigBannerLoadFailed) listener.bigBannerLoadFailed(MyNumber);
        RetryLater(bigBannerFailures_, bigBannerLoad_, &AdmobMonetization::ReloadBigBanner);
    };
    ++bigBannerLoad_;
    bigbannerAd->LoadAd(Request(true));
    bigbannerAd->Hide();
}

void AdmobMonetization::ReloadBigBanner() {
    if (!bigbannerAd) return;
    ++bigBannerLoad_;
    bigbannerAd->LoadAd(Request(true));
}

void AdmobMonetization::ShowBigBanner() {
    if (bigbannerAd) bigbannerAd->Show();
}

void AdmobMonetization::HideBigBanner() {
    if (bigbannerAd) bigbannerAd->Hide();
}

// --- App open ---------------------------------------------------------------------------------

void AdmobMonetization::AssignAppOpenOrientation(ScreenOrientation orientation) {
    AppOpenOrientation = orientation;
}

void AdmobMonetization::LoadAppOpen() {
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    const int load = ++appOpenLoad_;
    std::weak_ptr<int> alive = alive_;
    sdk::ads::AppOpenAd::Load(
        AppOpenAdId, Request(false),
        [this, alive, load](std::shared_ptr<sdk::ads::AppOpenAd> ad, std::optional<sdk::ads::AdError> error) {
            if (alive.expired() || load != appOpenLoad_) return;
            if (error || !ad) {
                RetryLater(appOpenFailures_, appOpenLoad_, &AdmobMonetization::LoadAppOpen);
                return;
            }
            appOpenFailures_ = 0;
            appOpenAd = ad;
            ad->OnAdFullScreenContentClosed = [this, alive] {
                if (!alive.expired()) LoadAppOpen();
            };
            ad->OnAdFullScreenContentFailed = [this, alive](const sdk::ads::AdError&) {
                if (!alive.expired()) LoadAppOpen();
            };
            AppOpenLoadTime = now() + kAppOpenLifetime;
        });
}

bool AdmobMonetization::IsAppOpenLoaded() {
    // The ad counts as loaded strictly before AppOpenLoadTime: one that arrived at 10:00 stores
    // 14:00 and is refused from then on. An expired ad stays held until the next load replaces it.
    return appOpenAd && appOpenAd->CanShowAd() && now() < AppOpenLoadTime;
}

void AdmobMonetization::ShowAppOpen() {
    // Expiry is not tested here, so the caller has to ask IsAppOpenLoaded just before.
    if (appOpenAd) appOpenAd->Show();
}
