/*
 * Runs a real Manager inside the AdsFixture, steps the engine frame by frame and reads the
 * per-format counters to see which ads were loaded, shown or withheld. A frame is a tenth of a
 * second here, so frame counts double as durations: Frames(200) is 20 s. Tests steer the manager
 * through state shared with the fixture, namely data.RemoveAds, timeSpent and rewardedFunc, and
 * through the mobile ads state and service settings. Most wait for sdkReady first, because loading
 * starts only then. The table tests call SetUp and TearDown themselves to give each row its own
 * run.
 */
#include "AdsFixture.h"
#include "game/monetization/handling/MonetizationManager.h"
#include "game/monetization_data/AdsData.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"

namespace {

using sdk::ads::AppState;
using sdk::ads::MobileAds;

class MonetizationManagerTest : public AdsFixture {
  protected:
    // Started and preloaded: every format held, the banner view loaded (and hidden).
    Manager* Ready(bool removeAds = false) {
        // RemoveAds is set before the manager exists, so it already holds while the manager
        // starts. The 20 frames after sdkReady, 2 s, give the requested ads time to arrive.
        data.RemoveAds = removeAds;
        Manager* m = CreateManager();
        EXPECT_TRUE(FramesUntil([m] { return m->sdkReady(); }));
        Frames(20);
        return m;
    }
    // Sends a full round trip, because the app-open ad is tied to a return to the game, then steps
    // one frame so the manager can react.
    void Foreground() {
        MobileAds::NotifyAppState(AppState::Background);
        MobileAds::NotifyAppState(AppState::Foreground);
        Frames(1);
    }
};

// testAds wins over the platform: all three platforms then get the same ids, and the banner and
// big banner share one. Without testAds, Android has its own set and any other platform, including
// Other, falls back to the iOS set.
TEST_F(MonetizationManagerTest, UnitIdsFollowTestAdsAndThePlatform) {
    using P = sdk::DevicePlatform;
    struct Case {
        bool testAds;
        P platform;
        Manager::Units units;
    };
    const Manager::Units test{
        "ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/5224354917",
        "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/6300978111",
        "ca-app-pub-3940256099942544/3419835294"};
    const Manager::Units android{"a-int", "a-rew", "a-ban", "a-bigban", "a-open"};
    const Manager::Units ios{"i-int", "i-rew", "i-ban", "i-bigban", "i-open"};
    const Case cases[] = {{true, P::Android, test},     {true, P::IOS, test}, {true, P::Other, test},
                          {false, P::Android, android}, {false, P::IOS, ios}, {false, P::Other, ios}};
    for (const Case& c : cases) {
        SetUp();  // a fresh run per case
        // The platform must be in place before CreateManager, since the ids copied into Admob and
        // AppOpen are checked as well as the result of ChooseUnits.
        sdk::ServiceSettings::Current().platform = c.platform;
        Manager* m = CreateManager(false, c.testAds);
        const Manager::Units u = m->ChooseUnits();
        EXPECT_EQ(u.interstitial, c.units.interstitial);
        EXPECT_EQ(u.rewarded, c.units.rewarded);
        EXPECT_EQ(u.banner, c.units.banner);
        EXPECT_EQ(u.bigBanner, c.units.bigBanner);
        EXPECT_EQ(u.appOpen, c.units.appOpen);
        EXPECT_EQ(m->Admob->InterstitialAdID, c.units.interstitial);
        EXPECT_EQ(m->Admob->BigBannerAdId, c.units.bigBanner);
        EXPECT_EQ(m->AppOpen->AppOpenAdId, c.units.appOpen);
        EXPECT_EQ(m->Admob->BannerWidth, 320);
        EXPECT_EQ(m->Admob->BigBannerHeight, 250);
        EXPECT_EQ(m->Admob->MyNumber, 0);
        TearDown();
    }
    // The last row ended with TearDown, so this leaves a live fixture for the TearDown that the
    // framework runs after the test body.
    SetUp();
}

TEST_F(MonetizationManagerTest, TheSdkReadyStepPreloadsEveryFormatOnce) {
    Manager* m = CreateManager();
    EXPECT_FALSE(m->sdkReady());
    EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, 0) << "nothing before the network is ready";
    ASSERT_TRUE(FramesUntil([m] { return m->sdkReady(); }));
    Frames(20);
    EXPECT_EQ(m, Manager::instance.get());
    EXPECT_TRUE(m->Admob->IsInterstitialLoaded());
    EXPECT_TRUE(m->Admob->IsRewardedLoaded());
    EXPECT_TRUE(m->Admob->BannerLoaded);
    EXPECT_TRUE(m->AppOpen->IsAppOpenLoaded());
    EXPECT_FALSE(m->Admob->bigbannerAd) << "big banners are never loaded";
    // Exactly one request per format shows that becoming ready triggers a single preload, with no
    // repeat during the 2 s that follow.
    EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, 1);
    EXPECT_EQ(Stats(Kind::Rewarded).loadRequests, 1);
    EXPECT_EQ(Stats(Kind::Banner).loadRequests, 1);
    EXPECT_EQ(Stats(Kind::AppOpen).loadRequests, 1);
    EXPECT_EQ(m->AppOpen->AppOpenOrientation, m->AppOpenOrientation);
}

