#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "content/AdsTestScene.h"
#include "sdk/ServiceSettings.h"

namespace {

using nlohmann::json;

// Whole runs of the advertising QA screen through the sim runner: the player keeps asking for
// rewarded ads and interstitials, closes some rewarded ones early and watches others to the end,
// while the network fills, fails or answers late. Nothing may stall and nothing may be paid that
// was not watched.
struct Outcome {
    json services;
    int coins = -1;
    bool cardLeft = false;
    int frames = 0;
};

// Where the test card's close button sits on a 1080x1920 screen (below every button of the
// screen beneath, so a click with no card up hits nothing).
constexpr const char* kClose = "[540, 1400]";

std::string Script(int cycles) {
    std::ostringstream s;
    s << R"({"frame": 20, "click": {"path": "Ads Test/Banner On"}})"
      << "\n";
    int f = 90;  // the network is ready and every format held by 3 s
    for (int k = 0; k < cycles; ++k) {
        const bool watch = k % 2 == 0;
        s << R"({"frame": )" << f << R"(, "click": {"path": "Ads Test/Rewarded"}})"
          << "\n";
        // A rewarded ad counts down 5 s (150 frames at 30 fps).
        s << R"({"frame": )" << f + (watch ? 170 : 40) << R"(, "click": )" << kClose << "}\n";
        s << R"({"frame": )" << f + 200 << R"(, "click": {"path": "Ads Test/Interstitial"}})"
          << "\n";
        s << R"({"frame": )" << f + 300 << R"(, "click": )" << kClose << "}\n";
        s << R"({"frame": )" << f + 320 << R"(, "click": {"path": "Ads Test/Banner On"}})"
          << "\n";
        f += 340;
    }
    s << R"({"frame": )" << f << R"(, "click": {"path": "Ads Test/Banner Off"}})"
      << "\n";
    return s.str();
}

Outcome PlayRun(sdk::AdsMode mode, std::uint32_t seed, int cycles = 8) {
    app::SimOptions o;
    o.scene = content::kAdsTestScene;
    o.seed = seed;
    o.fps = 30;
    o.services.ads = mode;
    app::SimRunner sim(o);
    sim.LoadScript(Script(cycles));
    sim.Run(sim.plannedFrames() + 10);
    Outcome out;
    out.frames = sim.frame();
    const json d = sim.Dump();
    out.services = d["services"];
    for (const auto& obj : d["objects"]) {
        if (obj["path"] == "Ads Test/Coins") {
            const std::string t = obj["text"];
            out.coins = std::stoi(t.substr(t.rfind(' ') + 1));
        }
        if (obj["path"] == "Test Ads/Test Ad") out.cardLeft = true;
    }
    return out;
}

void ExpectNothingUnearned(const Outcome& r, int cycles) {
    const json& rew = r.services["ads"]["rewarded"];
    EXPECT_EQ(r.coins, 10 * rew["earned"].get<int>()) << "paid exactly the ads watched to the end";
    EXPECT_LE(rew["earned"].get<int>(), (cycles + 1) / 2) << "only the watched half can pay";
    EXPECT_LE(rew["earned"].get<int>(), rew["shown"].get<int>());
    EXPECT_FALSE(r.cardLeft) << "no test card stuck on screen";
    EXPECT_FALSE(r.services["ads"]["banner"]["visible"].get<bool>()) << "the last Banner Off was heard";
}

TEST(AdsScenarioTest, AGoodNetworkPaysEveryWatchedAdAndNoEarlyClose) {
    const Outcome r = PlayRun(sdk::AdsMode::Ok, 3);
    ExpectNothingUnearned(r, 8);
    EXPECT_EQ(r.services["ads"]["rewarded"]["earned"], 4);
    EXPECT_EQ(r.coins, 40);
    EXPECT_EQ(r.services["ads"]["interstitial"]["shown"], 8);
    EXPECT_GE(r.services["ads"]["banner"]["shown"].get<int>(), 1);
}

TEST(AdsScenarioTest, AFailingNetworkStallsNothingAndPaysOnlyWhatWasWatched) {
    int shownFailures = 0, loadFailures = 0;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome r = PlayRun(sdk::AdsMode::Fail, seed);
        ExpectNothingUnearned(r, 8);
        EXPECT_TRUE(r.services["sdkReady"].get<bool>());
        for (const char* kind : {"interstitial", "rewarded"}) {
            shownFailures += r.services["ads"][kind]["showFailed"].get<int>();
            loadFailures += r.services["ads"][kind]["loadFailed"].get<int>();
        }
        // Requests come from start-up, closes, failed shows and the back-off after a failed
        // load: at most one each, never a burst.
        const json& inter = r.services["ads"]["interstitial"];
        EXPECT_LE(
            inter["loadRequests"].get<int>(),
            1 + inter["shown"].get<int>() + inter["showFailed"].get<int>() + inter["loadFailed"].get<int>());
    }
    EXPECT_GT(loadFailures, 0) << "the fail mode did fail";
    EXPECT_GT(shownFailures, 0);
}

TEST(AdsScenarioTest, ASlowNetworkStallsNothingAndPaysOnlyWhatWasWatched) {
    const Outcome r = PlayRun(sdk::AdsMode::Slow, 7);
    ExpectNothingUnearned(r, 8);
    EXPECT_TRUE(r.services["sdkReady"].get<bool>());
    EXPECT_LT(r.services["ads"]["rewarded"]["shown"].get<int>(), 8) << "late answers miss some requests";
}

TEST(AdsScenarioTest, ANetworkThatNeverAnswersLeavesTheGameRunning) {
    const Outcome r = PlayRun(sdk::AdsMode::None, 1, 3);
    EXPECT_FALSE(r.services["sdkReady"].get<bool>());
    EXPECT_EQ(r.coins, 0);
    EXPECT_FALSE(r.cardLeft);
    EXPECT_EQ(r.services["ads"]["rewarded"]["loadRequests"], 0);
}

TEST(AdsScenarioTest, ASeedReplaysTheSameRun) {
    const Outcome a = PlayRun(sdk::AdsMode::Fail, 11, 4);
    const Outcome b = PlayRun(sdk::AdsMode::Fail, 11, 4);
    EXPECT_EQ(a.services["ads"], b.services["ads"]);
    EXPECT_EQ(a.coins, b.coins);
}

}  // namespace
