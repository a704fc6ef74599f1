/*
 * Drives the ad adapter against a local test network and checks what it asks for, when it asks
 * again and what it reports. The fixture starts the network and points the adapter's listener at
 * its own vectors and counter; tests then request ads, step frames of 0.1 s and read the per-kind
 * counters through Stats(). Retries and countdowns advance with those frames, so waits are written
 * as frame counts: 19 frames stop just short of a 2 s retry. OverrideFill switches the network
 * between finding ads and finding none, so its place relative to a request matters. The last test
 * checks a second adapter without an engine.
 */
#include "AdsFixture.h"
#include "game/monetization/handling/AdmobMonetization.h"
#include "game/monetization/handling/OstraMonetization.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"

namespace {

using sdk::ads::AdPosition;
using sdk::ads::MobileAds;

// The adapter on its own, on a network that has been started.
class AdmobMonetizationTest : public AdsFixture {
  protected:
    // The base SetUp comes first because it creates the engine that Frames() steps, and the
    // network needs those frames to finish starting. The adapter is built only after initialized()
    // holds, so no test measures start-up delays.
    void SetUp() override {
        AdsFixture::SetUp();
        MobileAds::Initialize({});
        Frames(6);
        ASSERT_TRUE(MobileAds::initialized());
        ad = std::make_unique<AdmobMonetization>("int", "rew", "ban", "bigban", 320, 50, 300, 250, 0);
        ad->listener.bannerLoaded = [this](int i) { bannerEvents.push_back(i); };
        // Failures share the vector with successes, shifted by 100, so one comparison checks both
        // outcome and order: {100, 0} means banner 0 failed and later loaded.
        ad->listener.bannerLoadFailed = [this](int i) { bannerEvents.push_back(100 + i); };
        ad->listener.rewardEarned = [this] {
            ++rewards;
            rewardThreads.push_back(std::this_thread::get_id());
        };
    }
    // TearDown resets the engine before the fixture's members are destroyed, so an adapter still
    // held here outlives the engine.
    std::unique_ptr<AdmobMonetization> ad;
    std::vector<int> bannerEvents;
    int rewards = 0;
    // The thread is recorded inside the callback and compared later by the test, because the
    // callback is the only place that can tell where it runs.
    std::vector<std::thread::id> rewardThreads;
};

// The two banner sizes read the same index through different tables: index 1 is Top for the small
// banner but TopRight for the big one. Indexes outside the table, such as 9 and -1, end at Bottom
// for both.
TEST_F(AdmobMonetizationTest, BannerPositionIndexesMapToTheNetworksCodes) {
    struct Case {
        int index;
        AdPosition banner;
        AdPosition big;
    };
    const Case cases[] = {
        {0, AdPosition::TopLeft, AdPosition::TopLeft},
        {1, AdPosition::Top, AdPosition::TopRight},
        {2, AdPosition::TopRight, AdPosition::BottomLeft},
        {3, AdPosition::BottomLeft, AdPosition::BottomRight},
        {4, AdPosition::Bottom, AdPosition::Bottom},
        {5, AdPosition::BottomRight, AdPosition::Bottom},
        {9, AdPosition::Bottom, AdPosition::Bottom},
        {-1, AdPosition::Bottom, AdPosition::Bottom},
    };
    for (const Case& c : cases) {
        // Each case needs a new adapter, since a view keeps the position it was created with and a
        // second assignment would not move it.
        AdmobMonetization a("int", "rew", "ban", "bigban", 320, 50, 300, 250, 0);
        a.AssignBannerPosition(c.index);
        a.AssignBigBannerPosition(c.index);
        // The index is stored as given, even when it is off the table; only the view's position
        // falls back.
        EXPECT_EQ(a.BannerPositionIndex, c.index);
        ASSERT_TRUE(a.bannerAd) << "an index off the table still creates the view";
        EXPECT_EQ(a.bannerAd->position(), c.banner) << c.index;
        ASSERT_TRUE(a.bigbannerAd);
        EXPECT_EQ(a.bigbannerAd->position(), c.big) << c.index;
        EXPECT_EQ(a.bannerAd->size().width, 320);
        EXPECT_EQ(a.bigbannerAd->size().height, 250);
    }
    // The network's own numbering: top 0, bottom 1, top left 2 ... centre 6.
    EXPECT_EQ(static_cast<int>(AdPosition::TopLeft), 2);
    EXPECT_EQ(static_cast<int>(AdPosition::Bottom), 1);
    EXPECT_EQ(static_cast<int>(AdPosition::BottomRight), 5);
}

// The first AssignBannerPosition both creates the view and sends its load. Repeated calls must
// reuse that view, or each round of the caller's routine would add another banner and another
// request.
TEST_F(AdmobMonetizationTest, TheBannerViewIsCreatedOnceLoadedAndHidden) {
    ad->AssignBannerPosition(1);
    auto view = ad->bannerAd;
    ad->AssignBannerPosition(3);  // the routine repeats this every 20 s
    ad->LoadBanner();
    EXPECT_EQ(ad->bannerAd, view);
    EXPECT_EQ(view->position(), AdPosition::Top) << "the position in force is the one before the first load";
    // Three calls could each have sent a request; a count of 1 shows that the second assignment
    // and LoadBanner were both absorbed while the first load was pending.
    EXPECT_EQ(view->loadRequests(), 1);
    Frames(20);
    EXPECT_TRUE(view->loaded());
    EXPECT_TRUE(ad->BannerLoaded);
    EXPECT_FALSE(view->visible()) << "loaded and hidden until ShowBanner";
    EXPECT_EQ(bannerEvents, std::vector<int>{0});
    ad->ShowBanner();
    EXPECT_TRUE(view->visible());
    ad->HideBanner();
    EXPECT_FALSE(view->visible());
}

TEST_F(AdmobMonetizationTest, AFailedBannerLoadIsReportedRecordedAndRetried) {
    MobileAds::OverrideFill(false);
    ad->AssignBannerPosition(4);
    // FramesUntil tests its condition before each step, so it returns right after the frame that
    // brought the failure. The frame counts below are therefore measured from that answer.
    ASSERT_TRUE(FramesUntil([&] { return !bannerEvents.empty(); }));
    EXPECT_FALSE(ad->BannerLoaded);
    EXPECT_EQ(bannerEvents, std::vector<int>{100});
    Frames(19);  // the retry is due 2 s after the failed answer
    EXPECT_EQ(ad->bannerAd->loadRequests(), 1);
    // The network comes back: the same view loads at the next retry.
    MobileAds::OverrideFill(true);
    // 19 frames have passed, so the retry is due within the next few; 30 frames (3 s) cover it and
    // the load's answer.
    Frames(30);
    EXPECT_EQ(ad->bannerAd->loadRequests(), 2);
    EXPECT_TRUE(ad->BannerLoaded);
    EXPECT_EQ(bannerEvents, (std::vector<int>{100, 0}));
}

// The keywords are read without stepping a frame, so they are recorded when the request is made,
// not when it is answered. The app-open adapter uses the constructor that takes a single id.
TEST_F(AdmobMonetizationTest, RequestsCarryTheOneKeywordExceptAppOpen) {
    ad->LoadInterstitial();
    ad->LoadRewarded();
    ad->AssignBannerPosition(4);
    AdmobMonetization open("open");
    open.LoadAppOpen();
    const std::vector<std::string> keyword{"ostra-admob"};
    EXPECT_EQ(Stats(Kind::Interstitial).lastKeywords, keyword);
    EXPECT_EQ(Stats(Kind::Rewarded).lastKeywords, keyword);
    EXPECT_EQ(Stats(Kind::Banner).lastKeywords, keyword);
    EXPECT_TRUE(Stats(Kind::AppOpen).lastKeywords.empty());
}

// Follows one ad through its life: load, show, close, reload. The request counter must stay at 1
// while the ad is on screen and reach 2 only after the close.
TEST_F(AdmobMonetizationTest, AShownInterstitialIsReloadedOnceAfterItCloses) {
    ad->LoadInterstitial();
    EXPECT_FALSE(ad->IsInterstitialLoaded()) << "still loading";
    Frames(20);
    ASSERT_TRUE(ad->IsInterstitialLoaded());
    ad->ShowInterstitial();
    EXPECT_FALSE(ad->IsInterstitialLoaded()) << "an ad shows once";
    Frames(5);
    EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, 1);
    CloseCard();
    Frames(20);
    EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, 2);
    EXPECT_TRUE(ad->IsInterstitialLoaded());
}

