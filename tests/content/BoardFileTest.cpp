/*
 * Checks how board files are parsed and refused. ParseBoardFile turns JSON text into a BoardSetup
 * of stacks and optional offers, and LoadBoardFile does the same for a path, adding the path to
 * the message. The accepting tests compare colour numbers and slots, while the refusing ones
 * expect a BoardFileError and look for the reason in its text. Limits are tried from both sides
 * where that matters, such as 99 and 100 pieces in a cell.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/BoardFile.h"

namespace content {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(BoardFileTest, ReadsCellsBottomFirstAndOffers) {
    const auto setup = ParseBoardFile(R"({
        "cells": { "0": ["Blue", "Blue", "Red"], "36": ["SkyBlue"] },
        "offers": [ ["Green", "Black"], null, [] ]
    })");
    // Colour names become palette numbers: Blue is 0, Red 1, Green 3, Black 7 and SkyBlue 8.
    EXPECT_THAT(setup.cells[0], ElementsAre(0, 0, 1));
    EXPECT_THAT(setup.cells[36], ElementsAre(8));
    for (int c = 1; c < 36; ++c) EXPECT_TRUE(setup.cells[c].empty()) << c;
    ASSERT_TRUE(setup.offers.has_value());
    ASSERT_TRUE((*setup.offers)[0].has_value());
    EXPECT_THAT(*(*setup.offers)[0], ElementsAre(3, 7));
    EXPECT_FALSE((*setup.offers)[1].has_value());
    // An empty list means the same as null: the slot holds no offer.
    EXPECT_FALSE((*setup.offers)[2].has_value());
}

// A missing "offers" key and a short list differ. Without the key the optional itself is empty,
// while a list of one fills slot 0 and leaves slots 1 and 2 explicitly without an offer.
TEST(BoardFileTest, MissingOffersLeaveTheSlotsToTheRefill) {
    const auto setup = ParseBoardFile(R"({"cells": {}})");
    EXPECT_FALSE(setup.offers.has_value());
    const auto shortList = ParseBoardFile(R"({"offers": [["Pink"]]})");
    ASSERT_TRUE(shortList.offers.has_value());
    EXPECT_TRUE((*shortList.offers)[0].has_value());
    EXPECT_FALSE((*shortList.offers)[1].has_value());
    EXPECT_FALSE((*shortList.offers)[2].has_value());
}

// One refused document and a piece of the message it must produce. The label is what identifies
// the case in the test output.
struct BadCase {
    const char* label;
    const char* json;
    const char* messagePart;
};

// GoogleTest finds this overload by its name and argument type. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.label;
}

class BoardFileRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(BoardFileRejects, WithAMessageNamingTheProblem) {
    try {
        ParseBoardFile(GetParam().json);
        // Reached only if the parser did not throw. FAIL records the failure and returns, so the
        // catch below is not involved.
        FAIL() << "accepted " << GetParam().json;
    } catch (const BoardFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().messagePart));
        // Text taken from the document is echoed in the message, so line breaks in it have to be
        // escaped to keep the message on one line.
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardFileRejects,
    ::testing::Values(
        BadCase{"truncated", "{", "not valid JSON"},
        BadCase{"array_document", "[]", "document: expected an object"},
        BadCase{"unknown_key", R"({"cell": {}})", "unknown key \"cell\""},
        BadCase{"cells_not_object", R"({"cells": []})", "cells: expected an object"},
        BadCase{"cell_past_end", R"({"cells": {"37": ["Blue"]}})", "cell 37 is out of range 0..36"},
        BadCase{"cell_negative", R"({"cells": {"-1": ["Blue"]}})", "\"-1\" is not a cell number"},
        BadCase{"cell_not_number", R"({"cells": {"x": ["Blue"]}})", "\"x\" is not a cell number"},
        BadCase{"cell_leading_zero", R"({"cells": {"07": ["Blue"]}})", "\"07\" is not a cell number"},
        BadCase{"stack_not_array", R"({"cells": {"3": "Blue"}})", "cells.3: expected an array"},
        BadCase{"colour_wrong_case", R"({"cells": {"3": ["Blue", "blue"]}})",
                "cells.3[1]: unknown colour \"blue\""},
        BadCase{"colour_not_string", R"({"cells": {"3": [1]}})", "cells.3[0]: expected a colour name"},
        BadCase{"offers_not_array", R"({"offers": {}})", "offers: expected an array"},
        BadCase{"too_many_slots", R"({"offers": [null, null, null, null]})", "4 slots given"},
        BadCase{"offer_too_tall",
                R"({"offers": [["Red","Red","Red","Red","Red","Red","Red","Red","Red","Red","Red"]]})",
                "offers[0]: 11 pieces, at most 10"},
        BadCase{"offer_not_array", R"({"offers": [true]})", "offers[0]: expected an array"},
        BadCase{"number_beyond_double", R"({"cells": {"3": [1e400]}})", "not valid JSON: number overflow"},
        BadCase{"cell_minus_zero", R"({"cells": {"-0": ["Blue"]}})", "\"-0\" is not a cell number"},
        // Found by fuzz/board_file: a name with a newline broke the one-line message.
        BadCase{"colour_with_newline", R"({"cells": {"3": ["Re\nd"]}})", "unknown colour \"Re\\nd\""},
        BadCase{"key_with_control_byte", R"({"ce\u0001lls": {}})", "unknown key \"ce\\x01lls\""},
        BadCase{"cell_plus", R"({"cells": {"+3": ["Blue"]}})", "\"+3\" is not a cell number"}));

// The JSON reader stops at a NUL byte; what follows it must not be ignored.
TEST(BoardFileTest, BytesAfterANulAreNotIgnored) {
    try {
        // The length is given because a string built from the bare literal would end at the NUL.
        // The JSON object fills bytes 0 to 11, so the NUL sits at byte 12, counted from 0. The 22
        // bytes also take in the literal's own terminator.
        ParseBoardFile(std::string("{\"cells\":{}}\0not json", 22));
        FAIL() << "accepted";
    } catch (const BoardFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr("NUL byte at byte 12"));
    }
}

// A directory, a FIFO, a device or a huge file is refused at once, with its own reason.
TEST(BoardFileTest, InputThatIsNotASmallFileIsRefusedUnread) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hexpile-boardfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Opening a FIFO for reading normally blocks until a writer appears, and here none does. The
    // loader must therefore look at the file type before it opens the path, or this test would
    // hang.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::ofstream(dir / "huge.json").close();
    // Sets the length to 3 GiB without writing the data. The ull suffix matters, since 3 << 30
    // does not fit in a 32-bit int.
    std::filesystem::resize_file(dir / "huge.json", 3ull << 30);
    const std::pair<std::string, const char*> cases[] = {
        {dir.string(), "is a directory"},
        {(dir / "fifo").string(), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {(dir / "huge.json").string(), "is larger than"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        try {
            LoadBoardFile(path);
            FAIL();
        } catch (const BoardFileError& e) {
            // Compares the whole message. Only the size refusal goes on to state its limit,
            // 1048576 bytes or 1 MiB.
            EXPECT_EQ(std::string(e.what()),
                      "board file " + path + ": " + reason +
                          (std::string(reason) == "is larger than" ? " 1048576 bytes" : ""));
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(BoardFileTest, CellHeightLimit) {
    // Builds a document with the given number of Reds in cell 5, putting a comma before each piece
    // but the first.
    auto doc = [](int pieces) {
        std::string s = R"({"cells": {"5": [)";
        for (int i = 0; i < pieces; ++i) s += std::string(i ? "," : "") + "\"Red\"";
        return s + "]}}";
    };
    // The literal 99 pins the limit itself, so changing kMaxPiecesPerCell also fails here.
    EXPECT_EQ(ParseBoardFile(doc(BoardSetup::kMaxPiecesPerCell)).cells[5].size(), 99u);
    try {
        ParseBoardFile(doc(BoardSetup::kMaxPiecesPerCell + 1));
        FAIL();
    } catch (const BoardFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr("cells.5: 100 pieces, at most 99 allowed"));
    }
}

TEST(BoardFileTest, LoadNamesThePath) {
    const auto path = (std::filesystem::temp_directory_path() / "hexpile_boardfile_test.json").string();
    {
        // The inner scope closes the stream, so the text is on disk before LoadBoardFile reads it.
        std::ofstream out(path);
        // Cell 99 lies beyond 36 and is refused even though its stack is empty.
        out << R"({"cells": {"99": []}})";
    }
    try {
        LoadBoardFile(path);
        FAIL();
    } catch (const BoardFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(path));
        EXPECT_THAT(e.what(), HasSubstr("out of range"));
    }
    std::remove(path.c_str());
    // The file has just been removed. A path that cannot be opened must raise the same error type
    // as bad content, so callers need to catch only one.
    EXPECT_THROW(LoadBoardFile(path), BoardFileError);
}

}  // namespace
}  // namespace content
