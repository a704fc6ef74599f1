// The `board` section of the sim dump, read from a Showcase run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/SimRunner.h"
#include "content/BoardDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "morvane/ColorManager.h"
#include "morvane/OccupiedGrid.h"

namespace {

using nlohmann::json;

// Starts the Showcase scene with the given board text and runs two frames so that the scene is
// there to read. The caller owns the runner.
std::unique_ptr<app::SimRunner> StartShowcase(const std::string& board) {
    const auto file =
        std::filesystem::temp_directory_path() / ("hexpile-dump-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << board;
    app::SimOptions o;
    o.scene = "Showcase";
    o.seed = 3;
    o.boardPath = file.string();
    auto sim = std::make_unique<app::SimRunner>(o);
    // The file can go already because the runner reads it while being constructed. If loading ever
    // moved to a later frame, this line would have to move after it.
    std::filesystem::remove(file);
    sim->Run(2);
    return sim;
}

TEST(BoardDump, CellsInNumberOrderWithPiecesBottomFirst) {
    auto sim = StartShowcase(
        R"({"cells": {"0": ["Blue", "Red"], "36": ["SkyBlue"]}, "offers": [["Pink"], null, ["Black"]]})");
    const json b = sim->Dump()["board"];
    ASSERT_EQ(b["cells"].size(), 37u);
    for (int n = 0; n < 37; ++n) {
        const json& c = b["cells"][static_cast<size_t>(n)];
        EXPECT_EQ(c["cell"], n);
        EXPECT_EQ(c["active"], true);
        EXPECT_EQ(c["blocked"], false);
        // The dump's id must be that of the scene object with the same cell number, so a reader
        // can go from a dump entry to the object.
        engine::GameObject* obj = sim->FindByPath("Showcase/Board/Cell " + std::to_string(n));
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(c["id"], obj->id());
    }
    EXPECT_EQ(b["cells"][0]["pieces"], json::array({"Blue", "Red"}));
    EXPECT_EQ(b["cells"][36]["pieces"], json::array({"SkyBlue"}));
    EXPECT_EQ(b["cells"][1]["pieces"], json::array());
    ASSERT_EQ(b["offers"].size(), 3u);
    EXPECT_EQ(b["offers"][0]["pieces"], json::array({"Pink"}));
    // An empty slot is a null entry and keeps its place, so the third offer stays at index 2.
    EXPECT_EQ(b["offers"][1], nullptr);
    EXPECT_EQ(b["offers"][2]["pieces"], json::array({"Black"}));
    EXPECT_EQ(b["queue"], json({{"pending", 0}, {"checking", nullptr}}));
    EXPECT_EQ(b["flying"], 0);
    EXPECT_EQ(b["cleared"], 0);
}

TEST(BoardDump, OffPaletteColourAsHexBlockedAndSwitchedOffCells) {
    auto sim = StartShowcase(R"({"cells": {"4": ["Green", "Green"]}})");
    engine::GameObject* four = sim->FindByPath("Showcase/Board/Cell 4");
    // Child 1 is the second piece from the bottom. The new colour matches no palette name, so the
    // dump falls back to RGBA hex, each channel scaled by 255 and rounded: 0.5 gives 80, 0.25
    // gives 40, 0.75 gives BF and 1 gives FF.
    four->transform().GetChild(1)->gameObject().GetComponent<Morvane::ColorManager>()->ChangeColor(
        engine::Color(0.5f, 0.25f, 0.75f, 1.0f));
    engine::GameObject* five = sim->FindByPath("Showcase/Board/Cell 5");
    five->AddComponent<Morvane::OccupiedGrid>();
    // Gives the blocked cell a child that is not a piece. The empty list expected below shows that
    // pieces are not counted simply as children.
    sim->engine().CreateGameObject("Occupied Marker", &five->transform());
    // A switched-off cell must keep its entry, with active false, or the indices after it would
    // shift.
    sim->FindByPath("Showcase/Board/Cell 6")->SetActive(false);
    const json b = content::DumpBoard(sim->engine());
    EXPECT_EQ(b["cells"][4]["pieces"], json::array({"Green", "#8040BFFF"}));
    EXPECT_EQ(b["cells"][5]["blocked"], true);
    EXPECT_EQ(b["cells"][5]["pieces"], json::array());
    EXPECT_EQ(b["cells"][6]["active"], false);
}

// Without a Showcase board DumpBoard returns a JSON null, and the runner's dump then leaves the
// key out instead of writing a null section.
TEST(BoardDump, NoShowcaseNoSection) {
    app::SimOptions o;
    o.scene = "Empty";
    o.seed = 1;
    app::SimRunner sim(o);
    sim.Run(1);
    EXPECT_TRUE(content::DumpBoard(sim.engine()).is_null());
    EXPECT_FALSE(sim.Dump().contains("board"));
}

}  // namespace
