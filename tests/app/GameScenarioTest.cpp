// Whole levels of the "GamePlay" scene through the in-process sim runner, one scenario per file
// under tests/scenarios/game (the format is in that folder's README.md): a level record, a board
// to start from, a sim script, and what the dump must show at given frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ServiceOptions.h"
#include "app/SimRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path ScenarioDir() {
    return fs::path(HEXPILE_SOURCE_DIR) / "tests" / "scenarios" / "game";
}

// Runs while the parameterised tests are being registered, so the scenario folder must exist
// before any test starts. Each name is a file stem, and the test adds ".json" back to open it.
std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(ScenarioDir()))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory iteration has no specified order; sorting keeps the order of the tests the same
    // from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// "game.cells.5.lock" -> the member; null when the path leads nowhere.
const json* At(const json& doc, const std::string& path) {
    const json* cur = &doc;
    // Dots always separate steps, so a key that itself contains a dot cannot be reached. An empty
    // path yields no steps and returns the whole document.
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        if (cur->is_object()) {
            // Indexing a const json object with an absent key is undefined, so membership is
            // tested first.
            if (!cur->contains(part)) return nullptr;
            cur = &(*cur)[part];
        } else if (cur->is_array()) {
            std::size_t i = 0;
            try {
                // A step that is no number throws here and counts as a path that leads nowhere.
                i = std::stoul(part);
            } catch (...) {
                return nullptr;
            }
            if (i >= cur->size()) return nullptr;
            cur = &(*cur)[i];
        } else {
            return nullptr;
        }
    }
    // Points into the caller's document, so it is valid only while that document lives. A member
    // holding JSON null still gives a non-null pointer.
    return cur;
}

