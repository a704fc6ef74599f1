/*
 * Rasterises the icons and symbols by name to compare their shapes as coverage masks, then checks
 * atlas lookup, the wrapping of colour indices and the direction of the texture coordinates. Both
 * name lists go through the same checks, so an entry added to either also changes the expected
 * count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/IconAtlas.h"

using namespace engine;

// Every icon and colour symbol must draw a solid, distinct shape: an empty or full cell, or two
// symbols that look alike, would defeat the colour-blind aid.
TEST(IconAtlas, EveryShapeIsDrawnAndDistinct) {
    std::vector<std::string> names = IconAtlas::IconNames();
    // begin and end come from separate calls, so SymbolNames must hand out the same container each
    // time.
    names.insert(names.end(), IconAtlas::SymbolNames().begin(), IconAtlas::SymbolNames().end());
    ASSERT_EQ(names.size(), 14u + 9u);
    constexpr int n = 48;
    std::vector<std::vector<float>> masks;
    for (const auto& name : names) {
        const auto m = IconAtlas::Rasterise(name, n);
        double cover = 0;
        for (float v : m) cover += v;
        cover /= n * n;
        EXPECT_GT(cover, 0.08) << name << " draws almost nothing";
        EXPECT_LT(cover, 0.8) << name << " fills its cell";
        masks.push_back(m);
        EXPECT_NE(IconAtlas::Get().Find(name), nullptr) << name;
    }
    for (size_t a = 0; a < masks.size(); ++a)
        for (size_t b = a + 1; b < masks.size(); ++b) {
            double diff = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) diff += std::fabs(masks[a][i] - masks[b][i]);
            // Mean difference per cell: 0.05 of 48 * 48 = 2304 cells equals about 115 cells that
            // differ completely.
            EXPECT_GT(diff / (n * n), 0.05) << names[a] << " looks like " << names[b];
        }
}

TEST(IconAtlas, LookupAndColourSymbols) {
    const IconAtlas& atlas = IconAtlas::Get();
    EXPECT_EQ(atlas.Find("nope"), nullptr);
    EXPECT_EQ(atlas.ColorSymbol(0)->name, "circle");
    EXPECT_EQ(atlas.ColorSymbol(8)->name, "hexagon");
    EXPECT_EQ(atlas.ColorSymbol(9)->name, "circle");  // wraps
    // Negative indices wrap too; a plain -1 % 9 would stay -1 in C++.
    EXPECT_EQ(atlas.ColorSymbol(-1)->name, "hexagon");
    const SpritePtr s = atlas.Find("lock");
    EXPECT_EQ(s->texture, atlas.texture());
    EXPECT_LT(s->uv[0], s->uv[2]);
    EXPECT_GT(s->uv[1], s->uv[3]) << "v0 is the bottom edge: image rows run top-down";
}
