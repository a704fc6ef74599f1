/*
 * Checks the icon atlas from two sides: the shapes that Rasterise() draws as coverage masks from 0
 * to 1, and the packed texture whose sprites Find() and ColorSymbol() return. The masks are first
 * judged by themselves for ink and likeness. They then serve as the reference for the atlas, where
 * a sprite's uv rectangle is turned back into texels and compared with a mask of the same size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/IconAtlas.h"

using namespace engine;

// Every icon and colour symbol must draw a solid, distinct shape: an empty or full cell, or two
// symbols that look alike, would defeat the colour-blind aid.
TEST(IconAtlas, EveryShapeIsDrawnAndDistinct) {
    std::vector<std::string> names = IconAtlas::IconNames();
    // begin() and end() come from separate calls, so SymbolNames() must return a reference to one
    // lasting container.
    names.insert(names.end(), IconAtlas::SymbolNames().begin(), IconAtlas::SymbolNames().end());
    ASSERT_EQ(names.size(), 15u + 9u);
    constexpr int n = 48;
    std::vector<std::vector<float>> masks;
    for (const auto& name : names) {
        const auto m = IconAtlas::Rasterise(name, n);
        double cover = 0;
        for (float v : m) cover += v;
        // The mean coverage of the cell. Of 48 * 48 = 2304 pixels, a shape must fill more than
        // about 184 and fewer than about 1843.
        cover /= n * n;
        EXPECT_GT(cover, 0.08) << name << " draws almost nothing";
        EXPECT_LT(cover, 0.8) << name << " fills its cell";
        masks.push_back(m);
        EXPECT_NE(IconAtlas::Get().Find(name), nullptr) << name;
    }
    // Compares each pair once, 276 pairs for 24 names. The masks must differ by more than 0.05 on
    // average, which is worth about 115 fully changed pixels.
    for (size_t a = 0; a < masks.size(); ++a)
        for (size_t b = a + 1; b < masks.size(); ++b) {
            double diff = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) diff += std::fabs(masks[a][i] - masks[b][i]);
            EXPECT_GT(diff / (n * n), 0.05) << names[a] << " looks like " << names[b];
        }
}

TEST(IconAtlas, LookupAndColourSymbols) {
    const IconAtlas& atlas = IconAtlas::Get();
    EXPECT_EQ(atlas.Find("nope"), nullptr);
    EXPECT_EQ(atlas.ColorSymbol(0)->name, "circle");
    EXPECT_EQ(atlas.ColorSymbol(8)->name, "hexagon");
    EXPECT_EQ(atlas.ColorSymbol(9)->name, "circle");  // wraps
    // Negative indices wrap too: -1 becomes 8, the last of nine. A plain % would leave -1 in C++.
    EXPECT_EQ(atlas.ColorSymbol(-1)->name, "hexagon");
    const SpritePtr s = atlas.Find("lock");
    EXPECT_EQ(s->texture, atlas.texture());
    EXPECT_LT(s->uv[0], s->uv[2]);
    EXPECT_GT(s->uv[1], s->uv[3]) << "v0 is the bottom edge: image rows run top-down";
}

// The atlas is one channel of coverage, handed to the GPU and made again (the same) on request;
// every sprite's rectangle holds its own shape and nothing of its neighbours'.
TEST(IconAtlas, OneChannelAtlasHoldsEachShapeInsideItsRectangle) {
    const engine::IconAtlas& atlas = engine::IconAtlas::Get();
    ASSERT_EQ(atlas.texture()->format(), engine::TextureFormat::Alpha8);
    const int w = atlas.texture()->width(), h = atlas.texture()->height();
    const std::vector<std::uint8_t> px = atlas.texture()->TakePixels();
    ASSERT_EQ(px.size(), static_cast<size_t>(w) * h);
    EXPECT_FALSE(atlas.texture()->holdsPixels());
    EXPECT_TRUE(px == atlas.texture()->TakePixels());
    std::vector<std::string> all = engine::IconAtlas::IconNames();
    all.insert(all.end(), engine::IconAtlas::SymbolNames().begin(), engine::IconAtlas::SymbolNames().end());
    for (const std::string& name : all) {
        const auto s = atlas.Find(name);
        ASSERT_TRUE(s) << name;
        // Adding a half before the cast rounds to the nearest texel edge, so 47.9999 gives 48 and
        // not 47. Rows run downwards, so the top row y0 comes from uv[3].
        const int x0 = static_cast<int>(s->uv[0] * w + 0.5f), x1 = static_cast<int>(s->uv[2] * w + 0.5f);
        const int y0 = static_cast<int>(s->uv[3] * h + 0.5f), y1 = static_cast<int>(s->uv[1] * h + 0.5f);
        ASSERT_TRUE(x0 >= 0 && x1 <= w && y0 >= 0 && y1 <= h) << name << " lies outside the atlas";
        const std::vector<float> mask = engine::IconAtlas::Rasterise(name, x1 - x0);
        // The mask is square with the sprite's width as its side, so a taller rectangle would
        // index past its end below.
        ASSERT_EQ(y1 - y0, x1 - x0) << name;
        int off = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Coverage becomes a byte as in the atlas, with one step of slack for rounding:
                // 0.5 gives 128, so a stored 127 passes and 126 counts as off.
                const int want = static_cast<int>(
                    std::lround(mask[static_cast<size_t>(y - y0) * (x1 - x0) + (x - x0)] * 255));
                off += std::abs(px[static_cast<size_t>(y) * w + x] - want) > 1;
            }
        EXPECT_EQ(off, 0) << name;
    }
}
