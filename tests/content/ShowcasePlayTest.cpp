// Whole moves on the showcase board through the sim runner: board files, a scripted drag, the
// merge that follows and the refill of the offers.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/SimError.h"
#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "morvane/Host.h"
#include "morvane/RenderAccess.h"

namespace {

using engine::GameObject;

// The name is built from the object's own address, so two of these alive at once get different
// files. The file lasts exactly as long as the object, so keep it in scope while a runner or a
// child process may still read the path.
struct BoardFileOnDisk {
    std::string path;
    explicit BoardFileOnDisk(const std::string& json) {
        path = (std::filesystem::temp_directory_path() /
                ("hexpile_board_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json"))
                   .string();
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before anything opens the path.
        std::ofstream(path) << json;
    }
    ~BoardFileOnDisk() { std::remove(path.c_str()); }
};

// Reads the stack from the hierarchy: one number per child, in child order, which is bottom piece
// first. The number is the colour's place in the game palette, so 0 is Blue, 1 is Red and 6 is
// Pink in the checks below.
std::vector<int> PaletteOf(const GameObject* holder) {
    std::vector<int> out;
    const auto palette = content::GamePalette();
    for (int i = 0; i < holder->transform().childCount(); ++i) {
        const auto* r = holder->transform().GetChild(i)->gameObject().GetComponent<engine::MeshRenderer>();
        const engine::Color c = Morvane::MaterialColor(r);
        // A colour outside the palette stays -1 and keeps its place in the result, so a comparison
        // fails at that piece instead of shifting the others.
        int idx = -1;
        for (size_t k = 0; k < palette->colors.size(); ++k)
            if (palette->colors[k] == c) idx = static_cast<int>(k);
        out.push_back(idx);
    }
    return out;
}

app::SimOptions ShowcaseOptions(const std::string& board) {
    app::SimOptions o;
    o.scene = "Showcase";
    o.seed = 5;
    o.boardPath = board;
    return o;
}

TEST(ShowcasePlay, DroppedStackTakesTheMatchingRunOfItsNeighbour) {
    // Cell 6 touches cell 0 (two blue) but not cell 12; the offered three blue go to cell 6.
    BoardFileOnDisk file(R"({"cells": {"0": ["Red", "Blue", "Blue"], "12": ["Blue"]},
                             "offers": [["Blue", "Blue", "Blue"], null, ["Green", "Green"]]})");
    app::SimRunner sim(ShowcaseOptions(file.path));
    sim.LoadScript(
        R"js({"frame": 3, "drag": {"from": {"path": "Showcase/Offers/Slot 0/Container(Clone)"}, "to": {"path": "Showcase/Board/Cell 6"}, "frames": 12}})js");
    sim.Run(400);

