/*
 * Checks the glyph quads that Font::Layout returns for the default font: where the anchor puts the
 * text block, how lines align within it, and how many quads unusual input yields. Positions are
 * read from the quads' own edges, so the tolerances allow a small gap between them and the anchor.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Font.h"

using namespace engine;

namespace {
// Starts inside out, so the first quad sets every edge; with no quads it stays that way.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box Extent(const std::vector<GlyphQuad>& g) {
    Box b;
    for (const auto& q : g)
        b = {std::min(b.x0, q.x0), std::min(b.y0, q.y0), std::max(b.x1, q.x1), std::max(b.y1, q.y1)};
    return b;
}
}  // namespace

TEST(Font, AnchorsPlaceTheBlockAroundTheOrigin) {
    const Font& f = Font::Default();
    struct Case {
        TextAnchor anchor;
        int col, row;  // 0 left/top, 1 centre, 2 right/bottom
    } cases[] = {{TextAnchor::UpperLeft, 0, 0},
                 {TextAnchor::MiddleCenter, 1, 1},
                 {TextAnchor::LowerRight, 2, 2},
                 {TextAnchor::MiddleLeft, 0, 1}};
    for (const Case& c : cases) {
        const Box b = Extent(f.Layout("Hexpile 1250", TextAlignment::Left, c.anchor));
        const float mid = (b.x0 + b.x1) / 2;
        if (c.col == 0) {
            EXPECT_NEAR(b.x0, 0, 0.15f);
        }
        if (c.col == 1) {
            EXPECT_NEAR(mid, 0, 0.15f);
        }
        if (c.col == 2) {
            EXPECT_NEAR(b.x1, 0, 0.15f);
        }
        // Y grows upwards: an upper anchor hangs the block below y = 0, a lower one stands it
        // above.
        if (c.row == 0) {
            EXPECT_LE(b.y1, 0.05f);
        }
        if (c.row == 1) {
            EXPECT_NEAR((b.y0 + b.y1) / 2, 0, 0.25f);
        }
        if (c.row == 2) {
            EXPECT_GE(b.y0, -0.05f);
        }
        EXPECT_GT(b.x1 - b.x0, 4.0f) << "12 glyphs of about half an em";
    }
}

TEST(Font, LinesAlignInsideTheBlock) {
    const Font& f = Font::Default();
    const auto left = f.Layout("WWWW\nW", TextAlignment::Left, TextAnchor::UpperLeft);
    const auto right = f.Layout("WWWW\nW", TextAlignment::Right, TextAnchor::UpperLeft);
    ASSERT_EQ(left.size(), 5u);
    ASSERT_EQ(right.size(), 5u);
    // The newline yields no quad: 0 to 3 are the first line, 4 is the lone W.
    EXPECT_NEAR(left[4].x0, left[0].x0, 0.1f);    // second line starts under the first
    EXPECT_NEAR(right[4].x1, right[3].x1, 0.1f);  // or ends under its end
    EXPECT_LT(left[4].y1, left[0].y0);            // and sits below it
    float w = 0, h = 0;
    f.Measure("WWWW\nW", w, h);
    EXPECT_GT(h, 1.5f);
}

TEST(Font, UnknownAndBrokenTextStillLaysOut) {
    const Font& f = Font::Default();
    EXPECT_EQ(f.Layout("", TextAlignment::Center, TextAnchor::MiddleCenter).size(), 0u);
    EXPECT_EQ(f.Layout("   ", TextAlignment::Center, TextAnchor::MiddleCenter).size(), 0u);
    // Latin-1 has glyphs; a CJK character and a stray byte show as '?'.
    EXPECT_EQ(f.Layout("\xC3\xA9\xE2\x82\xAC", TextAlignment::Left, TextAnchor::UpperLeft).size(), 2u);
    // Four quads: a, the stray 0xFF, b, and 0xE4, which opens a three-byte sequence that the
    // string never completes. The literal is split because b is a hex digit and would be read as
    // part of the \xFF escape.
    EXPECT_EQ(f.Layout("a\xFF"
                       "b\xE4",
                       TextAlignment::Left, TextAnchor::UpperLeft)
                  .size(),
              4u);
    EXPECT_EQ(f.texture()->width(), 1024);
}
