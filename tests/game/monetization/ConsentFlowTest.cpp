/*
 * Follows the consent step from the update request through the dialog to the ad requests that
 * depend on its answer. CreateManager(true) puts the consent component beside the ad manager, and
 * both begin at once, so the first ads are requested before an answer exists and go out
 * non-personalised. Tests choose the region, run frames until the dialog shows or the step
 * finishes, answer, and then close a rewarded ad to force a new request that reflects the answer.
 * The answer is kept in the preference store, which lets a later launch be played out over the
 * same data.
 */
#include "AdsFixture.h"
#include "engine/log/Log.h"
#include "game/att_consent/ConsentAnswers.h"
#include "sdk/ads/FullScreenAd.h"

namespace {

using sdk::consent::ConsentAnswer;
using sdk::consent::ConsentDialog;
using sdk::consent::ConsentInformation;
using sdk::consent::ConsentStatus;

class ConsentFlowTest : public AdsFixture {
  protected:
    // Looked up on each call, so after Relaunch() it finds the component of the new engine.
    UmpManager* Ump() { return engine->FindObjectOfType<UmpManager>(true); }
    // The dialog's own button, as the player presses it.
    void Answer(const char* button) {
        auto* dialog = engine->FindObjectOfType<ConsentDialog>();
        ASSERT_TRUE(dialog) << "no consent dialog on screen";
        // Any text other than "Accept" counts as a decline.
        dialog->Choose(std::string(button) == "Accept" ? ConsentAnswer::Accepted : ConsentAnswer::Declined);
        Frames(1);
    }
    // A later launch: a new engine over the same store.
    void Relaunch() {
        // The old engine goes before the service state is restarted, and the queue has to be
        // installed on the new engine for answers to arrive. Unlike SetUp(), this keeps the stored
        // preferences and the chosen region.
        engine.reset();
        sdk::BeginServicesRun();
        engine = std::make_unique<engine::Engine>();
        sdk::MainThreadQueue::Install(*engine);
    }
};

TEST_F(ConsentFlowTest, TheUpdateRequestNamesTheDebugGeographyAndTestDevice) {
    CreateManager(true);
    Frames(1);
    auto request = ConsentInformation::lastRequest();
    // Fatal if no request was made, since the lines below read through it.
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->tagForUnderAgeOfConsent);
    EXPECT_EQ(request->debugSettings.debugGeography, sdk::consent::DebugGeography::EEA);
    EXPECT_EQ(request->debugSettings.testDeviceHashedIds, std::vector<std::string>{"TEST-DEVICE-HASHED-ID"});
}

TEST_F(ConsentFlowTest, OutsideTheRegionNoFormIsShownAndAdsMayBePersonalised) {
    Manager* m = CreateManager(true);
    ASSERT_TRUE(FramesUntil([this] { return Ump()->finished(); }));
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_EQ(Ump()->formsShown(), 0);
    EXPECT_FALSE(ConsentDialog::Showing());
    EXPECT_EQ(ConsentAnswers::Shared().advertising, ConsentAnswers::Answer::NotRequired);
    // The preload went out as the network came up, before the status was known.
    ASSERT_TRUE(FramesUntil([m] { return m->Admob->IsRewardedLoaded(); }));
    // This first ad was requested before the step ended, so it counts as non-personalised although
    // no form is needed here.
    EXPECT_EQ(Stats(Kind::Rewarded).nonPersonalizedRequests, 1);
    m->ShowRewarded();
    // Closing early pays no reward but still makes the adapter request the next ad, which is what
    // the last check counts.
    CloseCard();
    Frames(20);
    EXPECT_EQ(Stats(Kind::Rewarded).personalizedRequests, 1) << "after the step: personalised";
}

// The network starts at once, before the consent step has ended: what it asks for meanwhile is
// non-personalised, and only an accepted form makes later requests personalised.
TEST_F(ConsentFlowTest, NoPersonalisedRequestBeforeConsentAndNoneAfterADecline) {
    for (const char* answer : {"Accept", "Decline"}) {
        // Each answer gets its own full run. SetUp() empties the preferences, so the answer of the
        // first pass does not keep the dialog away in the second.
        SetUp();
        SCOPED_TRACE(answer);
        // Has to follow SetUp(), which restores the default settings, and come before the manager
        // is created.
        sdk::ServiceSettings::Current().consentRegion = sdk::ConsentRegion::EEA;
        ConsentAnswers::Shared().Reset();
        Manager* m = CreateManager(true);
        ASSERT_TRUE(FramesUntil([] { return ConsentDialog::Showing(); }));
        EXPECT_EQ(ConsentAnswers::Shared().advertising, ConsentAnswers::Answer::Unknown)
            << "not answered yet";
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
        ASSERT_TRUE(FramesUntil([m] { return m->Admob->IsRewardedLoaded() && m->Admob->BannerLoaded; }));
        // Each of the four kinds has been requested exactly once by now, while the dialog is still
        // waiting for an answer.
        for (Kind k : {Kind::Interstitial, Kind::Rewarded, Kind::Banner, Kind::AppOpen}) {
            EXPECT_EQ(Stats(k).personalizedRequests, 0) << sdk::ads::KindName(k);
            EXPECT_EQ(Stats(k).nonPersonalizedRequests, 1) << sdk::ads::KindName(k);
        }
        // An ad keeps the mode it was requested with; a later answer affects new requests, not
        // this one.
        EXPECT_TRUE(m->Admob->rewardedAd->nonPersonalized());
        Answer(answer);
        EXPECT_FALSE(ConsentDialog::Showing());
        ASSERT_TRUE(FramesUntil([this] { return Ump()->finished(); }));
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
        EXPECT_EQ(Ump()->formsShown(), 1) << "dismissed: a fresh form is loaded but not shown";
        // The next request (after a rewarded ad closes) follows the answer.
        m->ShowRewarded();
        CloseCard();
        Frames(20);
        const bool accepted = std::string(answer) == "Accept";
        // Two requests in all, the preload and the reload. Accepting gives one of each mode;
        // declining makes both non-personalised.
        EXPECT_EQ(Stats(Kind::Rewarded).personalizedRequests, accepted ? 1 : 0);
        EXPECT_EQ(Stats(Kind::Rewarded).nonPersonalizedRequests, accepted ? 1 : 2);
        EXPECT_EQ(store.GetString(ConsentInformation::kAnswerKey), accepted ? "accepted" : "declined");
        EXPECT_EQ(ConsentAnswers::Shared().advertising,
                  accepted ? ConsentAnswers::Answer::Granted : ConsentAnswers::Answer::Denied)
            << "attribution hears the real answer";
        TearDown();
    }
    // The loop ended with a TearDown(), and gtest runs its own after the test, so the fixture is
    // set up once more.
    SetUp();
}

