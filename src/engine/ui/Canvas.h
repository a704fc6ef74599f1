#pragma once

#include "engine/core/ComponentT.h"
#include "engine/math/Vector2.h"

namespace engine {

struct ScreenRect;

// Root of a screen-space UI tree. Its children lay out in reference-resolution units, scaled to
// the virtual screen so a layout authored for 1080x1920 fits any window: the scale blends the
// width and height ratios geometrically by matchWidthOrHeight (0 = width, 1 = height), or, with
// `shrink`, takes the smaller ratio, so the whole reference rectangle fits on every shape (a
// tall phone adds height, a tablet or a landscape window adds width).
class Canvas : public ComponentT<Canvas> {
  public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    bool shrink = false;
    // Canvases draw (and take the pointer) in rising order; equal orders keep hierarchy order.
    int sortingOrder = 0;
    ENGINE_FIELDS(referenceResolution, matchWidthOrHeight, shrink, sortingOrder)

    float scaleFactor() const;
    // The canvas size in reference units (screen size / scaleFactor).
    Vector2 size() const;

    // The part of the screen no notch, rounded corner or home bar covers, as insets in pixels of
    // the virtual screen (the platform reports them; none on the desktop). A canvas's children
    // lay out inside it unless they ask for the whole screen (RectTransform::fullScreen).
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    static void SetSafeArea(Insets insets);
    static Insets safeArea();
    // The safe part of the screen, bottom-left origin.
    static ScreenRect SafeRect();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
