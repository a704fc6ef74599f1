/*
 * Derives the canvas scale and size from the current screen on each call, caching nothing.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Camera::screenWidth());
    const float h = static_cast<float>(Camera::screenHeight());
    // Falling back to 1 keeps log2 and the division in size() away from zero.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    const float lw = std::log2(w / referenceResolution.x);
    const float lh = std::log2(h / referenceResolution.y);
    // For 2160x1920 against 1080x1920, the logs are 1 and 0; matching at 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {Camera::screenWidth() / s, Camera::screenHeight() / s};
}

void Canvas::OnEnable() {
    UISystem::Get();
}

}  // namespace engine