    GameObject* cell0 = sim.FindByPath("Showcase/Board/Cell 0");
    GameObject* cell6 = sim.FindByPath("Showcase/Board/Cell 6");
    GameObject* cell12 = sim.FindByPath("Showcase/Board/Cell 12");
    ASSERT_TRUE(cell0 && cell6 && cell12);
    // Three dropped plus the two on top of cell 0 make five. The Red under those two ends the run,
    // so it is all that cell 0 keeps.
    EXPECT_EQ(PaletteOf(cell6), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(PaletteOf(cell0), (std::vector<int>{1}));
    EXPECT_EQ(PaletteOf(cell12), (std::vector<int>{0}));
    // An offer (slot 2) still waits, so nothing was refilled.
    EXPECT_EQ(sim.FindByPath("Showcase/Offers/Slot 0")->transform().childCount(), 0);
    EXPECT_EQ(sim.FindByPath("Showcase/Offers/Slot 1")->transform().childCount(), 0);
    EXPECT_EQ(sim.FindByPath("Showcase/Offers/Slot 2")->transform().childCount(), 1);
}

// Slot 1 holds the only offer: slot 0 is null and the list has no third entry. Taking it leaves
// all three slots empty, which is the condition for a refill.
TEST(ShowcasePlay, DroppingTheLastOfferRefillsAllSlots) {
    BoardFileOnDisk file(R"({"offers": [null, ["Pink", "Pink"]]})");
    app::SimRunner sim(ShowcaseOptions(file.path));
    sim.LoadScript(
        R"js({"frame": 3, "drag": {"from": {"path": "Showcase/Offers/Slot 1/Container(Clone)"}, "to": {"path": "Showcase/Board/Cell 20"}, "frames": 10}})js");
    sim.Run(200);
    EXPECT_EQ(PaletteOf(sim.FindByPath("Showcase/Board/Cell 20")), (std::vector<int>{6, 6}));
    for (int k = 0; k < 3; ++k) {
        GameObject* slot = sim.FindByPath("Showcase/Offers/Slot " + std::to_string(k));
        ASSERT_EQ(slot->transform().childCount(), 1) << k;
        // The refill picks its own colours, so only the stack's height is checked, two pieces or
        // more.
        EXPECT_GE(slot->transform().GetChild(0)->childCount(), 2) << k;
    }
}

TEST(ShowcasePlay, ElevenOfOneColourClearAndScore) {
    // Ten red on cell 0, one red offered next to it: the merge makes eleven and the run clears.
    BoardFileOnDisk file(
        R"({"cells": {"0": ["Blue", "Red", "Red", "Red", "Red", "Red", "Red", "Red", "Red", "Red", "Red"]},
                             "offers": [["Red"], ["Green", "Green"]]})");
    app::SimRunner sim(ShowcaseOptions(file.path));
    // The tally belongs to a host reached through a static call, not to the runner, so it is
    // zeroed before the run for the final check to count this run alone.
    Morvane::Host::Get().ResetClearedPieces();
    sim.LoadScript(
        R"js({"frame": 3, "drag": {"from": {"path": "Showcase/Offers/Slot 0/Container(Clone)"}, "to": {"path": "Showcase/Board/Cell 3"}, "frames": 10}})js");
    sim.Run(600);
    const auto cell0 = PaletteOf(sim.FindByPath("Showcase/Board/Cell 0"));
    const auto cell3 = PaletteOf(sim.FindByPath("Showcase/Board/Cell 3"));
    // Whichever cell ended with the run, the eleven reds are gone and the blue stays.
    EXPECT_EQ(cell0.size() + cell3.size(), 1u);
    EXPECT_EQ(Morvane::Host::Get().ClearedPieces(), 11);
}

struct BadBoard {
    const char* label;
    const char* json;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadBoard. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadBoard& b, std::ostream* os) {
    *os << b.label;
}

class ShowcaseBadBoard : public ::testing::TestWithParam<BadBoard> {};

// The constructor itself must throw, since Run is never called. Acceptance reaches FAIL, and an
// exception of another type leaves the try block and fails the test too.
TEST_P(ShowcaseBadBoard, IsRefusedBeforeTheRunWithTheProblemNamed) {
    BoardFileOnDisk file(GetParam().json);
    try {
        app::SimRunner sim(ShowcaseOptions(file.path));
        FAIL() << "accepted";
    } catch (const app::SimError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("--board: board file " + file.path), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// 37 is one past the last cell, 36, and its stack is empty, so only the number is wrong there.
INSTANTIATE_TEST_SUITE_P(Files, ShowcaseBadBoard,
                         ::testing::Values(BadBoard{"not_json", "{cells", "not valid JSON"},
                                           BadBoard{"cell_range", R"({"cells": {"37": []}})", "out of range"},
                                           BadBoard{"colour", R"({"offers": [["Teal"]]})",
                                                    "unknown colour"}));

TEST(ShowcasePlay, BadBoardFileIsRefusedByBothVerbsWithExitCode2) {
    // This parses as JSON and its cell is valid; the key is "offer" where the other boards use
    // "offers".
    BoardFileOnDisk bad(R"({"cells": {"3": ["Blue"]}, "offer": []})");
    for (const std::string verb : {"sim --frames 1", "play"}) {
        for (const std::string& file : {std::string("/nonexistent/board.json"), bad.path}) {
            const std::string cmd = std::string(HEXPILE_BINARY) + " " + verb + " --scene Showcase --board " +
                                    file + " > /dev/null 2>&1";
            const int status = std::system(cmd.c_str());
            ASSERT_TRUE(WIFEXITED(status)) << cmd;
            EXPECT_EQ(WEXITSTATUS(status), 2) << cmd;
        }
    }
}

}  // namespace
