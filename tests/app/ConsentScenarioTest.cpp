#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestTemp.h"
#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GameManager.h"
#include "sdk/consent/ConsentInformation.h"

namespace fs = std::filesystem;

namespace {

using nlohmann::json;

// The game's own flow from its first scene, as a player meets the two consent questions: what the
// ad network is asked for at each moment, and when attribution starts and with what it is told.
class ConsentScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = TestTempPath(std::string("consent-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    app::SimOptions Options(const char* platform, sdk::ConsentRegion region) const {
        app::SimOptions o;
        o.seed = 3;
        o.fps = 30;
        o.platform = platform;
        o.services.consentRegion = region;
        o.dataDir = dir.string();
        return o;
    }

    static int Requests(const json& services, const char* counter) {
        int n = 0;
        for (const char* kind : {"interstitial", "rewarded", "banner", "appOpen"})
            n += services["ads"][kind][counter].get<int>();
        return n;
    }
    static int Personalised(const json& s) { return Requests(s, "personalizedRequests"); }
    static int NonPersonalised(const json& s) { return Requests(s, "nonPersonalizedRequests"); }

    // attribution.jsonl, call or event name per line.
    std::vector<std::string> AttributionLog() const {
        std::vector<std::string> out;
        std::ifstream in(dir / "attribution.jsonl");
        for (std::string line; std::getline(in, line);) {
            const json j = json::parse(line);
            out.push_back(j.contains("call") ? j["call"].get<std::string>() : j["event"].get<std::string>());
        }
        return out;
    }

    // A return to the game long enough after start for the app-open ad, then its card closed: the
    // app-open format is shown and loaded again.
    static std::string AppOpenCycle(int frame) {
        return R"({"frame": )" + std::to_string(frame) + R"(, "appState": "background"})" + "\n" +
               R"({"frame": )" + std::to_string(frame + 5) + R"(, "appState": "foreground"})" + "\n" +
               R"({"frame": )" + std::to_string(frame + 10) +
               R"(, "click": {"path": "Test Ads/Test Ad/Close"}})" + "\n";
    }

    fs::path dir;
};

constexpr const char* kContinue =
    R"({"frame": %d, "click": {"path": "TrackingExplanation(Clone)/Card/Continue"}})";

std::string At(const char* pattern, int frame) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, frame);
    return std::string(buf) + "\n";
}

// iOS: the network starts at once, but nothing goes out personalised before the tracking step is
// answered; after "Ask App Not to Track" nothing ever does (the app-open reload included), and
// attribution hears "not consented". "Allow" lets later requests be personalised.
TEST_F(ConsentScenarioTest, IosTrackingAnswerRulesEveryAdRequest) {
    struct Case {
        const char* button;
        bool allowed;
    } cases[] = {{"AskNotToTrack", false}, {"Allow", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        fs::remove_all(dir);
        fs::create_directories(dir);
        app::SimRunner sim(Options("ios", sdk::ConsentRegion::Other));
        // Answered at 4 s, after every format's preload (they go out from 0.5 s on).
        sim.LoadScript(At(kContinue, 60) + R"({"frame": 120, "click": {"path": "TrackingDialog/Card/)" +
                       c.button + "\"}}\n" + AppOpenCycle(900));
        sim.Run(110);
        json s = sim.Dump()["services"];
        EXPECT_EQ(s["tracking"]["stepEnded"], false);
        EXPECT_GE(NonPersonalised(s), 4) << "the preloads went out while the question was open";
        EXPECT_EQ(Personalised(s), 0) << "nothing personalised before the tracking answer";
        EXPECT_EQ(s["attribution"]["started"], false);

        sim.Run(1000);
        s = sim.Dump()["services"];
        EXPECT_EQ(s["tracking"]["stepEnded"], true);
        EXPECT_EQ(s["ads"]["appOpen"]["shown"], 1);
        EXPECT_EQ(s["ads"]["appOpen"]["loadRequests"], 2) << "the app-open ad was loaded again";
        EXPECT_EQ(s["ads"]["appOpen"]["personalizedRequests"], c.allowed ? 1 : 0);
        if (!c.allowed) {
            EXPECT_EQ(Personalised(s), 0) << "do not track: nothing personalised, ever";
        }
        ASSERT_EQ(s["attribution"]["started"], true);
        EXPECT_EQ(s["attribution"]["consent"]["dataUsage"], c.allowed);
        EXPECT_EQ(s["attribution"]["consent"]["adPersonalization"], c.allowed);
        ASSERT_TRUE(GameManager::instance);
        EXPECT_EQ(GameManager::instance->ATTFormAccepted, c.allowed)
            << "a refusal is not reported as consent";
    }
}

