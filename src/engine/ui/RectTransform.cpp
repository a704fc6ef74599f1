/*
 * Turns anchors, pivot, offset and size into screen pixels by walking up the parents. screenRect
 * asks ParentRect for the enclosing rect and scale, and ParentRect calls screenRect on the parent,
 * until a canvas or an object without a laid-out parent ends the recursion. No rect is cached, so
 * each call repeats the walk. SyncTransform writes the result to the transform and picks up moves
 * made since its last write.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    // With the anchors on the parent's corners, sizeDelta is added to the parent's size, so a
    // margin of 10 takes 20 units off each dimension.
    sizeDelta = {-2 * margin, -2 * margin};
    return *this;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

float RectTransform::scale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

ScreenRect RectTransform::ParentRect(float& scale) const {
    Transform* p = transform().parent();
    // The canvas itself covers the whole screen.
    if (GetComponent<Canvas>() || !p) {
        Canvas* c = GetComponent<Canvas>();
        scale = c ? c->scaleFactor() : 1.0f;
        return {0, 0, static_cast<float>(Camera::screenWidth()), static_cast<float>(Camera::screenHeight())};
    }
    if (auto* prt = p->gameObject().GetComponent<RectTransform>()) {
        scale = prt->scale();
        // The canvas's own rect is the whole screen; direct children are narrowed to the safe area
        // here, and deeper objects inherit that through their parent's rect.
        if (!fullScreen && p->gameObject().GetComponent<Canvas>()) return Canvas::SafeRect();
        return prt->screenRect();
    }
    Canvas* c = canvas();
    scale = c ? c->scaleFactor() : 1.0f;
    return {0, 0, static_cast<float>(Camera::screenWidth()), static_cast<float>(Camera::screenHeight())};
}

ScreenRect RectTransform::screenRect() const {
    float s = 1.0f;
    const ScreenRect parent = ParentRect(s);
    if (GetComponent<Canvas>()) return parent;
    const float ax0 = parent.x + parent.width * anchorMin.x, ax1 = parent.x + parent.width * anchorMax.x;
    const float ay0 = parent.y + parent.height * anchorMin.y, ay1 = parent.y + parent.height * anchorMax.y;
    // A parent 1000 pixels wide with anchors 0.25 to 0.75, sizeDelta.x 100 and scale 0.5 gives 500
    // + 50 = 550.
    const float w = (ax1 - ax0) + sizeDelta.x * s;
    const float h = (ay1 - ay0) + sizeDelta.y * s;
    // The pivot sits at the anchor reference point plus anchoredPosition.
    const float refX = ax0 + (ax1 - ax0) * pivot.x, refY = ay0 + (ay1 - ay0) * pivot.y;
    const float px = refX + anchoredPosition.x * s, py = refY + anchoredPosition.y * s;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

bool RectTransform::Contains(Vector2 p) const {
    const ScreenRect r = screenRect();
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

void RectTransform::SyncTransform() {
    Transform& t = transform();
    // Before the first write there is nothing to compare with, so the layout replaces the starting
    // position instead of reading it as a move.
    if (hasWritten_) {
        // Compared in local space: a parent laid out earlier in this pass carries its children.
        const Vector3 now = t.localPosition();
        if (!(now == written_)) {
            const float s = scale();
            if (s > 0) {
                // Dividing by the scale turns the move into reference units: a move of 30 at scale
                // 0.5 adds 60.
                anchoredPosition.x += (now.x - written_.x) / s;
                anchoredPosition.y += (now.y - written_.y) / s;
            }
        }
    }
    // Has to follow the step above, because screenRect reads anchoredPosition; a rect taken
    // earlier would put a moved object back.
    const ScreenRect r = screenRect();
    const Vector3 p{r.x + r.width * pivot.x, r.y + r.height * pivot.y, 0};
    t.SetPosition(p);
    written_ = t.localPosition();
    hasWritten_ = true;
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::RectTransform);
