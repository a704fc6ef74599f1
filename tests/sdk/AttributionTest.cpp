/*
 * Checks that attribution starts only after a consent answer, that earlier events are held until
 * then, and that the install id is created once and kept. Attribution state is static and is reset
 * around each test. Calls and events are read back from attribution.jsonl in the test's own
 * directory, while the install id goes through PlayerPrefs to a store made by the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "TestTemp.h"
#include "engine/app/LaunchOptions.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "sdk/Attribution.h"

namespace fs = std::filesystem;

namespace {

class AttributionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = TestTempPath(std::string("attr-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::LaunchOptions::Current().dataDir = dir.string();
        sdk::Attribution::Reset();
        // Emptied so that a warning found later belongs to this test.
        engine::Log::ClearLines();
    }
    void TearDown() override {
        sdk::Attribution::Reset();
        // The stores are locals of the test bodies and are gone by now, so PlayerPrefs must not
        // keep pointing at one.
        engine::PlayerPrefs::Use(nullptr);
        engine::LaunchOptions::Current().dataDir.clear();
        fs::remove_all(dir);
    }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "attribution.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            // The time differs on each run; without it the records can be compared exactly.
            j.erase("time");
            out.push_back(j);
        }
        return out;
    }
    fs::path dir;
};

TEST_F(AttributionTest, StartIsRefusedUntilConsentIsSettledAndEventsWaitForIt) {
    sdk::Attribution::SendEvent("af_login", {{"af_login", "Login"}});
    sdk::Attribution::Start();
    EXPECT_FALSE(sdk::Attribution::started());
    EXPECT_EQ(sdk::Attribution::eventsHeld(), 1);

    // Refusing both uses is still an answer: it settles the consent and allows Start, and the
    // record says underGdpr is true.
    sdk::Attribution::SetConsentDataGdpr(false, false);
    sdk::Attribution::SetCustomerUserId("id-1");
    sdk::Attribution::Start();
    sdk::Attribution::SendEvent("af_level", {{"af_event_start", "PlayBtnClick"}});
    EXPECT_TRUE(sdk::Attribution::started());
    // The held login event goes out on Start, ahead of the level event sent afterwards, so two are
    // sent and none is held.
    EXPECT_EQ(sdk::Attribution::eventsSent(), 2);
    EXPECT_EQ(sdk::Attribution::eventsHeld(), 0);

    // The refused start is recorded as well, and the login event appears after the successful
    // start although it was sent first.
    const std::vector<nlohmann::json> expected = {
        {{"call", "start"}, {"refused", "no consent data"}},
        {{"call", "setConsentData"}, {"underGdpr", true}, {"dataUsage", false}, {"adPersonalization", false}},
        {{"call", "setCustomerUserId"}, {"customerUserId", "id-1"}},
        {{"call", "start"}},
        {{"event", "af_login"}, {"values", {{"af_login", "Login"}}}},
        {{"event", "af_level"}, {"values", {{"af_event_start", "PlayBtnClick"}}}},
    };
    EXPECT_EQ(Lines(), expected);
    bool warned = false;
    // A position of 0 means the line begins with this text, not merely contains it.
    for (const auto& l : engine::Log::Lines()) warned |= l.find("Attribution start refused") == 0;
    EXPECT_TRUE(warned);
}

TEST_F(AttributionTest, NotUnderGdprIsAnAnswerToo) {
    sdk::Attribution::SetConsentDataNotUnderGdpr();
    sdk::Attribution::Start();
    EXPECT_TRUE(sdk::Attribution::started());
    EXPECT_FALSE(sdk::Attribution::consent().underGdpr);
    const auto state = sdk::Attribution::State();
    EXPECT_EQ(state["consent"]["underGdpr"], false);
    EXPECT_EQ(state["customerUserIdSet"], false);
}

TEST_F(AttributionTest, InstallIdIsRandomPerInstallAndKeptOnce) {
    engine::PreferenceStore first(dir / "a.json");
    engine::PlayerPrefs::Use(&first);
    const std::string id = sdk::InstallId::Get();
    // The shape of a version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a or
    // b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(sdk::InstallId::Get(), id);
    {
        // Stored at once: a later launch reads the same id from disk.
        engine::PreferenceStore reopened(dir / "a.json");
        engine::PlayerPrefs::Use(&reopened);
        EXPECT_EQ(sdk::InstallId::Get(), id);
    }
    engine::PreferenceStore other(dir / "b.json");
    engine::PlayerPrefs::Use(&other);
    // The new store holds no id, so a new one is generated; nothing is carried over in memory from
    // the first store.
    EXPECT_NE(sdk::InstallId::Get(), id) << "another install gets its own id";
    EXPECT_NE(id, "UniqueID");
}

TEST_F(AttributionTest, ADamagedStoredIdIsReplaced) {
    engine::PreferenceStore store(dir / "a.json");
    engine::PlayerPrefs::Use(&store);
    engine::PlayerPrefs::SetString(sdk::InstallId::kInstallIdKey, "UniqueID");
    const std::string id = sdk::InstallId::Get();
    // A UUID is 32 hex digits and 4 hyphens. The stored text does not have that form, so it is
    // replaced, and the new id is written back under the same key.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(engine::PlayerPrefs::GetString(sdk::InstallId::kInstallIdKey), id);
}

}  // namespace
