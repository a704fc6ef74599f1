#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

enum class TextAlignment : std::uint8_t { Left, Center, Right };
// Where the text block sits relative to its origin (rows: upper, middle, lower).
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A laid-out glyph: rectangle in text units (1 = one line's font size, y up, origin = anchor
// point) and its place in the atlas.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// Glyph atlas of the embedded DejaVu Sans, rasterised once with stb_truetype (ASCII and
// Latin-1, so prices, counters and localised labels all render). The build embeds only those
// glyphs of the font (src/engine/render/Render.cmake); the atlas is one channel.
class Font {
  public:
    static const Font& Default();
    // A font from TrueType data that outlives it (tests compare the embedded glyphs with the
    // whole font file's).
    static std::unique_ptr<Font> FromTrueType(const std::uint8_t* ttf);

    const TexturePtr& texture() const { return texture_; }
    // Lays out UTF-8 text ('\n' breaks lines); characters without a glyph show as '?'.
    std::vector<GlyphQuad> Layout(std::string_view utf8, TextAlignment align, TextAnchor anchor,
                                  float lineSpacing = 1.0f) const;
    // Width of the widest line and total height, in text units.
    void Measure(std::string_view utf8, float& width, float& height, float lineSpacing = 1.0f) const;

  private:
    explicit Font(const std::uint8_t* ttf);
    int GlyphIndex(std::uint32_t codepoint) const;
    float LineWidth(const std::vector<std::uint32_t>& line) const;

    TexturePtr texture_;
    struct Packed;
    std::shared_ptr<Packed> packed_;
    float pixelHeight_ = 0;
    float ascent_ = 0, descent_ = 0;
};

}  // namespace engine