// Real seconds (the frames' 0.1 s) at which each new load request of every format went out.
std::vector<double> RequestTimes(const std::vector<int>& counts, float dt) {
    // The counts are running totals sampled once per frame, so each unit of increase is one event
    // at that frame's time. With dt 0.1, {1, 1, 2} gives a single entry at 0.2 s.
    std::vector<double> times;
    // Starting at 1 leaves out whatever was already in the first sample. The initial request is
    // thus not listed, and entry i of the requests is the retry that answers entry i of the
    // failures.
    for (size_t f = 1; f < counts.size(); ++f)
        for (int k = counts[f - 1]; k < counts[f]; ++k) times.push_back(static_cast<double>(f) * dt);
    return times;
}

TEST_F(AdmobMonetizationTest, AFailedLoadIsRetriedAfterACappedBackOff) {
    // Every format on a network that finds no ad: each failed answer brings the next request
    // 2, 4, 8, 16, 32 s later, then every 60 s.
    MobileAds::OverrideFill(false);
    AdmobMonetization open("open");
    ad->LoadInterstitial();
    ad->LoadRewarded();
    open.LoadAppOpen();
    ad->AssignBannerPosition(4);
    const Kind kinds[] = {Kind::Interstitial, Kind::Rewarded, Kind::AppOpen, Kind::Banner};
    std::vector<std::vector<int>> requests(4), failures(4);
    for (int k = 0; k < 4; ++k) {
        // Sampled after the first loads went out and before any frame, so the first request is
        // already counted here and no failure is expected yet.
        requests[k].push_back(Stats(kinds[k]).loadRequests);
        failures[k].push_back(Stats(kinds[k]).loadFailed);
    }
    // The seven waits checked below add up to 2+4+8+16+32+60+60 = 182 s, which leaves 18 s of the
    // run for the answers' own delays.
    for (int f = 0; f < 2000; ++f) {  // 200 s
        Frames(1);
        for (int k = 0; k < 4; ++k) {
            requests[k].push_back(Stats(kinds[k]).loadRequests);
            failures[k].push_back(Stats(kinds[k]).loadFailed);
        }
    }
    const std::vector<double> waits = {2, 4, 8, 16, 32, 60, 60};
    for (int k = 0; k < 4; ++k) {
        const std::vector<double> asked = RequestTimes(requests[k], 0.1f);
        const std::vector<double> failed = RequestTimes(failures[k], 0.1f);
        ASSERT_GE(asked.size(), waits.size()) << sdk::ads::KindName(kinds[k]);
        ASSERT_GE(failed.size(), waits.size()) << sdk::ads::KindName(kinds[k]);
        // Events are only seen at whole frames, so a wait may look one frame (0.1 s) off; the
        // tolerance of 0.15 s allows that but not two frames.
        for (size_t i = 0; i < waits.size(); ++i)
            EXPECT_NEAR(asked[i] - failed[i], waits[i], 0.15)
                << sdk::ads::KindName(kinds[k]) << " retry " << i + 1;
    }
    EXPECT_FALSE(ad->IsInterstitialLoaded());
    EXPECT_FALSE(ad->IsRewardedLoaded());
    EXPECT_FALSE(open.IsAppOpenLoaded());

    // The network is back: the next retry of each format loads, and nothing is asked after that.
    MobileAds::OverrideFill(true);
    // 61 s is just over the 60 s cap, so the next retry of every format falls inside it wherever
    // in its wait it stood.
    Frames(610);
    EXPECT_TRUE(ad->IsInterstitialLoaded());
    EXPECT_TRUE(ad->IsRewardedLoaded());
    EXPECT_TRUE(open.IsAppOpenLoaded());
    EXPECT_TRUE(ad->BannerLoaded);
    const int asked = Stats(Kind::Interstitial).loadRequests;
    // 70 s is longer than the longest wait, so a retry left over from the failures would show up
    // as an extra request.
    Frames(700);
    EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, asked) << "a held ad asks for nothing more";
}

