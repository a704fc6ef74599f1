#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/SimError.h"
#include "app/SimOptions.h"
#include "app/SimRunner.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

app::SimOptions Level() {
    app::SimOptions o;
    o.scene = "GamePlay";
    o.seed = 4;
    o.level = 3;
    return o;
}

// What a script's `game` action leaves in the player record, or the one line it was refused with.
struct Outcome {
    std::string error;
    nlohmann::json game;
    nlohmann::json log;
};

Outcome RunAction(const std::string& action) {
    app::SimRunner sim(Level());
    Outcome out;
    try {
        sim.LoadScript(R"({"frame": 2, "game": )" + action + "}");
        sim.Run(3);
    } catch (const app::SimError& e) {
        out.error = e.what();
    }
    const nlohmann::json d = sim.Dump();
    out.game = d["game"];
    out.log = d["log"];
    return out;
}

// A value the record cannot hold as given (it would be stored as null, wrap, or be changed by the
// next start) is refused with the script's one-line error and changes nothing.
TEST(GameScriptActionTest, SetRefusesWhatTheRecordCannotHold) {
    const struct {
        const char* set;
        const char* says;
    } refused[] = {
        {R"({"TotalCoins": 1e39})", "TotalCoins"},
        {R"({"TotalCoins": -5})", "TotalCoins"},
        {R"({"SwapStacksPowerUp": 3000000000})", "SwapStacksPowerUp"},
        {R"({"StackHammerPowerUp": -2147483648})", "StackHammerPowerUp"},
        {R"({"GridHammerStacksPowerUp": -1})", "GridHammerStacksPowerUp"},
        {R"({"RefreshComingStacksPowerUp": 2.5})", "RefreshComingStacksPowerUp"},
        {R"({"StackHammerPowerUp": 18446744073709551615})", "StackHammerPowerUp"},
        {R"({"TotalCoins": "100"})", "TotalCoins"},
        {R"({"Gems": 5})", "unknown field \"Gems\""},
    };
    const Outcome before = RunAction(R"({"set": {}})");
    ASSERT_EQ(before.error, "");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.set);
        const Outcome r = RunAction(std::string(R"({"set": )") + c.set + "}");
        EXPECT_THAT(r.error, StartsWith("script:1: game: set"));
        EXPECT_THAT(r.error, HasSubstr(c.says));
        EXPECT_THAT(r.error, Not(HasSubstr("\n")));
        EXPECT_EQ(r.game["coins"], before.game["coins"]);
        EXPECT_EQ(r.game["powerUps"], before.game["powerUps"]);
    }
    // The edges of what it can hold are set as given.
    const Outcome edge =
        RunAction(R"({"set": {"TotalCoins": 0, "SwapStacksPowerUp": 2147483647, "StackHammerPowerUp": 0}})");
    EXPECT_EQ(edge.error, "");
    EXPECT_EQ(edge.game["coins"], 0.0);
    EXPECT_EQ(edge.game["powerUps"]["SwapStacksPowerUp"], 2147483647);
    EXPECT_EQ(edge.game["powerUps"]["StackHammerPowerUp"], 0);
}

TEST(GameScriptActionTest, AnUnknownCallIsOneLineWithNoWarningBeforeIt) {
    const Outcome r = RunAction(R"({"call": "NoSuchMethod"})");
    EXPECT_EQ(r.error, "script:1: game: call: no method \"NoSuchMethod\"");
    ASSERT_TRUE(r.log.is_array());
    for (const auto& line : r.log) EXPECT_THAT(line.get<std::string>(), Not(HasSubstr("NoSuchMethod")));
    EXPECT_EQ(RunAction(R"({"call": "CheckForFail"})").error, "");
}

}  // namespace
