/*
 * Checks that analytics events are kept until Initialize, written in order as JSON lines, and held
 * to a bounded file size. The analytics state is static, so the fixture resets it around each test
 * and points the data folder at a directory named after that test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestTemp.h"
#include "engine/app/LaunchOptions.h"
#include "sdk/Analytics.h"
#include "sdk/JsonLinesFile.h"

namespace fs = std::filesystem;
using Status = sdk::Analytics::ProgressionStatus;

namespace {

class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = TestTempPath(std::string("analytics-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Set before any test calls Initialize, so that the event file lands in the test's own
        // directory.
        engine::LaunchOptions::Current().dataDir = dir.string();
        sdk::Analytics::Reset();
    }
    void TearDown() override {
        sdk::Analytics::Reset();
        engine::LaunchOptions::Current().dataDir.clear();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(AnalyticsTest, EventsBeforeInitialiseWaitAndKeepTheirOrder) {
    sdk::Analytics::NewProgressionEvent(Status::Start, "First_Loading");
    // Before Initialize an event leaves no trace in the file or in Lines; it shows up afterwards,
    // ahead of newer ones.
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
    EXPECT_TRUE(sdk::Analytics::Lines().empty());
    sdk::Analytics::Initialize();
    sdk::Analytics::NewProgressionEvent(Status::Fail, "Level3Failed");
    EXPECT_EQ(sdk::Analytics::Lines(),
              (std::vector<std::string>{"Start First_Loading", "Fail Level3Failed"}));
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<std::string> statuses;
    for (std::string line; std::getline(in, line);) statuses.push_back(nlohmann::json::parse(line)["status"]);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Start", "Fail"}));
}

TEST_F(AnalyticsTest, TheFileStaysUnderOneMegabyte) {
    sdk::Analytics::Initialize();
    const std::string text(1000, 'x');
    // At over 1000 bytes per line, 1200 lines exceed the 1,048,576 byte limit and force a
    // rotation.
    for (int i = 0; i < 1200; ++i) sdk::Analytics::NewProgressionEvent(Status::Start, text);
    const auto limit = sdk::JsonLinesFile::kDefaultMaxBytes;
    EXPECT_EQ(limit, 1024u * 1024u);
    ASSERT_TRUE(fs::exists(dir / "analytics.jsonl.1"));
    EXPECT_LE(fs::file_size(dir / "analytics.jsonl"), limit);
    EXPECT_LE(fs::file_size(dir / "analytics.jsonl.1"), limit);
    // A line here is expected to stay below 2000 bytes, so a file rotated only when the next line
    // no longer fits ends within that distance of the limit.
    EXPECT_GT(fs::file_size(dir / "analytics.jsonl.1"), limit - 2000) << "rotated only when full";
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl.2"));
}

}  // namespace
