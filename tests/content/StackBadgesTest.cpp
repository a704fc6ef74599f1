// Tall stacks show their count: a badge on every stack of six pieces or more, on the board and
// among the offers, beside the top piece's symbol rather than over it.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "content/BoardFile.h"
#include "content/StackBadges.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace {

using nlohmann::json;

TEST(StackBadges, TallStacksOnCellsAndOffersShowTheirCount) {
    // cell -> pieces; 0, 1 and 5 pieces carry no badge, 6 and more do.
    const std::map<int, int> heights = {{0, 1}, {1, 5}, {2, 6}, {3, 9}, {4, 11}};
    content::BoardSetup setup;
    for (const auto& [cell, n] : heights)
        for (int k = 0; k < n; ++k) setup.cells[static_cast<size_t>(cell)].push_back(k % 2);  // no run of six
    setup.offers.emplace();
    (*setup.offers)[0] = content::PieceColors(6, 2);
    (*setup.offers)[1] = content::PieceColors(5, 3);
    content::SetPendingBoard(setup);
    app::SimOptions o;
    o.scene = "GamePlay";
    o.level = 1;
    o.seed = 5;
    app::SimRunner sim(o);
    sim.Run(40);
    const json board = sim.DumpSection("board");
    for (const auto& [cell, n] : heights) {
        const json& c = board["cells"][cell];
        ASSERT_EQ(c["pieces"].size(), static_cast<size_t>(n)) << "cell " << cell;
        if (n >= content::StackBadges::kMinPieces)
            EXPECT_EQ(c.value("badge", 0), n) << "cell " << cell;
        else
            EXPECT_FALSE(c.contains("badge")) << "cell " << cell;
    }
    EXPECT_EQ(board["offers"][0].value("badge", 0), 6);
    EXPECT_FALSE(board["offers"][1].contains("badge"));

    // What is painted: one badge per tall stack, each beside its stack's top centre.
    const auto* badges = engine::Engine::Current().FindObjectOfType<content::StackBadges>();
    ASSERT_NE(badges, nullptr);
    const auto painted = badges->Badges();
    ASSERT_EQ(painted.size(), 4u);  // cells 2, 3, 4 and the first offer
    const float H = static_cast<float>(engine::Camera::screenHeight());
    for (const auto& b : painted) {
        EXPECT_GE(b.height, 22.0f);
        // The badge lies on its stack's rectangle, right of the middle where the symbol is.
        json rect;
        for (const json& c : board["cells"])
            if (c["id"] == b.holder && c.value("badge", 0) == b.count) rect = c["screenRect"];
        if (board["offers"][0]["id"] == b.holder && b.count == 6) rect = board["offers"][0]["screenRect"];
        ASSERT_TRUE(rect.is_array()) << b.count;
        const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
        const float bx = b.centre.x, by = H - b.centre.y;  // top-left origin, as the dump
        EXPECT_TRUE(bx > x && bx < x + w && by > y - h && by < y + h) << b.count;
        EXPECT_GT(bx, x + w * 0.5f + b.height * 0.4f) << "the badge covers the symbol of " << b.count;
    }
}

}  // namespace
