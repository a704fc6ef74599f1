/*
 * Appends JSON values to a file, one per line, and checks what is on disk after each kind of
 * append: plain text, escaped newlines, full files, a missing folder and broken UTF-8. Each test
 * names the file, sets the folder and then appends. When a line no longer fits, the current file
 * becomes the .1 file and a new one is begun.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestTemp.h"
#include "engine/log/Log.h"
#include "sdk/JsonLinesFile.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> ReadLines(const fs::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class JsonLinesFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = TestTempPath(std::string("jsonl-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Log::ClearLines();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(JsonLinesFileTest, EachLineIsOnDiskAsSoonAsItIsAppended) {
    sdk::JsonLinesFile file("events.jsonl");
    file.SetFolder(dir.string());
    ASSERT_TRUE(file.Append({{"text", "one"}}));
    // Read while the writer lives: nothing waits in a buffer.
    EXPECT_EQ(ReadLines(dir / "events.jsonl"), (std::vector<std::string>{R"({"text":"one"})"}));
    // A raw newline would split the record in two. JSON writes it as a backslash and n, so one
    // append stays one line.
    ASSERT_TRUE(file.Append({{"text", "line\nbreak \"quoted\""}}));
    const auto lines = ReadLines(dir / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u) << "a newline inside a value stays escaped";
    EXPECT_EQ(nlohmann::json::parse(lines[1])["text"], "line\nbreak \"quoted\"");
}

TEST_F(JsonLinesFileTest, RotatesBeforePassingTheBoundAndKeepsOneOlderFile) {
    const std::uintmax_t bound = 1000;
    sdk::JsonLinesFile file("events.jsonl", bound);
    file.SetFolder(dir.string());
    const nlohmann::json line = {{"text", std::string(90, 'x')}};  // 103 bytes with the newline
    int written = 0;
    for (; written < 35; ++written) {
        ASSERT_TRUE(file.Append(line));
        // Checked after each append, since the bound must hold at all times and not just at the
        // end.
        EXPECT_LE(fs::file_size(dir / "events.jsonl"), bound);
        if (fs::exists(dir / "events.jsonl.1")) {
            EXPECT_LE(fs::file_size(dir / "events.jsonl.1"), bound);
        }
    }
    // The 10th, 19th and 28th lines do not fit and each cause a rotation. Each rotation replaces
    // the older file, so only the last 9 + 8 = 17 lines survive.
    EXPECT_EQ(file.rotations(), 3);  // 9 lines per file: 35 = 9 + 9 + 9 + 8
    EXPECT_EQ(ReadLines(dir / "events.jsonl").size(), 8u);
    EXPECT_EQ(ReadLines(dir / "events.jsonl.1").size(), 9u);
    EXPECT_FALSE(fs::exists(dir / "events.jsonl.2"));
}

TEST_F(JsonLinesFileTest, ALineLongerThanTheBoundStillGetsAFileOfItsOwn) {
    sdk::JsonLinesFile file("events.jsonl", 50);
    file.SetFolder(dir.string());
    // The line is larger than the bound of 50 but is still written. The next append then moves it
    // to the .1 file, because nothing more fits beside it.
    ASSERT_TRUE(file.Append({{"text", std::string(100, 'y')}}));
    ASSERT_TRUE(file.Append({{"text", "z"}}));
    EXPECT_EQ(ReadLines(dir / "events.jsonl"), (std::vector<std::string>{R"({"text":"z"})"}));
    EXPECT_EQ(ReadLines(dir / "events.jsonl.1").size(), 1u);
}

TEST_F(JsonLinesFileTest, AnUnwritableFolderCostsTheLinesWithOneWarning) {
    sdk::JsonLinesFile file("events.jsonl");
    // Append does not create missing folders, so both calls return false and their lines are lost.
    file.SetFolder((dir / "missing" / "deeper").string());
    EXPECT_FALSE(file.Append({{"text", "a"}}));
    EXPECT_FALSE(file.Append({{"text", "b"}}));
    int warnings = 0;
    for (const auto& e : engine::Log::Entries()) warnings += e.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    // Once the folder exists the file works again.
    fs::create_directories(dir / "missing" / "deeper");
    // The same object succeeds here, so an earlier failure does not switch it off for good.
    EXPECT_TRUE(file.Append({{"text", "c"}}));
}

TEST_F(JsonLinesFileTest, BrokenUtf8IsReplacedNotLost) {
    sdk::JsonLinesFile file("events.jsonl");
    file.SetFolder(dir.string());
    // The byte 0xFF never occurs in valid UTF-8. The space after it also ends the hex escape,
    // which would otherwise take in the b.
    ASSERT_TRUE(file.Append({{"text", std::string("bad \xff byte")}}));
    const auto lines = ReadLines(dir / "events.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // accept parses without throwing and rejects invalid UTF-8, so it shows that the bad byte is
    // gone.
    EXPECT_TRUE(nlohmann::json::accept(lines[0])) << lines[0];
}

}  // namespace
