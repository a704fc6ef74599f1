#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;

// A horizontal slider. With wholeNumbers the value is rounded half to even.
class Slider : public ComponentT<Slider, Selectable> {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<Image> fill;            // filled image showing the value
    Ref<RectTransform> handle;  // knob placed at the value
    Event<float> onValueChanged;

    float value() const { return value_; }
    float normalizedValue() const;
    void SetValue(float v);  // clamps (and rounds); raises onValueChanged when it changes
    void SetValueWithoutNotify(float v);
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override { Refresh(); }

  private:
    float Clean(float v) const;
    void FromPointer(float screenX);
    void Refresh();
    float value_ = 0;
    ENGINE_FIELDS(minValue, maxValue, wholeNumbers, fill, handle, onValueChanged, value_)
};

}  // namespace engine
