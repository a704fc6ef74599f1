#pragma once

#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace Morvane {

// Writes a slider's value into the object's own text: whole numbers plainly, other values with
// two decimals and digit grouping ("1,234.50").
class SliderValueUI : public engine::ComponentT<SliderValueUI> {
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> tmpro;

    SliderValueUI();
    void Start() override;
    void UpdateTextBasedOnSliderValue();
    // The value as the text shows it.
    static std::string Format(float value, bool wholeNumbers);

    ENGINE_FIELDS(slider, tmpro)
};

}  // namespace Morvane