// The EEA form: attribution waits for the player's answer (af_login held until then) and starts
// with that answer; it never starts while the form is on screen.
TEST_F(ConsentScenarioTest, EeaAttributionStartsOnlyWithTheFormsAnswer) {
    struct Case {
        const char* button;
        bool consents;
    } cases[] = {{"Accept", true}, {"Decline", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        fs::remove_all(dir);
        fs::create_directories(dir);
        app::SimRunner sim(Options("android", sdk::ConsentRegion::EEA));
        // The splash asks for attribution at 2 s and sends af_login at 3 s; the player answers at 8 s.
        sim.LoadScript(std::string(R"({"frame": 240, "click": {"path": "Consent Form/Dialog/)") + c.button +
                       "\"}}\n");
        sim.Run(230);
        json s = sim.Dump()["services"];
        EXPECT_EQ(s["consent"]["status"], "required") << "the form is on screen";
        EXPECT_EQ(s["attribution"]["started"], false);
        EXPECT_TRUE(s["attribution"]["consent"].is_null()) << "no consent data before the answer";
        EXPECT_FALSE(s["attribution"]["customerUserIdSet"].get<bool>());
        EXPECT_EQ(s["attribution"]["eventsHeld"], 1) << "af_login waits";
        EXPECT_EQ(Personalised(s), 0);

        sim.Run(30);
        s = sim.Dump()["services"];
        ASSERT_EQ(s["attribution"]["started"], true);
        EXPECT_EQ(s["attribution"]["consent"]["underGdpr"], true);
        EXPECT_EQ(s["attribution"]["consent"]["dataUsage"], c.consents);
        EXPECT_EQ(s["attribution"]["consent"]["adPersonalization"], c.consents);
        EXPECT_EQ(AttributionLog(),
                  (std::vector<std::string>{"setConsentData", "setCustomerUserId", "start", "af_login"}));
    }
}

// A consent request that fails ends the flow when that is known, with no form on screen:
// attribution starts at its usual moment, told there is no consent.
TEST_F(ConsentScenarioTest, AFailedFormStartsAttributionWithoutConsent) {
    app::SimRunner sim(Options("android", sdk::ConsentRegion::EEA));
    sdk::consent::ConsentInformation::FailNextUpdate("no connection");  // before the first frame
    sim.Run(150);
    const json s = sim.Dump()["services"];
    EXPECT_EQ(s["consent"]["status"], "unknown");
    EXPECT_EQ(s["consent"]["formsShown"], 0);
    ASSERT_EQ(s["attribution"]["started"], true);
    EXPECT_EQ(s["attribution"]["consent"]["dataUsage"], false);
    EXPECT_EQ(s["attribution"]["consent"]["adPersonalization"], false);
    EXPECT_EQ(Personalised(s), 0);
    EXPECT_EQ(AttributionLog(),
              (std::vector<std::string>{"setConsentData", "setCustomerUserId", "start", "af_login"}));
}

// A later launch: the stored answers are read before the first request, without holding the
// network back, and neither question is asked again.
TEST_F(ConsentScenarioTest, StoredAnswersReachTheFirstRequestsOfALaterLaunch) {
    {
        app::SimRunner first(Options("ios", sdk::ConsentRegion::EEA));
        // The form comes up over the tracking explanation: the player answers it first.
        first.LoadScript(R"({"frame": 30, "click": {"path": "Consent Form/Dialog/Accept"}})"
                         "\n" +
                         At(kContinue, 45) +
                         R"({"frame": 60, "click": {"path": "TrackingDialog/Card/Allow"}})"
                         "\n");
        first.Run(120);
        ASSERT_EQ(first.Dump()["services"]["consent"]["answer"], "accepted");
    }
    app::SimRunner later(Options("ios", sdk::ConsentRegion::EEA));
    later.Run(120);
    const json d = later.Dump();
    const json& s = d["services"];
    EXPECT_EQ(s["tracking"]["answer"], "granted");
    EXPECT_EQ(s["tracking"]["stepEnded"], true) << "the stored tracking answer ends the step at once";
    bool explained = false;
    for (const auto& l : d["log"]) explained = explained || l == "Tracking explanation shown";
    EXPECT_FALSE(explained) << "the tracking question is asked once, as a device does";
    EXPECT_EQ(s["consent"]["formsShown"], 0);
    EXPECT_EQ(s["sdkReady"], true);
    for (const char* kind : {"interstitial", "rewarded", "banner", "appOpen"}) {
        EXPECT_EQ(s["ads"][kind]["loadRequests"], 1) << kind << ": preloaded as before";
        EXPECT_EQ(s["ads"][kind]["personalizedRequests"], 1) << kind;
    }
}

// Whether the UI dump shows an element with this path now.
bool Shown(const json& dump, const std::string& path) {
    for (const auto& e : dump["ui"]["elements"])
        if (e["path"] == path) return true;
    return false;
}

// The settings reopen the consent form where it applies: the player withdraws an Accept as easily
// as it was given, the next ad request is non-personalised and attribution hears it at once.
// Outside the EEA there is nothing to change and the entry is not there.
TEST_F(ConsentScenarioTest, ThePrivacyOptionsEntryChangesOrWithdrawsConsent) {
    const char* kEntry = "Menu/SettingPanel/Card/PrivacyOptions";
    {
        app::SimRunner sim(Options("android", sdk::ConsentRegion::Other));
        sim.LoadScript(R"({"frame": 240, "click": {"path": "Menu/MainPanel/SettingsBtn"}})");
        sim.Run(260);
        const json d = sim.Dump();
        EXPECT_TRUE(Shown(d, "Menu/SettingPanel/Card/Close")) << "the settings are open";
        EXPECT_FALSE(Shown(d, kEntry)) << "no consent form here: no entry";
    }
    fs::remove_all(dir);
    fs::create_directories(dir);
    app::SimRunner sim(Options("android", sdk::ConsentRegion::EEA));
    sim.LoadScript(R"({"frame": 30, "click": {"path": "Consent Form/Dialog/Accept"}})"
                   "\n"
                   R"({"frame": 240, "click": {"path": "Menu/MainPanel/SettingsBtn"}})"
                   "\n"
                   R"({"frame": 250, "click": {"path": "Menu/SettingPanel/Card/PrivacyOptions"}})"
                   "\n"
                   R"({"frame": 262, "click": {"path": "Consent Form/Dialog/Decline"}})"
                   "\n");
    sim.Run(245);
    json d = sim.Dump();
    ASSERT_TRUE(Shown(d, kEntry));
    EXPECT_EQ(d["services"]["consent"]["personalizedAds"], true);
    EXPECT_EQ(d["services"]["attribution"]["consent"]["adPersonalization"], true);
    sim.Run(10);
    d = sim.Dump();
    EXPECT_TRUE(Shown(d, "Consent Form/Dialog/Decline")) << "the form is back";
    sim.Run(10);
    d = sim.Dump();
    EXPECT_EQ(d["services"]["consent"]["answer"], "declined");
    EXPECT_EQ(d["services"]["consent"]["personalizedAds"], false) << "the next request is non-personalised";
    EXPECT_EQ(d["services"]["attribution"]["consent"]["dataUsage"], false) << "attribution is told at once";
    EXPECT_EQ(d["services"]["attribution"]["consent"]["adPersonalization"], false);
    const std::vector<std::string> log = AttributionLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "setConsentData");
    // The withdrawal is stored: a later launch starts from it.
    EXPECT_EQ(engine::PreferenceStore(dir / "prefs.json").GetString("ConsentAnswer"), "declined");
}

