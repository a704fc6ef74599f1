#pragma once

#include "engine/core/ComponentT.h"
#include "engine/math/Vector2.h"

namespace engine {

// Root of a screen-space UI tree. Its children lay out in reference-resolution units, scaled to
// the virtual screen so a layout authored for 1080x1920 fits any window: the scale blends the
// width and height ratios geometrically by matchWidthOrHeight (0 = width, 1 = height).
class Canvas : public ComponentT<Canvas> {
  public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    // Canvases draw (and take the pointer) in rising order; equal orders keep hierarchy order.
    int sortingOrder = 0;
    ENGINE_FIELDS(referenceResolution, matchWidthOrHeight, sortingOrder)

    float scaleFactor() const;
    // The canvas size in reference units (screen size / scaleFactor).
    Vector2 size() const;

    void OnEnable() override;
};

}  // namespace engine
