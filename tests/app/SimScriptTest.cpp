/*
 * Checks the reader that turns a script, one JSON object per line, into a frame-sorted list of
 * actions. Good scripts are compared field by field, and bad ones must fail with a SimError that
 * gives the file name, the line number and the reason on a single line. Loading from disk is
 * tested separately for paths that cannot be used as scripts. Custom action names come from a
 * global registry, so the test that adds one also removes it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/SimError.h"
#include "app/SimScript.h"
#include "engine/sim/SimRegistry.h"

namespace app {
namespace {

using ::testing::HasSubstr;

TEST(SimScript, ParsesEveryBuiltInActionInFrameOrder) {
    // The lines are out of frame order on purpose. One ends in a carriage return and the last has
    // no newline, and both must still parse.
    const char* text =
        "# comment lines and blank lines are skipped\n"
        "\n"
        "{\"frame\": 5, \"down\": [10, 20.5]}\n"
        "{\"frame\": 2, \"click\": {\"path\": \"Board/Cell 3\"}}\n"
        "{\"frame\": 6, \"move\": {\"id\": 42}}\n"
        "{\"frame\": 7, \"up\": [11, 21]}\r\n"
        "{\"frame\": 8, \"drag\": {\"from\": {\"id\": 7}, \"to\": [1, 2], \"frames\": 4}}\n"
        "{\"frame\": 9, \"key\": {\"down\": \"LeftArrow\"}}\n"
        "{\"frame\": 9, \"key\": {\"up\": \"space\"}}\n"
        "{\"frame\": 9, \"key\": \"Enter\"}\n"
        "{\"frame\": 2, \"dump\": \"a.json\"}";
    SimScript s = ParseSimScript(text, "t.jsonl");
    ASSERT_EQ(s.actions.size(), 9u);
    using T = SimAction::Type;
    // Sorted by frame, ties kept in line order.
    EXPECT_EQ(s.actions[0].type, T::Click);
    EXPECT_EQ(s.actions[0].line, 4);
    EXPECT_EQ(s.actions[0].from.kind, SimTarget::Kind::Path);
    EXPECT_EQ(s.actions[0].from.path, "Board/Cell 3");
    EXPECT_EQ(s.actions[1].type, T::Dump);
    EXPECT_EQ(s.actions[1].file, "a.json");
    EXPECT_EQ(s.actions[2].type, T::Down);
    EXPECT_FLOAT_EQ(s.actions[2].from.y, 20.5f);
    EXPECT_EQ(s.actions[3].type, T::Move);
    EXPECT_EQ(s.actions[3].from.id, 42);
    EXPECT_EQ(s.actions[4].type, T::Up);
    EXPECT_EQ(s.actions[5].type, T::Drag);
    EXPECT_EQ(s.actions[5].frames, 4);
    EXPECT_EQ(s.actions[5].from.kind, SimTarget::Kind::Id);
    EXPECT_EQ(s.actions[5].to.kind, SimTarget::Kind::Point);
    EXPECT_EQ(s.actions[6].type, T::KeyDown);
    EXPECT_EQ(s.actions[6].key, engine::KeyCode::LeftArrow);
    EXPECT_EQ(s.actions[7].type, T::KeyUp);
    EXPECT_EQ(s.actions[7].key, engine::KeyCode::Space);
    EXPECT_EQ(s.actions[8].type, T::KeyPress);
    // "Enter" is accepted as another name for the Return key.
    EXPECT_EQ(s.actions[8].key, engine::KeyCode::Return);
    // The drag's release comes `frames` after its press.
    EXPECT_EQ(s.LastFrame(), 12);
}

TEST(SimScript, DragFramesDefaultToTen) {
    SimScript s = ParseSimScript(R"({"frame": 3, "drag": {"from": [0, 0], "to": [5, 5]}})", "d");
    ASSERT_EQ(s.actions.size(), 1u);
    EXPECT_EQ(s.actions[0].frames, 10);
    // Pressed in frame 3 and released ten frames later gives 13.
    EXPECT_EQ(s.LastFrame(), 13);
}

// Pairs one malformed script line with a fragment of the message it must cause. A fragment rather
// than the whole text leaves room to reword messages.
struct BadLine {
    const char* line;
    const char* reason;
    // Test names show the expected complaint, not bytes.
    friend void PrintTo(const BadLine& b, std::ostream* os) { *os << b.reason; }
};

class SimScriptBadLine : public ::testing::TestWithParam<BadLine> {};

// Every malformed line is reported with the file and its line number, after a good first line.
TEST_P(SimScriptBadLine, NamesFileAndLine) {
    std::string text = std::string("{\"frame\": 1, \"down\": [1, 1]}\n") + GetParam().line + "\n";
    try {
        ParseSimScript(text, "bad.jsonl");
        FAIL() << "accepted: " << GetParam().line;
    } catch (const SimError& e) {
        std::string msg = e.what();
        EXPECT_THAT(msg, ::testing::StartsWith("bad.jsonl:2: "));
        EXPECT_THAT(msg, HasSubstr(GetParam().reason));
        // The message may quote the script's own text, so control characters in it must be escaped
        // to keep the report on one line.
        EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
    }
}

// The limits are tested just outside: a click in frame 10000000 would be released in 10000001, one
// too many, and a drag may last 10000 frames but not 10001. The last two cases hold a newline and
// a control character, which must come back escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimScriptBadLine,
    ::testing::Values(
        BadLine{"{\"frame\": 1, \"down\": [1, 1]", "not valid JSON"}, BadLine{"[1, 2]", "JSON object"},
        BadLine{"{\"down\": [1, 1]}", "missing \"frame\""},
        BadLine{"{\"frame\": 0, \"down\": [1, 1]}", "\"frame\""},
        BadLine{"{\"frame\": 1.5, \"down\": [1, 1]}", "\"frame\""},
        BadLine{"{\"frame\": \"3\", \"down\": [1, 1]}", "\"frame\""}, BadLine{"{\"frame\": 2}", "no action"},
        BadLine{"{\"frame\": 2, \"down\": [1, 1], \"up\": [1, 1]}", "more than one action"},
        BadLine{"{\"frame\": 2, \"jump\": 3}", "unknown action 'jump'"},
        BadLine{"{\"frame\": 2, \"down\": [1]}", "[x, y]"},
        BadLine{"{\"frame\": 2, \"down\": [1, \"a\"]}", "number"},
        BadLine{"{\"frame\": 2, \"click\": {\"id\": -1}}", "\"id\""},
        BadLine{"{\"frame\": 2, \"click\": {\"path\": \"\"}}", "\"path\""},
        BadLine{"{\"frame\": 2, \"click\": {\"name\": \"x\"}}", "expected [x, y]"},
        BadLine{"{\"frame\": 2, \"drag\": {\"from\": [0, 0]}}", "\"to\""},
        BadLine{"{\"frame\": 2, \"drag\": {\"from\": [0, 0], \"to\": [1, 1], \"frames\": 0}}", "\"frames\""},
        BadLine{"{\"frame\": 2, \"drag\": {\"from\": [0, 0], \"to\": [1, 1], \"speed\": 3}}",
                "unknown field 'speed'"},
        BadLine{"{\"frame\": 2, \"key\": {\"down\": \"Hyper\"}}", "unknown key 'Hyper'"},
        BadLine{"{\"frame\": 2, \"key\": {\"tap\": \"A\"}}", "unknown edge 'tap'"},
        BadLine{"{\"frame\": 2, \"key\": 7}", "key"}, BadLine{"{\"frame\": 2, \"dump\": \"\"}", "dump"},
        // A script bounds its own work: no frame past what --frames allows, no endless drag.
        BadLine{"{\"frame\": 1000000000, \"down\": [1, 1]}",
                "\"frame\" must be an integer from 1 to 10000000"},
        BadLine{"{\"frame\": 10000000, \"click\": [1, 1]}", "ends in frame 10000001"},
        BadLine{"{\"frame\": 2, \"drag\": {\"from\": [0, 0], \"to\": [1, 1], \"frames\": 10001}}",
                "from 1 to 10000"},
        BadLine{"{\"frame\": 2, \"down\": [1e400, 1]}", "not valid JSON: number overflow"},
        BadLine{"{\"frame\": 2, \"jump\\n\": 3}", "unknown action 'jump\\n'"},
        BadLine{"{\"frame\": 2, \"key\": \"\\u0007\"}", "unknown key '\\x07'"}));

TEST(SimScript, BytesAfterANulAreNotIgnored) {
    try {
        // The explicit length is what carries the bytes behind the NUL into the string. Built from
        // a plain pointer, it would stop after 28 bytes and look like a valid line.
        ParseSimScript(std::string("{\"frame\": 1, \"down\": [1, 1]}\0junk\n", 35), "nul.jsonl");
        FAIL();
    } catch (const SimError& e) {
        EXPECT_THAT(e.what(), HasSubstr("nul.jsonl:1: not valid JSON: the line holds a NUL byte"));
    }
}

TEST(SimScript, ADirectoryOrADeviceIsNotAScript) {
    // /dev/zero never ends, so a loader that read first and checked later would not return. The
    // kind of file has to be checked before reading.
    const std::pair<std::string, const char*> cases[] = {
        {std::filesystem::temp_directory_path().string(), "is a directory"},
        {"/dev/zero", "is not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            LoadSimScript(path);
            FAIL() << path;
        } catch (const SimError& e) {
            EXPECT_EQ(std::string(e.what()), "script '" + path + "' " + reason);
        }
    }
}

TEST(SimScript, RegisteredActionsAreAcceptedWithTheirValue) {
    // The name is unknown until it is registered, which shows that acceptance below comes from the
    // registry and not from a built-in action.
    EXPECT_THROW(ParseSimScript(R"({"frame": 1, "weather": "rain"})", "w"), SimError);
    engine::RegisterSimAction("weather", [](engine::Engine&, const nlohmann::json&) {});
    SimScript s = ParseSimScript(R"({"frame": 1, "weather": {"kind": "rain"}})", "w");
    // Removed before the assertions, since a failing ASSERT returns at once and would leave the
    // action registered for other tests.
    engine::UnregisterSimAction("weather");
    ASSERT_EQ(s.actions.size(), 1u);
    EXPECT_EQ(s.actions[0].type, SimAction::Type::Custom);
    EXPECT_EQ(s.actions[0].name, "weather");
    // The value is kept as JSON text, so it is parsed again here to look inside.
    EXPECT_EQ(nlohmann::json::parse(s.actions[0].argumentJson)["kind"], "rain");
}

TEST(SimScript, UnreadableFileIsAnError) {
    try {
        LoadSimScript("/nonexistent/dir/script.jsonl");
        FAIL();
    } catch (const SimError& e) {
        EXPECT_THAT(e.what(), HasSubstr("/nonexistent/dir/script.jsonl"));
    }
}

}  // namespace
}  // namespace app
