/*
 * Runs one table of ad and consent arguments through both the play and the sim parser and expects
 * the same service settings from each. Refusals are compared as well, though they arrive
 * differently: PlayOptions::Parse returns false and fills an error string, while ParseSimArgs
 * throws SimError. Either way the message must name the option.
 */
#include <gtest/gtest.h>

#include "app/PlayOptions.h"
#include "app/SimError.h"
#include "app/SimOptions.h"

namespace {

TEST(ServiceOptions, PlayAndSimReadTheAdAndConsentOptionsAlike) {
    struct Case {
        std::vector<std::string> args;
        sdk::AdsMode ads;
        sdk::ConsentRegion region;
    };
    // The empty case pins the defaults, Ok and Other, for both commands.
    const Case cases[] = {
        {{}, sdk::AdsMode::Ok, sdk::ConsentRegion::Other},
        {{"--ads", "fail"}, sdk::AdsMode::Fail, sdk::ConsentRegion::Other},
        {{"--ads=slow", "--consent-region=eea"}, sdk::AdsMode::Slow, sdk::ConsentRegion::EEA},
        {{"--consent-region", "other", "--ads", "none"}, sdk::AdsMode::None, sdk::ConsentRegion::Other},
    };
    for (const Case& c : cases) {
        app::PlayOptions p;
        std::string error;
        ASSERT_TRUE(app::PlayOptions::Parse(c.args, p, error)) << error;
        EXPECT_EQ(p.services.ads, c.ads);
        EXPECT_EQ(p.services.consentRegion, c.region);
        std::vector<std::string> simArgs;
        for (const std::string& a : c.args) {  // CLI11 takes the split form
            // "--ads=slow" becomes "--ads" and "slow"; an argument without '=' passes through
            // unchanged.
            auto eq = a.find('=');
            if (eq == std::string::npos) {
                simArgs.push_back(a);
            } else {
                simArgs.push_back(a.substr(0, eq));
                simArgs.push_back(a.substr(eq + 1));
            }
        }
        auto s = app::ParseSimArgs(simArgs);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->services.ads, c.ads);
        EXPECT_EQ(s->services.consentRegion, c.region);
    }
}

TEST(ServiceOptions, BadValuesAreRefusedNamingTheOption) {
    // "OK" shows that values are case-sensitive, and "" that an empty value does not fall back to
    // the default.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--ads", "maybe"}, {"--ads", "OK"}, {"--consent-region", "us"}, {"--consent-region", ""}}) {
        app::PlayOptions p;
        std::string error;
        EXPECT_FALSE(app::PlayOptions::Parse(args, p, error)) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
        try {
            app::ParseSimArgs(args);
            // Reached only when nothing was thrown; without it an accepted bad value would pass
            // unnoticed.
            ADD_FAILURE() << "sim accepted " << args[0] << " " << args[1];
        } catch (const app::SimError& e) {
            EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << e.what();
        }
    }
    app::PlayOptions p;
    std::string error;
    EXPECT_FALSE(app::PlayOptions::Parse({"--ads"}, p, error));
    EXPECT_NE(error.find("needs a value"), std::string::npos);
}

}  // namespace