// In the level, the entry drops down with the settings group, and only where it applies.
TEST_F(ConsentScenarioTest, TheLevelsSettingsGroupCarriesTheEntryInTheEeaOnly) {
    for (auto region : {sdk::ConsentRegion::EEA, sdk::ConsentRegion::Other}) {
        const bool eea = region == sdk::ConsentRegion::EEA;
        SCOPED_TRACE(eea ? "eea" : "other");
        app::SimOptions o = Options("android", region);
        o.scene = "GamePlay";
        o.level = 3;  // past the tutorial
        app::SimRunner sim(o);
        // In the EEA the form comes up first; the player answers it.
        sim.LoadScript(std::string(eea ? R"({"frame": 30, "click": {"path": "Consent Form/Dialog/Accept"}})"
                                         "\n"
                                       : "") +
                       R"({"frame": 60, "click": {"path": "HUD/TopBar/SettingsBtn"}})"
                       "\n"
                       R"({"frame": 90, "click": {"path": "HUD/TopBar/SettingsBtn"}})");
        sim.Run(40);
        EXPECT_FALSE(Shown(sim.Dump(), "HUD/PrivacyOptionsBtn")) << "the group is closed";
        sim.Run(30);
        const json open = sim.Dump();
        EXPECT_TRUE(Shown(open, "HUD/SoundBtn"));
        EXPECT_EQ(Shown(open, "HUD/PrivacyOptionsBtn"), eea);
        sim.Run(30);
        EXPECT_FALSE(Shown(sim.Dump(), "HUD/PrivacyOptionsBtn")) << "closed again";
    }
}

}  // namespace
