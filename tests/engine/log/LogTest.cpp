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

}  // namespace
}  // namespace engine::test
