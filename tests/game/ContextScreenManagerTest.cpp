/*
 * Checks the consent flow from ContextScreenManager to sdk::Attribution. On iOS a button on the
 * explanatory screen leads to the tracking request, and on other platforms the step ends at once;
 * either way the answer lands in ConsentAnswers before the accept handler runs. The fixture's
 * presenter keeps the request's callback in pending, so a test plays the system dialog by calling
 * pending(status), and steps records what happened in which order. The answers, handlers, platform
 * and attribution are shared state outside the engine, so they have to be reset by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/att_consent/ConsentAnswers.h"
#include "game/att_consent/ContextScreenManager.h"
#include "sdk/Attribution.h"
#include "sdk/ServiceSettings.h"
#include "sdk/TrackingAuthorization.h"

namespace {

using Answer = ConsentAnswers::Answer;
using Platform = sdk::DevicePlatform;
using Status = sdk::TrackingAuthorization::Status;

// Logged() compares whole lines, so this text must match the logged one exactly.
const char* const kNotIosLine =
    "Ostra iOS Support: App Tracking Transparency status not checked, because the platform is not iOS.";

// Records the order of what happens: the tracking request, the accept and the log line.
class ContextScreenManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ConsentAnswers::Shared().Reset();
        sdk::TrackingAuthorization::Reset();
        // Takes the place of the system dialog. The callback is kept rather than called, so a test
        // can look at the state between question and answer.
        sdk::TrackingAuthorization::SetPresenter([this](sdk::TrackingAuthorization::Callback cb) {
            steps.push_back("tracking dialog");
            pending = std::move(cb);
        });
        // The tracking name is read when the handler runs, so a line such as "accepted, tracking
        // granted" also proves that the answer was recorded before the accept.
        ContextScreenManager::acceptHandler = [this](bool accepted) {
            steps.push_back(std::string(accepted ? "accepted" : "not accepted") + ", tracking " +
                            ConsentAnswers::Name(ConsentAnswers::Shared().tracking));
        };
        // A stored answer would end the iOS step without a question, so the stored key is deleted
        // along with the state held in memory.
        engine::PlayerPrefs::DeleteKey(sdk::TrackingAuthorization::kAnswerKey);
        engine = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        // The engine goes first, while the handlers are still set. The handlers capture this
        // fixture, so they must be cleared before it is destroyed.
        engine.reset();
        engine::PlayerPrefs::DeleteKey(sdk::TrackingAuthorization::kAnswerKey);
        ContextScreenManager::acceptHandler = nullptr;
        sdk::TrackingAuthorization::SetPresenter(nullptr);
        sdk::TrackingAuthorization::Reset();
        sdk::ServiceSettings::Current() = sdk::ServiceSettings{};
        ConsentAnswers::Shared().Reset();
    }

    // The first scene: the manager, and on iOS the explanatory screen template with its button.
    ContextScreenManager* Build(Platform p) {
        // Must be set before the step below, by whose end the manager has chosen its path by
        // platform.
        sdk::ServiceSettings::Current().platform = p;
        engine::Engine* e = engine.get();
        // The builder holds a copy of the engine pointer, so it uses none of Build's locals when
        // the template is instantiated.
        engine::GameObject& screen = engine->templates().Add("Explanation", [e](engine::GameObject& root) {
            e->CreateGameObject("Continue", &root.transform())->AddComponent<engine::Button>();
        });
        auto* m = engine->CreateGameObject("Context")->AddComponent<ContextScreenManager>();
        m->explanationScreen = &screen;
        engine->Step(0.016f);
        return m;
    }
    static bool Logged(const std::string& text) {
        for (const auto& l : engine::Log::Lines())
            if (l == text) return true;
        return false;
    }
    void Click() {
        engine::Button* b = nullptr;
        for (auto* c : engine->FindObjectsOfType<engine::Button>())
            if (c->gameObject().name() == "Continue") b = c;
        // A failed ASSERT leaves only Click(); the calling test goes on.
        ASSERT_NE(b, nullptr) << "the explanatory screen is not showing";
        b->onClick.Invoke();
    }

    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> steps;
    // Set by the presenter when a request is made; calling it delivers the system's answer.
    sdk::TrackingAuthorization::Callback pending;
};

TEST_F(ContextScreenManagerTest, AndroidAndOtherMoveOnAtOnceWithoutAsking) {
    for (Platform p : {Platform::Android, Platform::Other}) {
        steps.clear();
        ConsentAnswers::Shared().Reset();
        // Both passes share one engine, and the line logged in the first must not count for the
        // second.
        engine::Log::ClearLines();
        ContextScreenManager* m = Build(p);
        EXPECT_EQ(steps, (std::vector<std::string>{"accepted, tracking notRequired"}));
        EXPECT_TRUE(ConsentAnswers::Shared().trackingStepEnded);
        EXPECT_TRUE(Logged(kNotIosLine));
        EXPECT_FALSE(m->screenShown());
        EXPECT_EQ(sdk::TrackingAuthorization::requests(), 0);
    }
}

TEST_F(ContextScreenManagerTest, IosExplainsFirstThenAsksAndEndsWithTheRealAnswer) {
    struct Case {
        Status status;
        const char* accepted;
        Answer answer;
    } cases[] = {{Status::Authorized, "accepted, tracking granted", Answer::Granted},
                 {Status::Denied, "not accepted, tracking denied", Answer::Denied},
                 {Status::Restricted, "not accepted, tracking denied", Answer::Denied},
                 {Status::NotDetermined, "not accepted, tracking unknown", Answer::Unknown}};
    // The four statuses run through one engine, so what a pass leaves behind is cleared first.
    // Restricted counts as denied, and NotDetermined ends the step as unknown and not accepted.
    for (const Case& c : cases) {
        steps.clear();
        ConsentAnswers::Shared().Reset();
        sdk::TrackingAuthorization::Reset();
        engine::PlayerPrefs::DeleteKey(sdk::TrackingAuthorization::kAnswerKey);
        engine::Log::ClearLines();
        ContextScreenManager* m = Build(Platform::IOS);
        // The screen is up; nothing asked, nothing accepted yet, however long the player reads.
        for (int i = 0; i < 120; ++i) engine->Step(0.1f);
        // 120 steps of 0.1 are 12 seconds of engine time.
        EXPECT_TRUE(m->screenShown());
        EXPECT_TRUE(steps.empty());
        EXPECT_FALSE(ConsentAnswers::Shared().trackingStepEnded);
        Click();
        engine->Step(0.016f);
        EXPECT_FALSE(m->screenShown());
        EXPECT_EQ(steps, (std::vector<std::string>{"tracking dialog"}));
        pending(c.status);
        // No step runs in between: the callback records the answer and calls the accept handler
        // before it returns.
        EXPECT_EQ(steps, (std::vector<std::string>{"tracking dialog", c.accepted}));
        EXPECT_EQ(ConsentAnswers::Shared().tracking, c.answer);
        EXPECT_TRUE(ConsentAnswers::Shared().trackingStepEnded);
        EXPECT_FALSE(Logged(kNotIosLine));
        // A second press (a double tap) changes nothing.
        m->OnContinue();
        // Still the one dialog and the one accept, with no further request.
        EXPECT_EQ(steps.size(), 2u);
        engine->DestroyImmediate(&m->gameObject());
    }
}

// The answer is kept with the consent answers: a later launch ends the step at once with it,
// with neither the explanation nor the system dialog. No answer at all is not kept.
TEST_F(ContextScreenManagerTest, TheTrackingAnswerIsAskedOnceAndKept) {
    struct Case {
        Status given;
        const char* stored;
        const char* later;
    } cases[] = {{Status::Denied, "denied", "not accepted, tracking denied"},
                 {Status::Authorized, "authorized", "accepted, tracking granted"},
                 {Status::NotDetermined, "", "tracking dialog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::DeleteKey(sdk::TrackingAuthorization::kAnswerKey);
        sdk::TrackingAuthorization::Reset();
        ConsentAnswers::Shared().Reset();
        ContextScreenManager* m = Build(Platform::IOS);
        Click();
        // The click makes the request before it returns, so the callback is here without a step.
        pending(c.given);
        EXPECT_EQ(engine::PlayerPrefs::GetString(sdk::TrackingAuthorization::kAnswerKey), c.stored);
        engine->DestroyImmediate(&m->gameObject());

        // The next launch.
        steps.clear();
        // Resets what is held in memory but leaves the stored key, which is what the new launch
        // has to go by.
        sdk::TrackingAuthorization::Reset();
        ConsentAnswers::Shared().Reset();
        m = Build(Platform::IOS);
        EXPECT_EQ(m->screenShown(), c.given == Status::NotDetermined);
        if (c.given == Status::NotDetermined) {
            EXPECT_TRUE(steps.empty()) << "asked again, behind the explanation";
        } else {
            // With a kept answer the accept has already run inside Build(), and no dialog came
            // before it.
            EXPECT_EQ(steps, (std::vector<std::string>{c.later}));
            EXPECT_TRUE(ConsentAnswers::Shared().trackingStepEnded);
        }
        engine->DestroyImmediate(&m->gameObject());
    }
}

TEST_F(ContextScreenManagerTest, WithoutAHandlerTheStartLoadingSceneIsLoaded) {
    // Without a handler the manager loads the scene by name. Build() steps once, and the further
    // step gives the load a frame to happen in.
    ContextScreenManager::acceptHandler = nullptr;
    bool built = false;
    engine->scenes().RegisterScene("StartLoading", [&](engine::Engine&) { built = true; });
    Build(Platform::Other);
    engine->Step(0.016f);
    EXPECT_TRUE(built);
    EXPECT_EQ(engine->scenes().activeSceneName(), "StartLoading");
}

TEST(ConsentAnswersTest, AttributionIsToldOnlyWhatThePlayerAnswered) {
    // The player counts as under GDPR unless neither answer was required. Consent needs at least
    // one required answer and a grant for each required one: granted tracking with denied
    // advertising gives true, false.
    struct Case {
        Answer tracking, advertising;
        bool underGdpr, consents;
    } cases[] = {
        {Answer::NotRequired, Answer::NotRequired, false, false},
        {Answer::NotRequired, Answer::Granted, true, true},
        {Answer::NotRequired, Answer::Denied, true, false},
        {Answer::NotRequired, Answer::Unknown, true, false},  // the form never answered
        {Answer::Granted, Answer::NotRequired, true, true},
        {Answer::Denied, Answer::NotRequired, true, false},
        {Answer::Unknown, Answer::NotRequired, true, false},
        {Answer::Granted, Answer::Denied, true, false},
        {Answer::Granted, Answer::Granted, true, true},
        {Answer::Unknown, Answer::Unknown, true, false},
    };
    for (const Case& c : cases) {
        sdk::Attribution::Reset();
        // A local record, so the shared answers stay out of the table.
        ConsentAnswers a;
        a.tracking = c.tracking;
        a.advertising = c.advertising;
        a.ApplyToAttribution();
        const auto& consent = sdk::Attribution::consent();
        const std::string what =
            std::string(ConsentAnswers::Name(c.tracking)) + "/" + ConsentAnswers::Name(c.advertising);
        EXPECT_TRUE(consent.set) << what;
        EXPECT_EQ(consent.underGdpr, c.underGdpr) << what;
        EXPECT_EQ(consent.dataUsage, c.consents) << what;
        EXPECT_EQ(consent.adPersonalization, c.consents) << what;
    }
    sdk::Attribution::Reset();
}

TEST(ConsentAnswersTest, ALateAdvertisingAnswerReachesAStartedAttribution) {
    sdk::Attribution::Reset();
    ConsentAnswers& a = ConsentAnswers::Shared();
    a.Reset();
    a.tracking = Answer::NotRequired;
    a.SetAdvertising(Answer::Granted);
    EXPECT_FALSE(sdk::Attribution::consent().set) << "not started: told at the start";
    // Written directly, so that the later SetAdvertising() is a change from unknown to granted.
    // With tracking not required, the unknown answer alone withholds consent.
    a.advertising = Answer::Unknown;
    a.ApplyToAttribution();
    sdk::Attribution::Start();
    EXPECT_FALSE(sdk::Attribution::consent().adPersonalization);
    // After the start the setter passes the new answer on itself, without another
    // ApplyToAttribution().
    a.SetAdvertising(Answer::Granted);
    EXPECT_TRUE(sdk::Attribution::consent().adPersonalization);
    a.Reset();
    sdk::Attribution::Reset();
}

// Attribution starts once, when the later of the two steps ends, whichever order they end in,
// and never before the game asks for it.
TEST(ConsentAnswersTest, AttributionStartsWhenTheWholeFlowHasEnded) {
    for (bool formFirst : {false, true}) {
        SCOPED_TRACE(formFirst ? "form first" : "tracking first");
        sdk::Attribution::Reset();
        ConsentAnswers& a = ConsentAnswers::Shared();
        a.Reset();
        // The game asks first here, so the request has to wait until both steps are over.
        a.StartAttributionWhenSettled();
        if (formFirst)
            a.SetAdvertising(Answer::Granted);
        else
            a.EndTrackingStep(Answer::Granted);
        EXPECT_FALSE(sdk::Attribution::started()) << "one step is still open";
        EXPECT_FALSE(sdk::Attribution::consent().set);
        if (formFirst)
            a.EndTrackingStep(Answer::Granted);
        else
            a.SetAdvertising(Answer::Granted);
        EXPECT_TRUE(sdk::Attribution::started());
        EXPECT_TRUE(sdk::Attribution::consent().dataUsage);
        EXPECT_FALSE(a.attributionPending());
    }
    // Both steps over before the game asks: nothing starts until it does.
    sdk::Attribution::Reset();
    ConsentAnswers& a = ConsentAnswers::Shared();
    a.Reset();
    a.EndTrackingStep(Answer::NotRequired);
    a.SetAdvertising(Answer::Denied);
    EXPECT_FALSE(sdk::Attribution::started());
    // Both steps have ended, so this call starts attribution itself, and tells it of the denial.
    a.StartAttributionWhenSettled();
    EXPECT_TRUE(sdk::Attribution::started());
    EXPECT_FALSE(sdk::Attribution::consent().adPersonalization);
    a.Reset();
    sdk::Attribution::Reset();
}

}  // namespace