TEST_F(AdmobMonetizationTest, AfterALoadSucceedsTheBackOffStartsAgainFromTwoSeconds) {
    MobileAds::OverrideFill(false);
    ad->LoadInterstitial();
    ASSERT_TRUE(FramesUntil([] { return Stats(Kind::Interstitial).loadFailed == 3; }));  // waits 2, 4 then 8
    MobileAds::OverrideFill(true);
    // The third failure leaves an 8 s wait pending; 200 frames (20 s) cover it and the load.
    ASSERT_TRUE(FramesUntil([&] { return ad->IsInterstitialLoaded(); }, 200));
    ad->ShowInterstitial();
    // Fill goes off after the ad is on screen and before it closes, because the close itself sends
    // the request that has to fail.
    MobileAds::OverrideFill(false);
    Frames(1);
    CloseCard();  // the close asks for the next one, which finds none
    ASSERT_TRUE(FramesUntil([] { return Stats(Kind::Interstitial).loadFailed == 4; }));
    const int asked = Stats(Kind::Interstitial).loadRequests;
    // Had the count of failures carried on, this fourth one would wait 16 s. 19 frames (1.9 s)
    // must bring nothing, and two more cross the 2 s mark.
    Frames(19);
    EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, asked);
    Frames(2);
    EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, asked + 1) << "2 s after the failure, not 16";
}

