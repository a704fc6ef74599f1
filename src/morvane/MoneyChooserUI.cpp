/*
 * Shows one of three money looks: a slider value is rounded into displayMoneyIndex, and
 * UpdateMoneyUI then switches the looks and their toggle lists so that those of the chosen number
 * are on and the others off.
 */
#include "morvane/MoneyChooserUI.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

namespace Morvane {

MoneyChooserUI::MoneyChooserUI() {
    RegisterMethod("UpdateMoneyUI", [this] { UpdateMoneyUI(); });
    RegisterMethodWithArg<float>("OverWriteValue_MoneyIndex",
                                 [this](float v) { OverWriteValue_MoneyIndex(v); });
}

void MoneyChooserUI::UpdateMoneyUI() {
    const int k = displayMoneyIndex;
    // Any other index leaves the display as it was, though displayMoneyIndex keeps the value.
    if (k < 1 || k > 3) return;
    // A designer list shorter than three looks is shown as far as it goes.
    for (int i = 0; i < static_cast<int>(moneysUI.size()) && i < 3; ++i)
        if (engine::GameObject* look = moneysUI[static_cast<size_t>(i)].get()) look->SetActive(i == k - 1);
    const std::vector<engine::Ref<engine::GameObject>>* lists[3] = {&moneys1Toggles, &moneys2Toggles,
                                                                    &moneys3Toggles};
    // The lists are applied in order, so an object should be in one only: with k = 1, one in the
    // first and third lists ends up off.
    for (int i = 0; i < 3; ++i)
        for (const auto& ref : *lists[i])
            if (engine::GameObject* o = ref.get()) o->SetActive(i == k - 1);
}

void MoneyChooserUI::OverWriteValue_MoneyIndex(const engine::Slider& slider) {
    OverWriteValue_MoneyIndex(slider.value());
}

void MoneyChooserUI::OverWriteValue_MoneyIndex(float sliderValue) {
    // nearbyint rounds halves to even in the default rounding mode (2.5 -> 2, 1.5 -> 2).
    displayMoneyIndex = static_cast<int>(std::nearbyint(sliderValue));
    UpdateMoneyUI();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::MoneyChooserUI);
