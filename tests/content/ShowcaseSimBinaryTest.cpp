// The Showcase board through the `hexpile sim` binary, as QA runs it: a board file, a drag script
// and the dump's `board` section, twice, to see that a run repeats exactly.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "TestTemp.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A file that cannot be opened gives an empty string, so a missing dump then fails in json::parse.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ShowcaseSimBinary, DragMergesAndTheRunRepeatsExactly) {
    const fs::path dir = TestTempPath("showcase-binary");
    // A failed assertion returns before the clean-up at the end, so files of an earlier run may
    // still be here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "board.json")
        << R"({"cells": {"3": ["Blue", "Red", "Red"]}, "offers": [["Red"], ["Green"], null]})";
    std::ofstream(dir / "drag.jsonl")
        << R"js({"frame": 3, "drag": {"from": {"path": "Showcase/Offers/Slot 0/Container(Clone)"}, "to": {"path": "Showcase/Board/Cell 0"}, "frames": 10}})js"
        << "\n";
    json boards[2];
    for (int run = 0; run < 2; ++run) {
        // Each run writes its own dump, so the second cannot pass by reading the first one's file.
        const fs::path dump = dir / ("dump" + std::to_string(run) + ".json");
        const std::string cmd =
            std::string("'") + HEXPILE_BINARY + "' sim --scene Showcase --seed 9 --frames 150 --board '" +
            (dir / "board.json").string() + "' --script '" + (dir / "drag.jsonl").string() + "' --dump '" +
            dump.string() + "' 2>'" + (dir / "stderr").string() + "'";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(dir / "stderr");
        boards[run] = json::parse(Slurp(dump))["board"];
    }
    EXPECT_EQ(boards[0], boards[1]);
    const json& b = boards[0];
    // One dropped Red plus the two from cell 3 make three; the Blue beneath them stays.
    EXPECT_EQ(b["cells"][0]["pieces"], json::array({"Red", "Red", "Red"}));
    EXPECT_EQ(b["cells"][3]["pieces"], json::array({"Blue"}));
    EXPECT_EQ(b["offers"][0], nullptr);
    EXPECT_EQ(b["offers"][1]["pieces"], json::array({"Green"}));
    // Nothing queued and nothing in the air shows that 150 frames were enough and the boards were
    // compared at rest.
    EXPECT_EQ(b["queue"]["pending"], 0);
    EXPECT_EQ(b["flying"], 0);
    fs::remove_all(dir);
}

}  // namespace
