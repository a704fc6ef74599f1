/*
 * Turns images and texts into overlay draw entries. Each Paint multiplies the group alpha into its
 * own colour, returns early when the result is fully transparent, and derives its draw order from
 * the given layer. Panels, sprites and texts get layer * 3 plus 0, 1 and 2, so layer 4 uses 12 to
 * 14 and layer 5 starts at 15.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float f) {
    fillAmount = std::clamp(f, 0.0f, 1.0f);
}

void Image::Paint(OverlayDrawList& out, const ScreenRect& rect, float alpha, int layer, float scale) const {
    ScreenRect r = rect;
    if (filled) {
        // Clamped again because fillAmount is a public field that can be set without
        // SetFillAmount.
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fillMethod == FillMethod::Horizontal)
            r.width *= f;
        else
            r.height *= f;
        if (r.width <= 0 || r.height <= 0) return;
    }
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0) return;
    if (sprite) {
        if (preserveAspect && sprite->aspect > 0) {
            // Finds the largest box of the sprite's aspect that fits: 200 by 100 with aspect 1
            // gives 100 by 100, shifted 50 right to stay centred.
            const float w = std::min(r.width, r.height * sprite->aspect);
            const float h = w / sprite->aspect;
            r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
        out.AddSprite(*sprite, r, c, layer * 3 + 1);
    } else {
        out.AddPanel(r, c, cornerRadius * scale, layer * 3);
    }
}

void Text::Paint(OverlayDrawList& out, const ScreenRect& rect, float alpha, int layer, float scale) const {
    if (text.empty()) return;
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0) return;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment align = TextAlignment::Center;
    Vector2 pos{rect.x + rect.width / 2, rect.y + rect.height / 2};
    if (alignment == TextAlign::Left) {
        anchor = TextAnchor::MiddleLeft;
        align = TextAlignment::Left;
        // The position moves to the edge together with the anchor, while y stays at the middle of
        // the rect.
        pos.x = rect.x;
    } else if (alignment == TextAlign::Right) {
        anchor = TextAnchor::MiddleRight;
        align = TextAlignment::Right;
        pos.x = rect.x + rect.width;
    }
    out.AddText(text, pos, fontSize * scale, c, anchor, align, layer * 3 + 2);
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::Image);
ENGINE_FIELD_CODE(engine::Text);
ENGINE_FIELD_CODE(engine::CanvasGroup);