TEST_F(ConsentFlowTest, TheAnswerIsStoredAndNotAskedAgainUntilTheFormChanges) {
    sdk::ServiceSettings::Current().consentRegion = sdk::ConsentRegion::EEA;
    CreateManager(true);
    ASSERT_TRUE(FramesUntil([] { return ConsentDialog::Showing(); }));
    Answer("Decline");
    ASSERT_TRUE(FramesUntil([this] { return Ump()->finished(); }));

    Relaunch();
    CreateManager(true);
    ASSERT_TRUE(FramesUntil([this] { return Ump()->finished(); }));
    // The count belongs to the new launch's component, so 0 means the stored answer was enough.
    EXPECT_EQ(Ump()->formsShown(), 0);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(ConsentInformation::Answer(), ConsentAnswer::Declined);
    EXPECT_FALSE(ConsentInformation::CanRequestPersonalizedAds());

    // An answer given to an older form counts as none: the form asks again.
    store.SetInt(ConsentInformation::kFormVersionKey, ConsentInformation::kFormVersion - 1);
    Relaunch();
    CreateManager(true);
    ASSERT_TRUE(FramesUntil([] { return ConsentDialog::Showing(); }));
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
    Answer("Accept");
    // The new answer replaces the earlier decline.
    EXPECT_TRUE(ConsentInformation::CanRequestPersonalizedAds());
}

TEST_F(ConsentFlowTest, AFailedUpdateEndsTheFlowQuietly) {
    sdk::ServiceSettings::Current().consentRegion = sdk::ConsentRegion::EEA;
    // Armed before the manager is created, because its consent step sends the update that is meant
    // to fail.
    ConsentInformation::FailNextUpdate("no connection");
    // Cleared just before the flow starts, so the empty-log check covers the manager's start as
    // well as the failed update.
    engine::Log::ClearLines();
    Manager* m = CreateManager(true);
    ASSERT_TRUE(FramesUntil([this] { return Ump()->finished(); }));
    EXPECT_FALSE(ConsentDialog::Showing());
    EXPECT_EQ(Ump()->formsShown(), 0);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::CanRequestPersonalizedAds()) << "unknown counts as no consent";
    EXPECT_TRUE(engine::Log::Lines().empty());
    EXPECT_EQ(ConsentAnswers::Shared().advertising, ConsentAnswers::Answer::Unknown);
    ASSERT_TRUE(FramesUntil([m] { return m->Admob->IsRewardedLoaded(); })) << "the game and its ads go on";
    EXPECT_EQ(Stats(Kind::Rewarded).personalizedRequests, 0);
}

TEST_F(ConsentFlowTest, WithoutAConsentStepNothingIsPersonalised) {
    Manager* m = CreateManager(false);
    ASSERT_TRUE(FramesUntil([m] { return m->Admob->IsRewardedLoaded(); }));
    m->ShowRewarded();
    CloseCard();
    Frames(20);
    EXPECT_EQ(Stats(Kind::Rewarded).personalizedRequests, 0);
    // The preload and the reload after closing: with no consent component the status stays
    // unknown, which counts as no consent.
    EXPECT_EQ(Stats(Kind::Rewarded).nonPersonalizedRequests, 2);
}

TEST_F(ConsentFlowTest, TheDialogAnswersOnce) {
    sdk::ServiceSettings::Current().consentRegion = sdk::ConsentRegion::EEA;
    CreateManager(true);
    ASSERT_TRUE(FramesUntil([] { return ConsentDialog::Showing(); }));
    auto* dialog = engine->FindObjectOfType<ConsentDialog>();
    // Both choices are made with no frame in between, so the dialog itself has to ignore the
    // second; the stored answer must be the first one.
    dialog->Choose(ConsentAnswer::Accepted);
    dialog->Choose(ConsentAnswer::Declined);  // a second tap in the same frame
    Frames(2);
    EXPECT_EQ(ConsentInformation::Answer(), ConsentAnswer::Accepted);
}

}  // namespace