TEST_F(MonetizationManagerTest, ASecondManagerRemovesItselfWithoutStartingAnything) {
    Manager* first = Ready();
    const int loads = Stats(Kind::Interstitial).loadRequests;
    engine::GameObject* g2 = engine->CreateGameObject("Another");
    auto* second = g2->AddComponent<Manager>();
    // Admob is still unset straight after AddComponent, so the duplicate never builds its ad
    // objects, not even for the frames before it goes away.
    EXPECT_FALSE(second->Admob);
    // A Ref turns false once its object is destroyed, which makes it usable after the frames
    // below; g2 and second are raw pointers and must not be used by then.
    engine::Ref<engine::GameObject> secondObject(g2);
    Frames(30);
    EXPECT_FALSE(secondObject) << "it destroyed its object";
    EXPECT_EQ(Manager::instance.get(), first);
    EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, loads);
}

TEST_F(MonetizationManagerTest, TheBannerRoutineRepeatsEveryTwentySecondsAndStopsForRemoveAds) {
    Manager* m = Ready();  // about 2.5 s in
    EXPECT_EQ(m->bannerRoutinesStarted(), 1);
    Frames(200);  // 20 s more
    EXPECT_EQ(m->bannerRoutinesStarted(), 2);
    Frames(200);
    EXPECT_EQ(m->bannerRoutinesStarted(), 3);
    EXPECT_EQ(Stats(Kind::Banner).loadRequests, 1) << "later rounds change nothing";
    // The flag is noticed at the next round, not at once. In 600 frames, 60 s, about three more
    // rounds would fit, yet the count only goes from 3 to 4.
    data.RemoveAds = true;
    Frames(600);
    EXPECT_EQ(m->bannerRoutinesStarted(), 4) << "the round that finds RemoveAds on is the last";
}

TEST_F(MonetizationManagerTest, ABannerWishBeforeTheNetworkIsReadyIsForgotten) {
    Manager* m = CreateManager();
    // The wish is dropped rather than queued: CanShowBanner stays false, so the banner that loads
    // later remains hidden until ShowBanner(true) is called again.
    m->ShowBanner(true);  // the main menu came up first
    EXPECT_FALSE(m->AD->CanShowBanner);
    ASSERT_TRUE(FramesUntil([m] { return m->Admob->BannerLoaded; }));
    Frames(5);
    EXPECT_FALSE(m->Admob->bannerAd->visible()) << "not shown until the next ShowBanner(true)";
    m->ShowBanner(true);
    EXPECT_TRUE(m->AD->CanShowBanner);
    EXPECT_TRUE(m->Admob->bannerAd->visible());
    EXPECT_EQ(Stats(Kind::Banner).shown, 1);
    m->ShowBanner(false);
    EXPECT_FALSE(m->AD->CanShowBanner);
    EXPECT_FALSE(m->Admob->bannerAd->visible());
}

TEST_F(MonetizationManagerTest, AShownBannerWhileStillLoadingAppearsWhenItArrives) {
    sdk::ServiceSettings::Current().ads = sdk::AdsMode::Slow;
    Manager* m = CreateManager();
    ASSERT_TRUE(FramesUntil([m] { return m->sdkReady(); }));
    // In contrast to a wish made before sdkReady, one made after it is remembered while the load
    // is pending. The banner view already exists at this point, so it can be asked for visible()
    // before BannerLoaded is true.
    m->ShowBanner(true);
    EXPECT_FALSE(m->Admob->bannerAd->visible());
    ASSERT_TRUE(FramesUntil([m] { return m->Admob->BannerLoaded; }, 300));
    EXPECT_TRUE(m->Admob->bannerAd->visible());
}

