/*
 * Drives scenes frame by frame through SimRunner and checks the "services" section of the JSON it
 * dumps: tracking consent, attribution, reachability, haptics and sound. A test builds SimOptions,
 * may load a script of input keyed by frame number, runs some frames and then reads the dump.
 * Frame numbers carry on across Run calls on the same runner, so a script's frames must fit the
 * total run so far. The option checks need no runner and call ParseSimArgs directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/SimError.h"
#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "content/ConsentScene.h"
#include "content/ServicesDump.h"

namespace {

app::SimOptions Options(const std::string& platform, const std::string& network = "auto") {
    app::SimOptions o;
    o.scene = content::kConsentScene;
    o.seed = 5;
    o.platform = platform;
    o.network = network;
    return o;
}

// Compares the whole log entry, so a line that merely contains the text does not count.
bool HasLine(const nlohmann::json& dump, const std::string& text) {
    for (const auto& l : dump["log"])
        if (l == text) return true;
    return false;
}

TEST(ServicesDumpTest, ConsentStepOnEachPlatform) {
    struct Case {
        const char* platform;
        bool ended;
        // Only iOS is still undecided after three frames, because nothing here answers the
        // explanation it shows.
        const char* answer;
    } cases[] = {{"android", true, "notRequired"}, {"other", true, "notRequired"}, {"ios", false, "unknown"}};
    for (const Case& c : cases) {
        app::SimRunner sim(Options(c.platform));
        sim.Run(3);
        const nlohmann::json d = sim.Dump();
        const auto& s = d["services"];
        EXPECT_EQ(s["tracking"]["platform"], c.platform);
        EXPECT_EQ(s["tracking"]["stepEnded"], c.ended) << c.platform;
        EXPECT_EQ(s["tracking"]["answer"], c.answer) << c.platform;
        EXPECT_EQ(s["attribution"]["started"], false) << "attribution waits for the game manager";
        EXPECT_TRUE(s["analyticsInitialized"].get<bool>());
        EXPECT_TRUE(s["events"].is_array());
        EXPECT_EQ(s["haptics"]["pulses"], 0);
        // The sound manager exists from the first scene on, silent until a screen plays music.
        EXPECT_TRUE(s["sound"]["music"].is_null());
        EXPECT_EQ(s["sound"]["musicVolume"], 0.0);
        EXPECT_EQ(s["sound"]["sourceVolumes"]["music"], 1.0)
            << "the source's own volume until a screen sets one";
        EXPECT_EQ(HasLine(d, "Tracking explanation shown"), std::string(c.platform) == "ios");
    }
}

TEST(ServicesDumpTest, IosContinueThenAllowEndsTheStep) {
    app::SimRunner sim(Options("ios"));
    // The two clicks walk through both cards: Continue on the explanation in frame 2, then Allow
    // on the dialog in frame 5. Running 8 frames leaves a few after the last click for the answer
    // to arrive.
    sim.LoadScript(R"({"frame": 2, "click": {"path": "TrackingExplanation(Clone)/Card/Continue"}}
{"frame": 5, "click": {"path": "TrackingDialog/Card/Allow"}})");
    sim.Run(8);
    const auto s = sim.Dump()["services"];
    EXPECT_EQ(s["tracking"]["stepEnded"], true);
    EXPECT_EQ(s["tracking"]["answer"], "granted");
    EXPECT_EQ(s["tracking"]["requests"], 1);
}

TEST(ServicesDumpTest, ReachabilityFollowsTheOptionsAndTheScript) {
    {
        app::SimRunner sim(Options("other", "offline"));
        sim.Run(1);
        EXPECT_EQ(sim.Dump()["services"]["reachability"]["mode"], "offline");
    }
    app::SimRunner sim(Options("other"));
    sim.LoadScript(R"({"frame": 2, "reachability": "flaky"})");
    sim.Run(3);
    EXPECT_EQ(sim.Dump()["services"]["reachability"]["mode"], "flaky");
    // Three frames have run, so frame 4 is the next one. LoadScript stands outside the
    // EXPECT_THROW: the unknown mode is expected to surface when Run reaches that frame, not at
    // loading.
    sim.LoadScript(R"({"frame": 4, "reachability": "sometimes"})");
    EXPECT_THROW(sim.Run(2), app::SimError);
}

TEST(ServicesDumpTest, PlatformAndNetworkOptionsAreChecked) {
    auto parse = [](std::vector<std::string> args) { return app::ParseSimArgs(args); };
    EXPECT_EQ(parse({"--platform", "ios"})->platform, "ios");
    EXPECT_EQ(parse({"--offline"})->network, "offline");
    EXPECT_EQ(parse({"--network", "flaky"})->network, "flaky");
    EXPECT_EQ(parse({})->platform, "other");
    EXPECT_EQ(parse({})->network, "auto");
    EXPECT_THROW(parse({"--platform", "windows"}), app::SimError);
    EXPECT_THROW(parse({"--network", "sometimes"}), app::SimError);
    // Both options set the network mode, so giving them together is refused instead of letting one
    // win.
    EXPECT_THROW(parse({"--offline", "--network", "online"}), app::SimError);
}

}  // namespace

namespace {

TEST(ServicesDumpTest, SoundKeysFollowWhatIsHeard) {
    app::SimOptions o;
    o.scene = "SoundTest";
    o.seed = 1;
    app::SimRunner sim(o);
    sim.LoadScript(R"({"frame": 2, "click": {"path": "SoundTest/Coin"}}
{"frame": 4, "click": {"path": "SoundTest/Coin"}}
{"frame": 6, "click": {"path": "SoundTest/Swap"}})");
    sim.Run(3);
    auto sound = sim.Dump()["services"]["sound"];
    EXPECT_EQ(sound["music"], "MainMenuMusic");
    EXPECT_EQ(sound["musicVolume"], 1.0);
    // Comparing the whole object also proves that no other effect has been counted: only the click
    // of frame 2 has happened by now. The braces build a JSON object from name and value pairs.
    EXPECT_EQ(sound["effects"], (nlohmann::json{{"Coin", 1}}));
    // Takes the run to frame 8, past the clicks in frames 4 and 6. The counts add up from the
    // start of the run, so Coin goes from 1 to 2.
    sim.Run(5);
    sound = sim.Dump()["services"]["sound"];
    EXPECT_EQ(sound["effects"], (nlohmann::json{{"Coin", 2}, {"Swap", 1}}));
}

}  // namespace
