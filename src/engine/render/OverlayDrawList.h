#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Font.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/Sprite.h"

namespace engine {

// A rectangle in virtual-screen pixels: (x, y) is the bottom-left corner.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// The screen-space layer drawn over the world after every camera: panels, icons and labels in
// virtual-screen pixels (origin bottom-left). UI code fills it each frame (directly, or through
// a painter registered with the RenderSystem). Items of a lower `layer` are drawn first; within
// a layer items must not overlap, so they are batched by kind regardless of order — put
// backgrounds, icons and labels on rising layers.
class OverlayDrawList {
  public:
    void AddPanel(ScreenRect r, Color c, float cornerRadius = 0, int layer = 0);
    // dissolve 0..1 eats the sprite away in soft blobs with a warm edge (reward crates opening).
    void AddSprite(const Sprite& sprite, ScreenRect r, Color c = Color::white, int layer = 1,
                   float dissolve = 0);
    // `lineHeight` in pixels; the anchor says which point of the text block sits at `pos`.
    void AddText(std::string_view text, Vector2 pos, float lineHeight, Color c,
                 TextAnchor anchor = TextAnchor::MiddleCenter, TextAlignment align = TextAlignment::Center,
                 int layer = 2);
    void Clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }

    // Fills a pass with a pixel-space camera over a screen of the given size.
    void BuildPass(RenderPass& pass, float screenWidth, float screenHeight) const;

  private:
    struct Item {
        int layer;
        RenderItem item;
    };
    InstanceData& Push(int layer, const Mesh& mesh, const DrawState& st, const Matrix4x4& m, Color c,
                       const float* uv);
    std::vector<Item> items_;
};

}  // namespace engine