// What RemoveAds blocks: banner, interstitial and app-open; never rewarded; hiding always works.
TEST_F(MonetizationManagerTest, RemoveAdsTable) {
    // With the flag on from the start the blocked formats are not even requested. Switched on
    // later, their ads are already loaded and must be held back at show time.
    for (bool removeAtStart : {true, false}) {
        SetUp();
        SCOPED_TRACE(removeAtStart ? "RemoveAds at start" : "RemoveAds switched on during the run");
        Manager* m = Ready(removeAtStart);
        if (removeAtStart) {
            EXPECT_EQ(Stats(Kind::Interstitial).loadRequests, 0);
            EXPECT_EQ(Stats(Kind::Banner).loadRequests, 0);
            EXPECT_EQ(Stats(Kind::AppOpen).loadRequests, 0);
            EXPECT_EQ(m->bannerRoutinesStarted(), 1);
        } else {
            m->ShowBanner(true);
            ASSERT_TRUE(m->Admob->bannerAd->visible());
            data.RemoveAds = true;  // the shop's purchase, then the game manager's HideBanner
            m->ShowBanner(false);
            EXPECT_FALSE(m->Admob->bannerAd->visible());
        }
        EXPECT_EQ(Stats(Kind::Rewarded).loadRequests, 1) << "rewarded ads are still loaded";
        m->ShowBanner(true);
        EXPECT_FALSE(m->AD->CanShowBanner);
        m->ShowInterstitial(true);
        EXPECT_EQ(Stats(Kind::Interstitial).shown, 0);
        // 100 s spent and 6 s more on the clock meet the time conditions for an app-open ad, so
        // they cannot be the reason why none appears.
        timeSpent = 100;
        Frames(60);
        Foreground();
        EXPECT_EQ(Stats(Kind::AppOpen).shown, 0);
        EXPECT_TRUE(m->SwitchRewarded(1)) << "rewarded ads keep working";
        EXPECT_EQ(Stats(Kind::Rewarded).shown, 1);
        CloseCard();
        TearDown();
    }
    SetUp();
}

TEST_F(MonetizationManagerTest, InterstitialsShowEveryTimeOneIsReadyWithoutPacing) {
    Manager* m = Ready();
    // An interstitial is loaded by now, so both this call and ShowInterstitial(false) are refused
    // because of their argument, not for want of an ad.
    EXPECT_FALSE(m->SwitchInterstitial(2));
    EXPECT_EQ(Stats(Kind::Interstitial).shown, 0);
    m->ShowInterstitial(false);
    EXPECT_EQ(Stats(Kind::Interstitial).shown, 0);
    m->ShowInterstitial(true);
    EXPECT_EQ(Stats(Kind::Interstitial).shown, 1);
    CloseCard();
    // A shown interstitial is used up, and its replacement needs some frames to load. The call in
    // between is simply lost: the count stays at 1 and goes to 2 only with the new call after 20
    // frames.
    m->ShowInterstitial(true);  // right after the close: the reload has not come back yet
    EXPECT_EQ(Stats(Kind::Interstitial).shown, 1);
    Frames(20);
    m->ShowInterstitial(true);
    EXPECT_EQ(Stats(Kind::Interstitial).shown, 2);
    CloseCard();
}

TEST_F(MonetizationManagerTest, RewardedPaysThePendingActionOnlyForAWatchedAd) {
    Manager* m = Ready();
    int coins = 0, keys = 0;
    // The two counters tell the actions apart: after replacement the second watched ad must raise
    // keys to 1 and leave coins at 10. Three ads are shown but only two earn, as the first is
    // closed early.
    rewardedFunc = [&] { coins += 10; };
    m->ShowRewarded();
    Frames(10);
    CloseCard();  // closed early
    Frames(20);
    EXPECT_EQ(coins, 0);
    m->ShowRewarded();
    WatchAndClose();
    EXPECT_EQ(coins, 10);
    EXPECT_TRUE(rewardedFunc) << "the action stays until the next request replaces it";
    rewardedFunc = [&] { ++keys; };
    Frames(20);
    m->ShowRewarded();
    WatchAndClose();
    EXPECT_EQ(coins, 10);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(Stats(Kind::Rewarded).earned, 2);
}

