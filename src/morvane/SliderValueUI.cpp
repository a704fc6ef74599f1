/*
 * Shows a slider's value as text, once in Start and again on each call of the update method.
 */
#include "morvane/SliderValueUI.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace Morvane {

SliderValueUI::SliderValueUI() {
    // Registered under its name so that it can be called by string as well as directly.
    RegisterMethod("UpdateTextBasedOnSliderValue", [this] { UpdateTextBasedOnSliderValue(); });
}

void SliderValueUI::Start() {
    tmpro = GetComponent<engine::Text>();
    UpdateTextBasedOnSliderValue();
}

std::string SliderValueUI::Format(float value, bool wholeNumbers) {
    // Even the largest float needs only 39 digits, a point and two decimals.
    char buf[64];
    if (wholeNumbers) {
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value));
        return buf;
    }
    // Printed without its sign, so that only digits are counted for grouping.
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(static_cast<double>(value)));
    std::string digits(buf);
    const std::size_t dot = digits.find('.');
    std::string grouped;
    for (std::size_t i = 0; i < dot; ++i) {
        // For 1234.50 the point is at 4, so the comma goes in at i = 1, with three digits left.
        if (i > 0 && (dot - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    // -0.004 rounds to 0.00 and gets no minus.
    const bool negative = value < 0 && digits != "0.00";
    return (negative ? "-" : "") + grouped + digits.substr(dot);
}

void SliderValueUI::UpdateTextBasedOnSliderValue() {
    const engine::Slider* s = slider.get();
    engine::Text* text = tmpro.get();
    if (s && text) text->text = Format(s->value(), s->wholeNumbers);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::SliderValueUI);
