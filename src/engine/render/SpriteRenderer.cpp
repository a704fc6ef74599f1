/*
 * Turns a sprite into one textured quad per frame. The setters store a value and raise a change
 * counter: the transform's for the sprite and size, the renderers' own for tint and dissolve.
 * Collect and bounds share QuadMatrix, so the box matches the drawn quad.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderCollector.h"

namespace engine {

void SpriteRenderer::SetSprite(SpritePtr s) {
    sprite_ = std::move(s);
    transform().NoteChanged();
}

void SpriteRenderer::SetColor(Color c) {
    tint_ = c;
    NoteDrawn();
}

void SpriteRenderer::SetDissolve(float d) {
    dissolve_ = d < 0 ? 0 : (d > 1 ? 1 : d);
    NoteDrawn();
}

void SpriteRenderer::SetSize(Vector2 s) {
    size_ = s;
    transform().NoteChanged();
}

namespace {
// Built on first use and shared by the sprites that have no material, so it must not be changed
// for one of them.
Material& DefaultSpriteMaterial() {
    static Material m("Sprite", ShaderKind::Textured);
    return m;
}
}  // namespace

Matrix4x4 SpriteRenderer::QuadMatrix() const {
    // The size applies before the transform: a width of 2 under an x scale of 3 covers 6 world
    // units.
    return transform().localToWorldMatrix() * Matrix4x4::Scale({size_.x, size_.y, 1.0f});
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Bounds(transform().position(), Vector3::zero);
    const MeshPtr& q = MeshFactory::UnitQuad();
    return TransformBounds(QuadMatrix(), q->boundsMin(), q->boundsMax());
}

void SpriteRenderer::Collect(RenderCollector& out) {
    if (!sprite_ || !sprite_->texture || dissolve_ >= 1.0f) return;
    // A sprite brings its own atlas; the material adds colour, blending and queue.
    const Material& mat = drawnMaterial() ? *drawnMaterial() : DefaultSpriteMaterial();
    DrawState st = DrawState::Of(mat);
    st.shader = ShaderKind::Textured;
    st.texture = sprite_->texture.get();
    // An opaque state would ignore the atlas alpha; other blend modes keep their own queue.
    if (st.blend == BlendMode::Opaque) st.blend = BlendMode::Alpha, st.queue = Material::kQueueTransparent;
    st.cull = false;
    const Color mc = mat.color();
    const Color c = {mc.r * tint_.r, mc.g * tint_.g, mc.b * tint_.b, mc.a * tint_.a};
    out.Add(*MeshFactory::UnitQuad(), st, QuadMatrix(), c, sprite_->uv, sortingOrder()).params[0] = dissolve_;
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::SpriteRenderer);
