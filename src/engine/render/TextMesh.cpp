/*
 * Lays a string out into glyph rectangles and draws each as a textured quad from the font's atlas.
 * Setters that alter the layout mark it dirty, and Glyphs() rebuilds it when bounds or Collect
 * next asks. The cached rectangles are unscaled, so both callers multiply by the character size
 * themselves.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderCollector.h"

namespace engine {

void TextMesh::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    dirty_ = true;
    transform().NoteChanged();
}
void TextMesh::SetCharacterSize(float s) {
    // No relayout is needed, because the size is applied to the cached glyphs when they are used.
    characterSize_ = s;
    transform().NoteChanged();
}
void TextMesh::SetColor(Color c) {
    color_ = c;
    NoteDrawn();
}
void TextMesh::SetAlignment(TextAlignment a) {
    alignment_ = a;
    dirty_ = true;
    transform().NoteChanged();
}
void TextMesh::SetAnchor(TextAnchor a) {
    anchor_ = a;
    dirty_ = true;
    transform().NoteChanged();
}
void TextMesh::SetLineSpacing(float s) {
    lineSpacing_ = s;
    dirty_ = true;
    transform().NoteChanged();
}

const std::vector<GlyphQuad>& TextMesh::Glyphs() const {
    if (dirty_) {
        glyphs_ = Font::Default().Layout(text_, alignment_, anchor_, lineSpacing_);
        dirty_ = false;
    }
    return glyphs_;
}

Bounds TextMesh::bounds() const {
    const auto& glyphs = Glyphs();
    const Matrix4x4 m = transform().localToWorldMatrix();
    if (glyphs.empty()) return Bounds(transform().position(), Vector3::zero);
    // Starting from the first glyph rather than zero keeps the origin out of the box when the text
    // is anchored away from it.
    float lo[3] = {glyphs[0].x0, glyphs[0].y0, 0}, hi[3] = {glyphs[0].x1, glyphs[0].y1, 0};
    for (const GlyphQuad& g : glyphs) {
        lo[0] = std::min(lo[0], g.x0), lo[1] = std::min(lo[1], g.y0);
        hi[0] = std::max(hi[0], g.x1), hi[1] = std::max(hi[1], g.y1);
    }
    for (int i = 0; i < 2; ++i) lo[i] *= characterSize_, hi[i] *= characterSize_;
    return TransformBounds(m, lo, hi);
}

void TextMesh::Collect(RenderCollector& out) {
    const auto& glyphs = Glyphs();
    if (glyphs.empty()) return;
    static const Material kDefault("Text", ShaderKind::Textured);
    const Material& mat = drawnMaterial() ? *drawnMaterial() : kDefault;
    DrawState st = DrawState::Of(mat);
    st.shader = ShaderKind::Textured;
    st.texture = Font::Default().texture().get();
    // Glyph edges come from atlas alpha, so an opaque material is switched to blending and to the
    // transparent queue.
    if (st.blend == BlendMode::Opaque) st.blend = BlendMode::Alpha, st.queue = Material::kQueueTransparent;
    st.cull = false;
    const Color mc = mat.color();
    const Color c = {mc.r * color_.r, mc.g * color_.g, mc.b * color_.b, mc.a * color_.a};
    const Matrix4x4 world = transform().localToWorldMatrix();
    const float s = characterSize_;
    for (const GlyphQuad& g : glyphs) {
        // Moves and scales the unit quad onto the glyph: x0 = 1, x1 = 3 and s = 0.5 give centre x
        // 1 and width 1.
        const Matrix4x4 local =
            Matrix4x4::TRS({(g.x0 + g.x1) * 0.5f * s, (g.y0 + g.y1) * 0.5f * s, 0}, Quaternion::identity,
                           {(g.x1 - g.x0) * s, (g.y1 - g.y0) * s, 1});
        const float uv[4] = {g.u0, g.v0, g.u1, g.v1};
        out.Add(*MeshFactory::UnitQuad(), st, world * local, c, uv, sortingOrder());
    }
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::TextMesh);