TEST_F(MonetizationManagerTest, ARewardedRequestWithNothingReadyGetsNoAnswer) {
    sdk::ServiceSettings::Current().ads = sdk::AdsMode::None;
    Manager* m = CreateManager();
    int paid = 0;
    rewardedFunc = [&] { ++paid; };
    Frames(100);
    EXPECT_FALSE(m->sdkReady());
    // The refusal is the only reply. The pending action is not run, neither now nor in the 100
    // frames that follow, so callers cannot wait for it.
    EXPECT_FALSE(m->SwitchRewarded(1));
    Frames(100);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(Overlay() && sdk::ads::TestAdOverlay::CardShowing());
}

// The app-open ad shows on a return to the game only when all four hold.
TEST_F(MonetizationManagerTest, AppOpenConditionsTable) {
    struct Case {
        bool removeAds;
        double gameTime;  // seconds since start at the return
        float timeSpent;
        bool loaded;
        bool shown;
    };
    // The first two rows meet all conditions, and each later row breaks just one: RemoveAds, game
    // time, time spent or a loaded ad. The spent-time limit is inclusive, as 20 shows and 19.5
    // does not.
    const Case cases[] = {
        {false, 6, 20, true, true},  {false, 6, 25, true, true},     {true, 6, 20, true, false},
        {false, 3, 20, true, false}, {false, 6, 19.5f, true, false}, {false, 6, 20, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Manager* m = CreateManager();
        // Fill is turned off before the network is ready, because the app-open ad is requested at
        // that moment and would otherwise be loaded.
        if (!c.loaded) MobileAds::OverrideFill(false);
        ASSERT_TRUE(FramesUntil([m] { return m->sdkReady(); }));
        // Steps the frames still missing to reach gameTime. If the clock reads 1.2 s and the row
        // wants 6, that is 60 - 12 = 48 frames; adding 0.5 rounds the clock to the nearest frame.
        Frames(static_cast<int>(c.gameTime * 10) - static_cast<int>(engine->clock().time() * 10 + 0.5));
        data.RemoveAds = c.removeAds;
        timeSpent = c.timeSpent;
        MobileAds::NotifyAppState(AppState::Foreground);
        engine->Step(0.0f);  // deliver without moving the clocks
        EXPECT_EQ(Stats(Kind::AppOpen).shown, c.shown ? 1 : 0)
            << c.removeAds << " " << c.gameTime << " " << c.timeSpent << " " << c.loaded;
        // Showing the ad resets timeSpent to zero, while a refusal leaves it as it was, so a
        // skipped return does not restart the wait.
        EXPECT_FLOAT_EQ(timeSpent, c.shown ? 0.0f : c.timeSpent);
        TearDown();
    }
    SetUp();
}

TEST_F(MonetizationManagerTest, AppOpenShowsOnceThenWaitsTwentySecondsOfGameTime) {
    Manager* m = Ready();
    Frames(30);  // well past 5 s of game time
    timeSpent = 20;
    Foreground();
    EXPECT_EQ(Stats(Kind::AppOpen).shown, 1);
    EXPECT_LT(timeSpent, 0.2f) << "reset when shown";
    CloseCard();
    // About 3 s have built up since the reset, so this return is refused although the ad is back.
    // The 180 frames below add 18 s, which takes the total past 20.
    Frames(30);  // reloaded, but only 3 s spent
    Foreground();
    EXPECT_EQ(Stats(Kind::AppOpen).shown, 1);
    Frames(180);
    Foreground();
    EXPECT_EQ(Stats(Kind::AppOpen).shown, 2);
    CloseCard();
    (void)m;
}

TEST_F(MonetizationManagerTest, AppOpenAtThreeSecondsIsSkipped) {
    CreateManager();
    Frames(30);
    // Plenty of time spent does not make up for an early return: the clock is at about 3 s, and
    // both conditions must hold.
    timeSpent = 100;
    Foreground();
    EXPECT_EQ(Stats(Kind::AppOpen).shown, 0);
}

TEST_F(MonetizationManagerTest, AppStateIsNotHeardBeforeTheNetworkIsReadyNorAfterDestruction) {
    Manager* m = CreateManager();
    EXPECT_EQ(MobileAds::appStateSubscribers(), 0);
    ASSERT_TRUE(FramesUntil([m] { return m->sdkReady(); }));
    EXPECT_EQ(MobileAds::appStateSubscribers(), 1);
    // Destroying the object must also end the subscription, or a later app state change would call
    // into a manager that no longer exists.
    engine->Destroy(&m->gameObject());
    Frames(1);
    EXPECT_EQ(MobileAds::appStateSubscribers(), 0);
}

}  // namespace
