#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

// World-space text (labels on cells, prices, counters): drawn in the object's XY plane facing
// -Z, with the embedded font. characterSize is the world height of one line; the colour
// multiplies the material colour (no material needed).
class TextMesh : public ComponentT<TextMesh, Renderer> {
  public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float s);
    Color color() const { return color_; }
    void SetColor(Color c);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a);
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);

    Bounds bounds() const override;
    void Collect(RenderCollector& out) override;

  private:
    const std::vector<GlyphQuad>& Glyphs() const;

    std::string text_;
    float characterSize_ = 1.0f;
    Color color_ = Color::white;
    TextAlignment alignment_ = TextAlignment::Center;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    float lineSpacing_ = 1.0f;
    // Layout is redone only when the text or its arrangement changes.
    mutable std::vector<GlyphQuad> glyphs_;
    mutable bool dirty_ = true;

    ENGINE_FIELDS(text_, characterSize_, color_, alignment_, anchor_, lineSpacing_)
    // Laid out again on first draw.
    ENGINE_RUNTIME(glyphs_, dirty_)
};

}  // namespace engine
