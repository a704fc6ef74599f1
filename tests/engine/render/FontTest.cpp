/*
 * Checks how Font turns UTF-8 text into glyph quads and what its atlas texture holds. Layout()
 * places the quads relative to an anchor at the origin, with y growing upwards, and the tests read
 * them back by index or as one bounding box. The comparison with the whole font file needs
 * HEXPILE_FONT_FILE to name a readable font. TakePixels() leaves the texture without pixels, so
 * repeated reads depend on it making them again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Font.h"

using namespace engine;

namespace {
// Starts inside out, so the first quad merged in replaces all four limits. With no quads it stays
// that way, x0 above x1.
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

// The anchor names the point of the block that sits at the origin: UpperLeft leaves the text right
// of x = 0 and below y = 0, LowerRight the opposite. The tolerances leave room because quads hug
// the glyph shapes, not the line box.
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
    // The newline yields no quad, so indices 0 to 3 are the first line and 4 is the lone W on the
    // second.
    const auto left = f.Layout("WWWW\nW", TextAlignment::Left, TextAnchor::UpperLeft);
    const auto right = f.Layout("WWWW\nW", TextAlignment::Right, TextAnchor::UpperLeft);
    ASSERT_EQ(left.size(), 5u);
    ASSERT_EQ(right.size(), 5u);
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
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    // The four quads are a, the stray byte, b and the lead byte E4, whose continuation bytes never
    // come.
    EXPECT_EQ(f.Layout("a\xFF"
                       "b\xE4",
                       TextAlignment::Left, TextAnchor::UpperLeft)
                  .size(),
              4u);
    EXPECT_EQ(f.texture()->width(), 1024);
}

namespace {
// Returns an empty vector when the file can't be opened. A read error ends the loop just as the
// end of the file does, so the caller has to check the size.
std::vector<std::uint8_t> ReadWholeFile(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return {};
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}
}  // namespace

// The binary carries only the glyphs it draws; every one of them must come out exactly as the
// whole font file draws it: same atlas pixels, same placement and advance of every character.
TEST(Font, TheEmbeddedGlyphsDrawLikeTheWholeFont) {
    const std::vector<std::uint8_t> whole = ReadWholeFile(HEXPILE_FONT_FILE);
    // FromTrueType() gets a bare pointer with no length, so a missing or badly truncated file must
    // stop the test before that call.
    ASSERT_GT(whole.size(), 100000u) << HEXPILE_FONT_FILE;
    const auto reference = Font::FromTrueType(whole.data());
    const Font& embedded = Font::Default();

    ASSERT_EQ(embedded.texture()->format(), TextureFormat::Alpha8);
    const std::vector<std::uint8_t> a = embedded.texture()->TakePixels();
    const std::vector<std::uint8_t> b = reference->texture()->TakePixels();
    ASSERT_EQ(a.size(), 1024u * 1024u);
    EXPECT_TRUE(a == b) << "the atlas differs from the whole font's";
    // Two blank atlases would also compare equal, so this asks for real ink.
    EXPECT_GT(std::count_if(a.begin(), a.end(), [](std::uint8_t v) { return v > 128; }), 10000);

    std::string every;
    for (int cp = 32; cp < 127; ++cp) every += static_cast<char>(cp);
    // These code points take two bytes in UTF-8: 233 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
    // With the 95 ASCII characters the string has 191, and the check for more than 180 quads
    // allows for blanks that draw none.
    for (int cp = 160; cp < 256; ++cp)
        every += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    const auto ga = embedded.Layout(every, TextAlignment::Left, TextAnchor::UpperLeft);
    const auto gb = reference->Layout(every, TextAlignment::Left, TextAnchor::UpperLeft);
    ASSERT_EQ(ga.size(), gb.size());
    ASSERT_GT(ga.size(), 180u);
    // A wrong advance for one character shows up as a shifted x0 in the glyphs after it.
    for (std::size_t i = 0; i < ga.size(); ++i) {
        EXPECT_FLOAT_EQ(ga[i].x0, gb[i].x0) << "glyph " << i;
        EXPECT_FLOAT_EQ(ga[i].x1, gb[i].x1) << "glyph " << i;
        EXPECT_FLOAT_EQ(ga[i].y0, gb[i].y0) << "glyph " << i;
        EXPECT_FLOAT_EQ(ga[i].u0, gb[i].u0) << "glyph " << i;
        EXPECT_FLOAT_EQ(ga[i].v1, gb[i].v1) << "glyph " << i;
    }
}

// The atlas goes to the GPU and leaves the CPU; a second device (another offscreen context in
// the same process) still gets the same pixels.
TEST(Font, AtlasPixelsAreHandedOverAndMadeAgainOnRequest) {
    const Font& f = Font::Default();
    const std::vector<std::uint8_t> first = f.texture()->TakePixels();
    EXPECT_FALSE(f.texture()->holdsPixels());
    // The first call left nothing stored, so this one has to produce the atlas afresh.
    const std::vector<std::uint8_t> again = f.texture()->TakePixels();
    EXPECT_FALSE(f.texture()->holdsPixels());
    EXPECT_EQ(first.size(), 1024u * 1024u);
    EXPECT_TRUE(first == again);
}