TEST_F(AdmobMonetizationTest, ALoadAskedForMeanwhileReplacesThePendingRetry) {
    MobileAds::OverrideFill(false);
    ad->LoadInterstitial();
    ASSERT_TRUE(FramesUntil([] { return Stats(Kind::Interstitial).loadFailed == 1; }));  // retry in 2 s
    MobileAds::OverrideFill(true);
    ad->LoadInterstitial();  // the manager asks again before that
    // 6 s runs well past the 2 s at which the old retry was due. The failed load and the manual
    // one make 2 requests; a retry that survived would make 3.
    Frames(60);
    EXPECT_TRUE(ad->IsInterstitialLoaded());
    EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, 2) << "the stale retry asks for nothing";
}

TEST_F(AdmobMonetizationTest, AFailedShowReloads) {
    ad->LoadInterstitial();
    Frames(20);
    ASSERT_TRUE(ad->IsInterstitialLoaded());
    // Show is called on the ad object itself, going round ShowInterstitial, to get a refusal from
    // the network while the first show's card is still up.
    ad->interstitialAd->Show();  // the network refuses a second show of the same ad
    ad->interstitialAd->Show();
    Frames(2);
    EXPECT_EQ(Stats(Kind::Interstitial).showFailed, 1);
    EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, 2) << "the failed show asked for a new ad";
    // The card belongs to the ad that the failed show already replaced. If its close still reached
    // the adapter, it would send a third request.
    CloseCard();
    Frames(20);
    EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, 2) << "the old ad is gone; its close changes nothing";
}

// Covers both endings in one run: the early close pays nothing yet still reloads, and the ad
// loaded that way is then watched through for exactly one reward.
TEST_F(AdmobMonetizationTest, ARewardIsPaidOnlyWhenWatchedToTheEnd) {
    ad->LoadRewarded();
    Frames(20);
    ASSERT_TRUE(ad->IsRewardedLoaded());
    ad->ShowRewarded();
    Frames(20);  // 2 s of a 5 s countdown
    CloseCard();
    Frames(30);
    EXPECT_EQ(rewards, 0) << "closed early";
    ASSERT_TRUE(ad->IsRewardedLoaded()) << "reloaded after the close";
    ad->ShowRewarded();
    WatchAndClose();
    Frames(2);
    EXPECT_EQ(rewards, 1);
    ASSERT_EQ(rewardThreads.size(), 1u);
    EXPECT_EQ(rewardThreads[0], std::this_thread::get_id());
}

