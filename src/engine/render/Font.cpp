/*
 * Bakes a TrueType font into a one-channel atlas and lays out UTF-8 text as textured quads. The
 * constructor packs the glyphs and records metrics; Measure and Layout then split the text into
 * lines and look up each code point through GlyphIndex. Metrics and results are in units of the
 * font's pixel height, so the caller scales them to size, while stb_truetype works in atlas
 * pixels.
 */
#include "engine/render/Font.h"

#include <algorithm>

#include "stb_truetype.h"

namespace engine {

extern const std::uint8_t kEmbeddedFont[];
extern const std::size_t kEmbeddedFontSize;

namespace {
constexpr int kAtlasW = 1024, kAtlasH = 1024;
constexpr float kPixelHeight = 56.0f;
// Two ranges: printable ASCII and Latin-1 supplement.
constexpr int kRange0First = 32, kRange0Count = 95;
constexpr int kRange1First = 160, kRange1Count = 96;

std::vector<std::uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a continuation byte or an
        // invalid lead. A sequence cut off by the end of the text is also replaced, one '?' per
        // byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {  // stray byte: show it as unknown, keep going
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask drops the length bits and each following byte adds six more: C3 A9 gives 3,
        // then 3 << 6 | 0x29 = 233.
        std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}
}  // namespace

// Both arrays share one index: 0..94 for the ASCII range, 95..190 for Latin-1.
struct Font::Packed {
    stbtt_packedchar chars[kRange0Count + kRange1Count];
    bool blank[kRange0Count + kRange1Count];  // no outline (spaces): advance only
};

const Font& Font::Default() {
    static const Font font(kEmbeddedFont);
    return font;
}

// The font bytes are not copied. The texture's callback keeps this pointer to repack the atlas, so
// the data must outlive its last use.
std::unique_ptr<Font> Font::FromTrueType(const std::uint8_t* ttf) {
    return std::unique_ptr<Font>(new Font(ttf));
}

namespace {
// The one-channel glyph atlas of `ttf` and where each glyph sits in it. Deterministic: a device
// that needs the pixels again after they were handed to another gets the same ones.
std::vector<std::uint8_t> PackAtlas(const std::uint8_t* ttf, stbtt_packedchar* chars) {
    std::vector<std::uint8_t> alpha(static_cast<size_t>(kAtlasW) * kAtlasH, 0);
    stbtt_pack_context pc;
    // Stride 0 means tightly packed rows; the 2 is the pixel gap between glyphs, which limits
    // bleeding between neighbours under filtering.
    stbtt_PackBegin(&pc, alpha.data(), kAtlasW, kAtlasH, 0, 2, nullptr);
    // Must come before packing, since it applies to ranges packed afterwards.
    stbtt_PackSetOversampling(&pc, 2, 2);
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = kPixelHeight;
    ranges[0].first_unicode_codepoint_in_range = kRange0First;
    ranges[0].num_chars = kRange0Count;
    ranges[0].chardata_for_range = chars;
    ranges[1].font_size = kPixelHeight;
    ranges[1].first_unicode_codepoint_in_range = kRange1First;
    ranges[1].num_chars = kRange1Count;
    ranges[1].chardata_for_range = chars + kRange0Count;
    stbtt_PackFontRanges(&pc, ttf, 0, ranges, 2);
    stbtt_PackEnd(&pc);
    return alpha;
}
}  // namespace

Font::Font(const std::uint8_t* ttf) : packed_(std::make_shared<Packed>()), pixelHeight_(kPixelHeight) {
    std::vector<std::uint8_t> alpha = PackAtlas(ttf, packed_->chars);

    stbtt_fontinfo info;
    stbtt_InitFont(&info, ttf, stbtt_GetFontOffsetForIndex(ttf, 0));
    for (int i = 0; i < kRange0Count + kRange1Count; ++i) {
        // The inverse of GlyphIndex: index 95 is code point 160.
        const int cp = i < kRange0Count ? kRange0First + i : kRange1First + (i - kRange0Count);
        packed_->blank[i] = stbtt_IsGlyphEmpty(&info, stbtt_FindGlyphIndex(&info, cp)) != 0;
    }
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    // This scale maps the font's ascent-to-descent span to kPixelHeight, so ascent_ and descent_
    // add up to about 1. The font stores descent as a negative number, hence the sign change
    // below.
    const float scale = stbtt_ScaleForPixelHeight(&info, kPixelHeight);
    ascent_ = asc * scale / kPixelHeight;
    descent_ = -desc * scale / kPixelHeight;

    // Coverage only: the textured shader reads a one-channel texture as white with that alpha,
    // so glyphs tint like sprites at a quarter of the memory.
    texture_ = std::make_shared<Texture2D>(kAtlasW, kAtlasH, TextureFormat::Alpha8, std::move(alpha), [ttf] {
        // Repacking writes the glyph records again; they go to a scratch copy so that packed_,
        // which layout reads, is left alone.
        Packed scratch;
        return PackAtlas(ttf, scratch.chars);
    });
}

