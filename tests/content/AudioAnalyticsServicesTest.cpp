/*
 * Checks when content::StartAttribution starts the attribution SDK and which consent and user id
 * it passes on. Launch options, preferences, consent answers and the SDK's state are all
 * process-wide, so the fixture sets them up before each test and puts them back afterwards. A test
 * sets the answers first, then calls StartAttribution and reads the result from sdk::Attribution.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestTemp.h"
#include "content/AudioAnalyticsServices.h"
#include "engine/app/LaunchOptions.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/att_consent/ConsentAnswers.h"
#include "sdk/Attribution.h"

namespace fs = std::filesystem;

namespace {

using Answer = ConsentAnswers::Answer;

class StartAttributionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = TestTempPath(std::string("startattr-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        engine::LaunchOptions::Current().dataDir = dir.string();
        engine::PlayerPrefs::Use(&store);
        sdk::Attribution::Reset();
        ConsentAnswers::Shared().Reset();
    }
    void TearDown() override {
        sdk::Attribution::Reset();
        ConsentAnswers::Shared().Reset();
        // PlayerPrefs was given the address of a member, so it must let go before the fixture is
        // destroyed.
        engine::PlayerPrefs::Use(nullptr);
        engine::LaunchOptions::Current().dataDir.clear();
        fs::remove_all(dir);
    }
    fs::path dir;
    engine::PreferenceStore store;
};

TEST_F(StartAttributionTest, NothingStartsBeforeTheTrackingStepEnds) {
    content::StartAttribution();
    EXPECT_FALSE(sdk::Attribution::started());
    // No consent may be recorded either, not merely no start.
    EXPECT_FALSE(sdk::Attribution::consent().set);
}

TEST_F(StartAttributionTest, TheRealAnswersAndThisInstallsIdAreHandedOver) {
    ConsentAnswers& a = ConsentAnswers::Shared();
    a.tracking = Answer::NotRequired;  // Android: nothing asked
    a.trackingStepEnded = true;
    // The advertising form never answered: not consented, although the tracking step "accepted".
    ConsentAnswers::Shared().trackingStepEnded = true;
    content::StartAttribution();
    EXPECT_TRUE(sdk::Attribution::started());
    // An unanswered form counts as under GDPR with both uses refused.
    EXPECT_TRUE(sdk::Attribution::consent().underGdpr);
    EXPECT_FALSE(sdk::Attribution::consent().dataUsage);
    EXPECT_FALSE(sdk::Attribution::consent().adPersonalization);
    EXPECT_EQ(sdk::Attribution::customerUserId(), sdk::InstallId::Get());
    // A fixed text would be the same for every install.
    EXPECT_NE(sdk::Attribution::customerUserId(), "UniqueID");
}

}  // namespace