// WatchAndClose gives up after 200 frames, or 20 s. At this time scale that is only 0.0002 s of
// game time, so a countdown on scaled time would never finish and the wait would fail.
TEST_F(AdmobMonetizationTest, TheCountdownRunsOnRealTimeUnderAFrozenGame) {
    ad->LoadRewarded();
    Frames(20);
    engine->clock().SetTimeScale(0.00001f);  // a level-end panel is open
    ad->ShowRewarded();
    WatchAndClose();
    Frames(2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdmobMonetizationTest, AnAppOpenAdExpiresFourHoursAfterItLoaded) {
    AdmobMonetization open("open");
    auto t0 = AdmobMonetization::Clock::now();
    auto clock = t0;
    // The adapter reads the time through this replaceable function, and capturing by reference
    // lets the test jump hours by assigning to clock. It is set before the load so the expiry is
    // computed from it.
    open.now = [&clock] { return clock; };
    open.LoadAppOpen();
    Frames(20);
    // Despite its name, the field holds the moment of expiry: load time plus four hours. The
    // checks below stand one second on either side of it.
    EXPECT_EQ(open.AppOpenLoadTime, t0 + std::chrono::hours(4));
    clock = t0 + std::chrono::hours(4) - std::chrono::seconds(1);
    EXPECT_TRUE(open.IsAppOpenLoaded());
    clock = t0 + std::chrono::hours(4) + std::chrono::seconds(1);
    EXPECT_FALSE(open.IsAppOpenLoaded());
    Frames(20);
    EXPECT_EQ(Stats(Kind::AppOpen).loadRequests, 1) << "an expired ad is not reloaded by itself";
}

TEST_F(AdmobMonetizationTest, AnswersForAGoneAdapterAreDropped) {
    ad->LoadInterstitial();
    ad->AssignBannerPosition(4);
    // No frame has run since the two requests, so both answers are still to come when the adapter
    // goes. The listener writes to the fixture, which lives on, so a late report would appear in
    // bannerEvents.
    ad.reset();
    Frames(20);  // no crash, nothing reported
    EXPECT_TRUE(bannerEvents.empty());
}

// Every answer of the network, whatever its kind, runs on the main thread, never on the worker.
TEST_F(AdmobMonetizationTest, EveryAnswerArrivesOnTheMainThread) {
    std::vector<std::string> offThread;
    int answers = 0;
    // Each callback of interest reports here. Counting matters as much as the thread check: a
    // callback that never came would otherwise pass unnoticed.
    auto check = [&](const char* what) {
        ++answers;
        if (!sdk::MainThreadQueue::Get().IsMainThread() || sdk::MainThreadQueue::Get().IsWorkerThread())
            offThread.push_back(what);
    };
    // Held outside the callback so that the ads can be shown later in the test.
    std::shared_ptr<sdk::ads::InterstitialAd> inter;
    sdk::ads::InterstitialAd::Load("int", {}, [&](auto ad, auto) {
        check("interstitial load");
        inter = ad;
        ad->OnAdFullScreenContentClosed = [&] { check("closed"); };
        ad->OnAdFullScreenContentOpened = [&] { check("opened"); };
    });
    std::shared_ptr<sdk::ads::RewardedAd> rew;
    sdk::ads::RewardedAd::Load("rew", {}, [&](auto ad, auto) {
        check("rewarded load");
        rew = ad;
        ad->OnAdFullScreenContentFailed = [&](const sdk::ads::AdError&) { check("failed to show"); };
    });
    sdk::ads::AppOpenAd::Load("open", {}, [&](auto, auto) { check("app-open load"); });
    auto banner = sdk::ads::BannerView::Create(Kind::Banner, "ban", {}, AdPosition::Bottom);
    banner->OnBannerAdLoaded = [&] { check("banner loaded"); };
    banner->LoadAd({});
    // The loads above were requested with fill on and still succeed after this switch, so only the
    // banner requested below fails.
    MobileAds::OverrideFill(false);
    auto failing = sdk::ads::BannerView::Create(Kind::Banner, "ban2", {}, AdPosition::Top);
    failing->OnBannerAdLoadFailed = [&](const sdk::ads::AdError&) { check("banner load failed"); };
    failing->LoadAd({});
    MobileAds::SubscribeAppState([&](sdk::ads::AppState) { check("app state"); });
    // The notice is sent from a thread that is not the main one, so this answer passes the check
    // only if it is handed over to the main thread.
    std::thread([] { MobileAds::NotifyAppState(sdk::ads::AppState::Background); }).join();
    Frames(20);
    ASSERT_TRUE(inter && rew);
    inter->Show();
    rew->Show([&](const sdk::ads::Reward&) { check("earned"); });  // a card is up: fails, earns nothing
    Frames(1);
    CloseCard();
    Frames(2);
    // Emptied so that the check below proves the second load. That load does not call check(),
    // which keeps it out of the total of 10.
    rew = nullptr;
    MobileAds::OverrideFill(true);
    sdk::ads::RewardedAd::Load("rew", {}, [&](auto ad, auto) { rew = ad; });
    Frames(20);
    ASSERT_TRUE(rew);
    rew->Show([&](const sdk::ads::Reward&) { check("earned"); });
    WatchAndClose();
    EXPECT_EQ(answers, 10);  // 3 loads, 2 banner answers, app state, opened, failed, closed, earned
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(offThread.empty()) << offThread.front();
}

// Readiness is driven by hand through the loaded callback, which matches the id against the two
// placements. An unknown id changes nothing, and each known id sets only its own flag.
TEST(OstraMonetizationTest, RecordsReadinessOfItsPlacementsOnly) {
    OstraMonetization o("network", "int-p", "rew-p", true);
    EXPECT_EQ(o.InterstitialPlacementId, "int-p");
    EXPECT_EQ(o.RewardedPlacementId, "rew-p");
    o.OnOstraAdsAdLoaded("other");
    EXPECT_FALSE(o.IsInterstitialLoaded());
    EXPECT_FALSE(o.IsRewardedLoaded());
    o.OnOstraAdsAdLoaded("rew-p");
    EXPECT_TRUE(o.IsRewardedLoaded());
    EXPECT_FALSE(o.IsInterstitialLoaded());
    o.OnOstraAdsAdLoaded("int-p");
    EXPECT_TRUE(o.IsInterstitialLoaded());
    EXPECT_FALSE(o.IsAppOpenLoaded());
}

}  // namespace
