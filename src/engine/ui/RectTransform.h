#pragma once

#include "engine/core/ComponentT.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/OverlayDrawList.h"

namespace engine {

class Canvas;

// Layout of a UI object inside its parent's rectangle, in reference units of its Canvas:
// anchors (fractions of the parent rect), pivot (fraction of the own rect), the pivot's offset
// from the anchor point, and the size beyond the anchors' spread.
//
// After every layout pass the object's world position is the pivot in screen pixels, so code
// may move UI by world position (a coin flying to the counter); a move made that way is taken
// back into anchoredPosition at the next pass.
class RectTransform : public ComponentT<RectTransform> {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    // A direct child of a canvas lays out in the screen's safe area (Canvas::SafeRect); a
    // backdrop or background that must reach under the notch and the home bar sets this.
    bool fullScreen = false;

    // Convenience set-ups.
    RectTransform& Anchor(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
        return *this;
    }
    RectTransform& Place(Vector2 position, Vector2 size) {
        anchoredPosition = position;
        sizeDelta = size;
        return *this;
    }
    // Fill the parent rect with a margin on every side.
    RectTransform& Stretch(float margin = 0);
    // Fill the whole screen, safe area or not (backgrounds, modal backdrops).
    RectTransform& FillScreen() {
        Stretch();
        fullScreen = true;
        return *this;
    }

    // The rect in screen pixels (bottom-left origin), from the chain of parents up to the canvas.
    ScreenRect screenRect() const;
    // Screen pixels per reference unit.
    float scale() const;
    Canvas* canvas() const;
    bool Contains(Vector2 screenPoint) const;

    // Writes the pivot's screen position into the transform (taking back outside moves first).
    void SyncTransform();

  private:
    ScreenRect ParentRect(float& scale) const;

    Vector3 written_{};
    bool hasWritten_ = false;

    ENGINE_FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, fullScreen)
    ENGINE_RUNTIME(written_, hasWritten_)
};

}  // namespace engine
