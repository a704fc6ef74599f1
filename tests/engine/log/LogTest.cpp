#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "TestTemp.h"
#include "engine/log/Log.h"

namespace engine::test {
namespace {

TEST(LogTest, MemoryAndFileSinksKeepLinesInOrder) {
    Log::ClearLines();
    const std::string path = TestTempPath("log_test.txt").string();
    std::remove(path.c_str());
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("No One To Jump");
    Log::Warning("second");
    Log::Error("third");
    Log::CloseFile();
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"No One To Jump", "second", "third"}));
    EXPECT_EQ(Log::Entries()[1].level, LogLevel::Warning);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] No One To Jump\n[warning] second\n[error] third\n");

    Log::SetMemoryCapacity(2);
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"second", "third"}));
    Log::SetMemoryCapacity(200000);
    EXPECT_FALSE(Log::OpenFile("/nonexistent-dir/x/log.txt"));
    Log::Info("still logs");
    EXPECT_EQ(Log::Lines().back(), "still logs");
}

// A long session of long lines (whole records logged on every save) stays within the byte cap
// with the default line cap untouched, and the newest lines are the ones kept.
TEST(LogTest, MemoryBufferIsCappedByBytesToo) {
    Log::ClearLines();
    Log::SetTerminal(false);
    const std::string record(1000, 'x');
    for (int i = 0; i < 20000; ++i) Log::Info(std::to_string(i) + record);  // 20 MB of text
    EXPECT_LE(Log::MemoryBytes(), 4u << 20);
    EXPECT_GT(Log::MemoryBytes(), 3u << 20);
    EXPECT_EQ(Log::Lines().back(), "19999" + record);

    Log::SetMemoryByteCapacity(10);
    Log::Info("a line longer than the cap");
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{"a line longer than the cap"});
    Log::SetMemoryByteCapacity(4u << 20);
    Log::ClearLines();
    EXPECT_EQ(Log::MemoryBytes(), 0u);
    Log::SetTerminal(true);
}

}  // namespace
}  // namespace engine::test
