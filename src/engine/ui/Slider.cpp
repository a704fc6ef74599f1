/*
 * Maps a pointer position or a given number to a value between the limits and shows it on the fill
 * image and the handle. Presses and drags go through FromPointer to SetValue, so they are cleaned
 * and announced like a change from code.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clean(float v) const {
    // Sorted because std::clamp needs lo <= hi, and the limits may be given in reverse.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = static_cast<float>(Mathf::RoundToInt(v));
    return v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed limits work too: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetValue(float v) {
    const float c = Clean(v);
    // Compared after cleaning, so a drag that stays within one whole-number step raises nothing.
    if (c == value_) return;
    value_ = c;
    Refresh();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    Refresh();
}

void Slider::Refresh() {
    const float n = normalizedValue();
    if (Image* f = fill.get()) {
        f->filled = true;
        f->SetFillAmount(n);
    }
    if (RectTransform* h = handle.get()) {
        // Equal anchors at the fraction let the handle follow the parent's width without being
        // moved again.
        h->anchorMin.x = h->anchorMax.x = n;
        h->anchoredPosition.x = 0;
    }
}

void Slider::FromPointer(float screenX) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    const ScreenRect r = rt->screenRect();
    if (r.width <= 0) return;
    const float n = std::clamp((screenX - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    FromPointer(e.position.x);
}
void Slider::OnDrag(const PointerEventData& e) {
    FromPointer(e.position.x);
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::Slider);
