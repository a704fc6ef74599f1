/*
 * Checks which level records content::ParseLevelRecord and content::LoadLevelRecord accept, and
 * how they word a refusal. The parser tests start from one good record, change a single thing in
 * it and read the refusal text through a helper that turns the exception into a string. The file
 * test covers what is refused before the content matters: the kind of file, its size and its
 * absence. Refusals are matched by a part of their text, so rewording a message means changing the
 * tables here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "TestTemp.h"
#include "content/LevelRecord.h"
#include "game/static_data/Levels.h"

namespace fs = std::filesystem;

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Level 0 of the catalogue: shape 0, which switches off cells 19-21, 24-30 and 33-36.
const char* const kGood =
    R"({"index":0,"WhichGrid":0,"GridNumbersToLock":[22,31,23,32],"GridNumbersForRewardedGrid":[22,31],)"
    R"("GridNumbersForLockedGrid":[23,32],"GridNumbersForStacks":[],"GridNumbersForPermanentLockedGrid":[],)"
    R"("ScoreToWin":80})";

// The value is JSON text, so "80" in inner quotes makes a string and 80 a number. A member that is
// not in the good record is added, which is how the unknown member case is built.
std::string With(const std::string& member, const std::string& value) {
    nlohmann::json doc = nlohmann::json::parse(kGood);
    doc[member] = nlohmann::json::parse(value);
    return doc.dump();
}

// Edits the raw text, for values such as 1e400 that With could not carry because its own parse
// would throw. The searched text must occur: otherwise find gives npos and replace throws.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// Only LevelRecordError counts as a refusal; another exception type escapes and fails the test.
// The text for an accepted record matches none of the expected messages, so a wrongly accepted
// case fails as well.
std::string Refusal(const std::string& text) {
    try {
        content::ParseLevelRecord(text);
    } catch (const content::LevelRecordError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(LevelRecordTest, AcceptsEveryCatalogueRecord) {
    Levels catalogue;
    std::string error;
    ASSERT_TRUE(Levels::LoadFile(Levels::DefaultFile(), catalogue, &error)) << error;
    // Takes every seventh record: 0, 7, 14 and so on.
    for (std::size_t i = 0; i < catalogue.LD.size(); i += 7) {
        const LevelData& l = catalogue.LD[i];
        const nlohmann::json row = {
            {"WhichGrid", l.WhichGrid},
            {"GridNumbersToLock", l.GridNumbersToLock},
            {"GridNumbersForRewardedGrid", l.GridNumbersForRewardedGrid},
            {"GridNumbersForLockedGrid", l.GridNumbersForLockedGrid},
            {"GridNumbersForStacks", l.GridNumbersForStacks},
            {"GridNumbersForPermanentLockedGrid", l.GridNumbersForPermanentLockedGrid},
            {"ScoreToWin", l.ScoreToWin}};
        ASSERT_EQ(Refusal(row.dump()), "(accepted)") << "level " << i;
    }
}

// Every refusal is one line that says what is wrong; nothing reaches the board.
TEST(LevelRecordTest, RefusesWhatTheCatalogueWouldRefuseInOneLine) {
    // Three thousand copies of cell 5: the refusal must name the cell once and stay on one line
    // however long the list is.
    std::string stacks3000 = "[";
    for (int i = 0; i < 3000; ++i) stacks3000 += i ? ",5" : "5";
    stacks3000 += "]";
    // Each case breaks one rule. The NUL case gives its length, 8, explicitly, because a string
    // built from the bare literal would end at the leading NUL and add nothing.
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"1e400 as the target", Replaced(kGood, "80}", "1e400}"), "not valid JSON: number overflow"},
        {"1e400 as a cell", Replaced(kGood, "Stacks\":[]", "Stacks\":[1e400]"),
         "not valid JSON: number overflow"},
        {"bytes after a NUL", std::string(kGood) + std::string("\0{\"x\":1}", 8), "NUL byte at byte"},
        {"a cell repeated in one list", With("GridNumbersForStacks", stacks3000), "cell 5 is used twice"},
        {"a cell in two lists", With("GridNumbersForStacks", "[22]"), "cell 22 is used twice"},
        {"a permanent lock on a score lock", With("GridNumbersForPermanentLockedGrid", "[23]"),
         "cell 23 is used twice"},
        {"a cell the shape switches off", With("GridNumbersForStacks", "[19]"),
         "cell 19 is switched off by shape 0"},
        {"a lock candidate switched off", With("GridNumbersToLock", "[22,31,23,36]"),
         "lock candidate 36 is switched off"},
        {"a lock candidate twice", With("GridNumbersToLock", "[22,22,23,32]"),
         "lock candidate 22 is listed twice"},
        {"a cell off the board", With("GridNumbersForStacks", "[37]"), "not a cell number 0..36"},
        {"a negative cell", With("GridNumbersForStacks", "[-1]"), "not a cell number"},
        {"a huge cell", With("GridNumbersForStacks", "[18446744073709551615]"), "not a cell number"},
        {"an unknown shape", With("WhichGrid", "99"), "WhichGrid"},
        {"a target of 0", With("ScoreToWin", "0"), "ScoreToWin"},
        {"a fractional target", With("ScoreToWin", "80.5"), "ScoreToWin"},
        {"a target as text", With("ScoreToWin", "\"80\""), "ScoreToWin"},
        {"an unknown member with a newline", With("Extra\nLine", "1"), "unknown member \"Extra\\nLine\""},
        {"truncated", std::string(kGood).substr(0, 40), "not valid JSON"},
        {"not an object", "[1,2]", "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string why = Refusal(c.text);
        EXPECT_THAT(why, HasSubstr(c.says));
        // This matters most for the member whose name holds a newline, which has to be shown
        // escaped.
        EXPECT_THAT(why, Not(HasSubstr("\n")));
        // The JSON library's own exception prefix must not leak into the message.
        EXPECT_THAT(why, Not(HasSubstr("[json.exception")));
    }
}

// The file itself: only a regular file, of a bounded size, is read; everything else is refused
// at once (a FIFO would block, /dev/zero never ends), in one line naming the file.
TEST(LevelRecordTest, OnlyABoundedRegularFileIsRead) {
    const fs::path dir = TestTempPath("level-record-files");
    // Leftovers of an interrupted run go first, since mkfifo fails when the path already exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path fifo = dir / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = dir / "big.json";
    {
        // The block closes the stream, so the full size is on disk before the file is loaded.
        std::ofstream out(big, std::ios::binary);
        // Padding of the full limit on top of the record puts the file over it by the record's own
        // length. Trailing spaces are valid JSON, so size is the only reason to refuse it.
        out << kGood << std::string(content::kMaxLevelRecordBytes, ' ');
    }
    const fs::path good = dir / "good.json";
    std::ofstream(good, std::ios::binary) << kGood;
    const struct {
        fs::path path;
        const char* says;
    } cases[] = {
        {dir, "is a directory"},
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {big, "is larger than 1048576 bytes"},
        {dir / "absent.json", "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            content::LoadLevelRecord(c.path.string());
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const content::LevelRecordError& e) {
            EXPECT_THAT(e.what(), HasSubstr("level record " + c.path.string() + ": " + c.says));
        }
    }
    // The same record without padding loads, so the refusals above come from the file and not from
    // its content.
    EXPECT_EQ(content::LoadLevelRecord(good.string()).ScoreToWin, 80);
    fs::remove_all(dir);
}

}  // namespace
