/*
 * Collects panels, sprites and glyphs as tinted, scaled copies of one unit quad and turns them
 * into draw batches. The Add methods go through Push, which stores a ready instance with its
 * layer; BuildPass sorts pointers to these items, merges neighbours that share shader, texture and
 * mesh, and fills the pass. The items stay until Clear. They hold raw mesh and texture pointers,
 * so those objects must outlive their use here.
 */
#include "engine/render/OverlayDrawList.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "engine/render/MeshFactory.h"

namespace engine {

namespace {
DrawState Overlay(ShaderKind shader, const Texture2D* tex) {
    DrawState st;
    st.shader = shader;
    st.texture = tex;
    st.blend = BlendMode::Alpha;
    st.cull = false;
    st.queue = 4000;
    return st;
}
Matrix4x4 RectMatrix(float cx, float cy, float w, float h) {
    // The unit quad is centred on the origin, so the position is the rectangle's centre: x = 10
    // with width 40 needs cx = 30 to cover 10 to 50.
    return Matrix4x4::TRS({cx, cy, 0}, Quaternion::identity, {w, h, 1});
}
}  // namespace

// The returned reference points into items_, so it holds only until the next Push, which may
// reallocate the vector.
InstanceData& OverlayDrawList::Push(int layer, const Mesh& mesh, const DrawState& st, const Matrix4x4& m,
                                    Color c, const float* uv) {
    Item it{layer, {}};
    RenderItem& r = it.item;
    r.mesh = &mesh;
    r.texture = st.texture;
    r.shader = st.shader;
    r.blend = st.blend;
    r.cull = false;
    r.queue = st.queue;
    r.order = static_cast<std::uint32_t>(items_.size());
    std::memcpy(r.data.model, m.m, sizeof r.data.model);
    r.data.color[0] = c.r, r.data.color[1] = c.g, r.data.color[2] = c.b, r.data.color[3] = c.a;
    static const float kFull[4] = {0, 0, 1, 1};
    std::memcpy(r.data.uvRect, uv ? uv : kFull, sizeof r.data.uvRect);
    items_.push_back(it);
    return items_.back().item.data;
}

void OverlayDrawList::AddPanel(ScreenRect r, Color c, float cornerRadius, int layer) {
    // Panels have no texture, so the uvRect slot carries size and corner radius instead.
    const float params[4] = {r.width, r.height, cornerRadius, 0};
    Push(layer, *MeshFactory::UnitQuad(), Overlay(ShaderKind::RoundedRect, nullptr),
         RectMatrix(r.x + r.width / 2, r.y + r.height / 2, r.width, r.height), c, params);
}

void OverlayDrawList::AddSprite(const Sprite& s, ScreenRect r, Color c, int layer, float dissolve) {
    if (!s.texture || dissolve >= 1.0f) return;
    Push(layer, *MeshFactory::UnitQuad(), Overlay(ShaderKind::Textured, s.texture.get()),
         RectMatrix(r.x + r.width / 2, r.y + r.height / 2, r.width, r.height), c, s.uv)
        .params[0] = dissolve < 0 ? 0.0f : dissolve;
}

void OverlayDrawList::AddText(std::string_view text, Vector2 pos, float lineHeight, Color c,
                              TextAnchor anchor, TextAlignment align, int layer) {
    const Font& font = Font::Default();
    const DrawState st = Overlay(ShaderKind::Textured, font.texture().get());
    for (const GlyphQuad& g : font.Layout(text, align, anchor)) {
        const float uv[4] = {g.u0, g.v0, g.u1, g.v1};
        // Glyph boxes are in line heights: x0 = 0.2, x1 = 0.8 at 20 pixels is 12 wide, centred 10
        // right of pos.
        Push(layer, *MeshFactory::UnitQuad(), st,
             RectMatrix(pos.x + (g.x0 + g.x1) * 0.5f * lineHeight, pos.y + (g.y0 + g.y1) * 0.5f * lineHeight,
                        (g.x1 - g.x0) * lineHeight, (g.y1 - g.y0) * lineHeight),
             c, uv);
    }
}

void OverlayDrawList::BuildPass(RenderPass& pass, float w, float h) const {
    Matrix4x4 vp = Matrix4x4::zero;
    // Maps 0..w to -1..1: at w = 800, x = 200 gives 0.5 - 1 = -0.5. A zero size gets scale 0
    // rather than a division by zero.
    vp(0, 0) = w > 0 ? 2.0f / w : 0.0f;
    vp(1, 1) = h > 0 ? 2.0f / h : 0.0f;
    vp(2, 2) = 1.0f;
    vp(0, 3) = -1.0f;
    vp(1, 3) = -1.0f;
    vp(3, 3) = 1.0f;
    std::memcpy(pass.viewProj, vp.m, sizeof pass.viewProj);
    pass.clearDepth = true;
    pass.instances.clear();
    pass.batches.clear();

    std::vector<const Item*> order;
    order.reserve(items_.size());
    for (const Item& i : items_) order.push_back(&i);
    auto key = [](const RenderItem& r) {
        return std::make_tuple(static_cast<int>(r.shader), r.texture, r.mesh);
    };
    // Depth testing is off, so this order alone decides what covers what. Within a layer, sprites
    // with textures A, B, A are regrouped into two batches; equal keys keep the order they were
    // added in.
    std::stable_sort(order.begin(), order.end(), [&](const Item* a, const Item* b) {
        if (a->layer != b->layer) return a->layer < b->layer;
        return key(a->item) < key(b->item);
    });
    for (size_t i = 0; i < order.size();) {
        size_t j = i + 1;
        while (j < order.size() && order[j]->layer == order[i]->layer &&
               key(order[j]->item) == key(order[i]->item))
            ++j;
        DrawBatch b;
        const RenderItem& r = order[i]->item;
        b.mesh = r.mesh;
        b.texture = r.texture;
        b.shader = r.shader;
        b.blend = r.blend;
        b.cull = false;
        b.depthTest = false;
        b.depthWrite = false;
        b.first = static_cast<std::uint32_t>(pass.instances.size());
        b.count = static_cast<std::uint32_t>(j - i);
        for (size_t k = i; k < j; ++k) pass.instances.push_back(order[k]->item.data);
        pass.batches.push_back(b);
        i = j;
    }
}

}  // namespace engine
