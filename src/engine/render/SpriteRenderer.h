#pragma once

#include "engine/core/ComponentT.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite on a quad in the object's XY plane, facing -Z. `size` is the world width and
// height of the quad before the transform's scale (default 1 x 1); the tint multiplies the
// material colour. Without an explicit material it uses a shared textured one.
class SpriteRenderer : public ComponentT<SpriteRenderer, Renderer> {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {}

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s);
    Color color() const { return tint_; }
    void SetColor(Color c);
    // 0 shows the whole sprite, 1 none of it (see OverlayDrawList::AddSprite).
    float dissolve() const { return dissolve_; }
    void SetDissolve(float d);
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s);

    Bounds bounds() const override;
    void Collect(RenderCollector& out) override;

  private:
    Matrix4x4 QuadMatrix() const;
    SpritePtr sprite_;
    Color tint_ = Color::white;
    Vector2 size_ = {1.0f, 1.0f};
    float dissolve_ = 0;
    ENGINE_FIELDS(sprite_, tint_, size_, dissolve_)
};

}  // namespace engine