const json* ObjectAt(const json& dump, const std::string& path) {
    // Object paths are values inside an array, not keys, hence the linear search; the first match
    // wins.
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// A value, or {"not": v}, {"minSize": n}, {"min": a, "max": b}.
void Compare(const json& got, const json& want, const std::string& what) {
    if (want.is_object() && want.contains("not")) {
        EXPECT_NE(got, want["not"]) << what;
    } else if (want.is_object() && want.contains("minSize")) {
        // Counts elements of an array or object; json gives a string size 1 whatever its length.
        EXPECT_GE(got.size(), want["minSize"].get<std::size_t>()) << what << " = " << got;
    } else if (want.is_object() && (want.contains("min") || want.contains("max"))) {
        if (want.contains("min")) {
            EXPECT_GE(got.get<double>(), want["min"].get<double>()) << what;
        }
        if (want.contains("max")) {
            EXPECT_LE(got.get<double>(), want["max"].get<double>()) << what;
        }
    } else {
        // An expected object with none of the special keys also lands here and must match in full.
        EXPECT_EQ(got, want) << what;
    }
}

// An ASSERT in here leaves only this function: the remaining keys of this expectation are skipped,
// but the test goes on to its next frame.
void Check(const json& dump, const json& expect, const std::string& where) {
    for (const auto& [key, want] : expect.items()) {
        if (key == "frame" || key == "why") continue;
        if (key == "logInOrder") {
            // Each text appears in the log, after the previous one.
            std::size_t from = 0;
            const json& log = dump["log"];
            for (const auto& text : want) {
                std::size_t i = from;
                while (i < log.size() &&
                       log[i].get<std::string>().find(text.get<std::string>()) == std::string::npos)
                    ++i;
                // A missing text leaves i at the log's size, say 4 of 4 lines; from becomes 5 and
                // every later text in the list fails too.
                EXPECT_LT(i, log.size())
                    << where << ": log line \"" << text.get<std::string>() << "\" missing or out of order";
                // Moving past the matched line means one line can satisfy only one text, so the
                // same text listed twice needs two lines.
                from = i + 1;
            }
            continue;
        }
        if (key == "logCount") {
            for (const auto& [text, count] : want.items()) {
                int n = 0;
                // Adds one per line containing the text, however often it occurs there; an
                // expected count of 0 asserts that it is absent.
                for (const auto& l : dump["log"]) n += l.get<std::string>().find(text) != std::string::npos;
                EXPECT_EQ(n, count.get<int>()) << where << ": times the log says \"" << text << "\"";
            }
            continue;
        }
        if (key == "active") {
            for (const auto& [path, on] : want.items()) {
                const json* o = ObjectAt(dump, path);
                ASSERT_NE(o, nullptr) << where << ": no object " << path;
                EXPECT_EQ((*o)["active"], on) << where << ": " << path << " active";
            }
            continue;
        }
        if (key == "objects") {
            // {"HUD/FailPanel/Card/Text": {"text": "Level failed", "screen.1": {"max": 900}}}: members
            // of an object of the dump's `objects`, found by its path.
            for (const auto& [path, members] : want.items()) {
                const json* o = ObjectAt(dump, path);
                ASSERT_NE(o, nullptr) << where << ": no object " << path;
                for (const auto& [member, value] : members.items()) {
                    const json* got = At(*o, member);
                    ASSERT_NE(got, nullptr) << where << ": " << path << " has no " << member;
                    Compare(*got, value, where + ": " + path + " " + member);
                }
            }
            continue;
        }
        const json* got = At(dump, key);
        ASSERT_NE(got, nullptr) << where << ": the dump has no " << key;
        Compare(*got, want, where + ": " + key);
    }
}

class GameScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(GameScenario, EndsAsExpected) {
    const fs::path file = ScenarioDir() / (GetParam() + ".json");
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const json s = json::parse(in);

    // The process id and scenario name keep test processes running side by side out of each
    // other's files.
    const fs::path tmp =
        fs::temp_directory_path() / ("hexpile-game-" + std::to_string(::getpid()) + "-" + GetParam());
    fs::create_directories(tmp);
    app::SimOptions o;
    o.scene = s.value("scene", std::string("GamePlay"));
    o.seed = s.value("seed", 7u);
    if (s.contains("level")) o.level = s["level"].get<int>();
    const json options = s.value("options", json::object());
    for (const auto& [name, value] : options.items()) {
        std::string error;
        ASSERT_TRUE(app::ParseServiceOption(name, value.get<std::string>(), o.services, error) &&
                    error.empty())
            << name << ": " << error;
    }
    if (s.contains("levelRecord")) {
        std::ofstream(tmp / "level.json") << s["levelRecord"].dump();
        o.levelRecordPath = (tmp / "level.json").string();
    }
    if (s.contains("board")) {
        std::ofstream(tmp / "board.json") << s["board"].dump();
        o.boardPath = (tmp / "board.json").string();
    }
    {
        app::SimRunner sim(o);
        std::string script;
        // One JSON value per line: dump() without indentation escapes newlines inside strings, so
        // a value never spans two lines.
        for (const auto& line : s.value("script", json::array())) script += line.dump() + "\n";
        sim.LoadScript(script, GetParam());

        std::vector<json> expects(s["expect"].begin(), s["expect"].end());
        // The sim only moves forward, so expectations must be in frame order; the stable sort
        // keeps file order for those sharing a frame.
        std::stable_sort(expects.begin(), expects.end(), [](const json& a, const json& b) {
            return a["frame"].get<int>() < b["frame"].get<int>();
        });
        // Without this, a scenario with an empty list would pass having checked nothing.
        ASSERT_FALSE(expects.empty());
        for (const json& e : expects) {
            const int frame = e["frame"].get<int>();
            // Frames are absolute while Run takes a number of frames: expectations at 60, 60 and
            // 200 run 60, none, then 140.
            if (frame > sim.frame()) sim.Run(frame - sim.frame());
            Check(sim.Dump(), e, GetParam() + " @" + std::to_string(frame));
        }
    }
    fs::remove_all(tmp);
}

INSTANTIATE_TEST_SUITE_P(Files, GameScenario, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             // Test names may hold only letters, digits and underscores, so "a-b"
                             // becomes "a_b". Two files differing only in such characters would
                             // clash, as names must be unique.
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
