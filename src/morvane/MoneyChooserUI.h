#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace Morvane {

// Switches the money display between its three looks (1, 2, 3), each with its own toggles.
class MoneyChooserUI : public engine::ComponentT<MoneyChooserUI> {
  public:
    int displayMoneyIndex = 1;
    std::vector<engine::Ref<engine::GameObject>> moneysUI;
    std::vector<engine::Ref<engine::GameObject>> moneys1Toggles;
    std::vector<engine::Ref<engine::GameObject>> moneys2Toggles;
    std::vector<engine::Ref<engine::GameObject>> moneys3Toggles;

    MoneyChooserUI();
    void UpdateMoneyUI();
    // The slider's value rounded to the nearest whole number (halves to the even one).
    void OverWriteValue_MoneyIndex(const engine::Slider& slider);
    void OverWriteValue_MoneyIndex(float sliderValue);

    ENGINE_FIELDS(displayMoneyIndex, moneysUI, moneys1Toggles, moneys2Toggles, moneys3Toggles)
};

}  // namespace Morvane
