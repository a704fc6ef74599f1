/*
 * Works out how many screen pixels one reference unit takes and which part of the screen the
 * insets leave free. The scale is computed afresh from the camera's screen size on each call,
 * while the insets are one value shared by all canvases. A canvas is known to the UISystem from
 * OnEnable until OnDisable.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Camera::screenWidth());
    const float h = static_cast<float>(Camera::screenHeight());
    // A zero size would lead to a zero or infinite scale, and size() divides by the result.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    if (shrink) return std::min(w / referenceResolution.x, h / referenceResolution.y);
    // Blending in log2 space lets opposite ratios cancel: a width ratio of 2 and a height ratio of
    // 0.5 at match 0.5 give 1, where a plain average would give 1.25.
    const float lw = std::log2(w / referenceResolution.x);
    const float lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {Camera::screenWidth() / s, Camera::screenHeight() / s};
}

namespace {
Canvas::Insets gSafeArea;
}

void Canvas::SetSafeArea(Insets insets) {
    auto clean = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    gSafeArea = {clean(insets.left), clean(insets.top), clean(insets.right), clean(insets.bottom)};
}

Canvas::Insets Canvas::safeArea() {
    return gSafeArea;
}

ScreenRect Canvas::SafeRect() {
    const float w = static_cast<float>(Camera::screenWidth());
    const float h = static_cast<float>(Camera::screenHeight());
    // Insets wider than the screen leave a point in the middle, never a negative rect.
    const float x0 = std::min(gSafeArea.left, w), x1 = std::max(x0, w - gSafeArea.right);
    // y runs upwards, so the bottom inset sets y0 and the top inset is taken off the height.
    const float y0 = std::min(gSafeArea.bottom, h), y1 = std::max(y0, h - gSafeArea.top);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Canvas::OnEnable() {
    UISystem::Get().Register(this);
}

void Canvas::OnDisable() {
    if (auto* ui = gameObject().engine().GetSubsystem<UISystem>()) ui->Unregister(this);
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::Canvas);