// Maps a code point to its slot in the packed arrays: 233 gives 95 + 73 = 168. Anything outside
// both ranges becomes '?', so the result is always a valid index.
int Font::GlyphIndex(std::uint32_t cp) const {
    if (cp >= kRange0First && cp < kRange0First + kRange0Count) return static_cast<int>(cp - kRange0First);
    if (cp >= kRange1First && cp < kRange1First + kRange1Count)
        return kRange0Count + static_cast<int>(cp - kRange1First);
    return '?' - kRange0First;
}

float Font::LineWidth(const std::vector<std::uint32_t>& line) const {
    float w = 0;
    for (std::uint32_t cp : line) w += packed_->chars[GlyphIndex(cp)].xadvance;
    return w / pixelHeight_;
}

namespace {
std::vector<std::vector<std::uint32_t>> SplitLines(std::string_view utf8) {
    // Starting with one line means empty text still counts as a line, and lines.size() - 1 in
    // Measure cannot wrap below zero.
    std::vector<std::vector<std::uint32_t>> lines(1);
    for (std::uint32_t cp : DecodeUtf8(utf8)) {
        if (cp == '\n')
            lines.emplace_back();
        else if (cp != '\r')
            lines.back().push_back(cp);
    }
    return lines;
}
}  // namespace

void Font::Measure(std::string_view utf8, float& width, float& height, float lineSpacing) const {
    const auto lines = SplitLines(utf8);
    width = 0;
    for (const auto& l : lines) width = std::max(width, LineWidth(l));
    // Only the gaps between lines use lineSpacing: three lines at 1.2 measure 2.4 plus one ascent
    // and descent.
    height = (ascent_ + descent_) + (lines.size() - 1) * lineSpacing;
}

std::vector<GlyphQuad> Font::Layout(std::string_view utf8, TextAlignment align, TextAnchor anchor,
                                    float lineSpacing) const {
    const auto lines = SplitLines(utf8);
    float blockW = 0, blockH = 0;
    Measure(utf8, blockW, blockH, lineSpacing);
    const int a = static_cast<int>(anchor);
    // Relies on the anchor values running left to right, then top to bottom: 7 is column 1, row 2,
    // the bottom centre.
    const int col = a % 3, row = a / 3;
    // Block origin: top-left corner of the text block relative to the anchor point.
    const float left = col == 0 ? 0.0f : col == 1 ? -blockW / 2 : -blockW;
    // Y points up here, so a bottom anchor puts the block's top a full blockH above the anchor
    // point.
    const float top = row == 0 ? 0.0f : row == 1 ? blockH / 2 : blockH;

    std::vector<GlyphQuad> out;
    for (size_t li = 0; li < lines.size(); ++li) {
        const float lw = LineWidth(lines[li]);
        float x = align == TextAlignment::Left     ? 0.0f
                  : align == TextAlignment::Center ? (blockW - lw) / 2
                                                   : blockW - lw;
        x = (left + x) * pixelHeight_;
        const float baseline = top - ascent_ - static_cast<float>(li) * lineSpacing;
        float px = x, py = 0;
        for (std::uint32_t cp : lines[li]) {
            const int gi = GlyphIndex(cp);
            stbtt_aligned_quad q;
            // Also advances px to the next glyph, so blank glyphs are skipped only after this
            // call; otherwise spaces would take no room.
            stbtt_GetPackedQuad(packed_->chars, kAtlasW, kAtlasH, gi, &px, &py, &q, 0);
            if (packed_->blank[gi]) continue;
            // stb's y grows downwards, so y1 is the glyph's bottom edge. Subtracting from the
            // baseline flips it, and t1 goes with y1 to keep the glyph upright.
            out.push_back({q.x0 / pixelHeight_, baseline - q.y1 / pixelHeight_, q.x1 / pixelHeight_,
                           baseline - q.y0 / pixelHeight_, q.s0, q.t1, q.s1, q.t0});
        }
    }
    return out;
}

}  // namespace engine
