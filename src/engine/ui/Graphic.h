#pragma once

#include <string>

#include "engine/core/ComponentT.h"
#include "engine/math/Color.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

class RectTransform;

// Something drawn in a canvas. Draw order is hierarchy order; raycastTarget graphics take the
// pointer before the world does.
class Graphic : public Component {
    ENGINE_COMPONENT_BASE(Graphic, Component)

  public:
    Color color = Color::white;
    bool raycastTarget = true;
    ENGINE_FIELDS(color, raycastTarget)

    const char* TypeName() const override { return "Graphic"; }
    // Paints into the overlay at the rect (screen pixels), with the alpha of enclosing canvas
    // groups applied; `scale` is pixels per reference unit.
    virtual void Paint(OverlayDrawList& out, const ScreenRect& rect, float alpha, int layer,
                       float scale) const = 0;
};

// A coloured panel or a sprite, optionally filled only partly (progress bars, timers).
class Image : public ComponentT<Image, Graphic> {
  public:
    enum class FillMethod { Horizontal, Vertical };

    SpritePtr sprite;
    float cornerRadius = 0;  // in reference units; rounded panels
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1, used when filled
    bool preserveAspect = true;
    ENGINE_FIELDS(sprite, cornerRadius, filled, fillMethod, fillAmount, preserveAspect)

    void SetFillAmount(float f);
    void Paint(OverlayDrawList& out, const ScreenRect& rect, float alpha, int layer,
               float scale) const override;
};

enum class TextAlign { Left, Center, Right };

class Text : public ComponentT<Text, Graphic> {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48;  // reference units per line
    TextAlign alignment = TextAlign::Center;
    ENGINE_FIELDS(text, fontSize, alignment)

    void Paint(OverlayDrawList& out, const ScreenRect& rect, float alpha, int layer,
               float scale) const override;
};

// Fades (and can make inert) everything beneath it.
class CanvasGroup : public ComponentT<CanvasGroup> {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    ENGINE_FIELDS(alpha, interactable, blocksRaycasts)
};

}  // namespace engine
