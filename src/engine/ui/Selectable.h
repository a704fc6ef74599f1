#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

// Base of the widgets the pointer can use. Not interactable (itself or through a CanvasGroup
// above it) means it ignores the pointer and dims its target graphic.
class Selectable : public Component {
    ENGINE_COMPONENT_BASE(Selectable, Component)

  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    const char* TypeName() const override { return "Selectable"; }
    bool IsInteractable() const;
    ENGINE_FIELDS(interactable, targetGraphic)
};

class Button : public ComponentT<Button, Selectable> {
  public:
    Event<> onClick;
    ENGINE_FIELDS(onClick)
    // Runs the click actions as a tap would (refused when not interactable).
    bool Press();
    void OnPointerClick(const PointerEventData& e) override;
};

class Toggle : public ComponentT<Toggle, Selectable> {
  public:
    Ref<GameObject> graphic;  // shown while on (a check mark)
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override { Refresh(); }

  private:
    void Refresh();
    bool isOn_ = false;
    ENGINE_FIELDS(graphic, onValueChanged, isOn_)
};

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

// Shows the selected option; a tap opens the option list below it, a tap on an option selects
// it and closes the list.
class Dropdown : public ComponentT<Dropdown, Selectable> {
  public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    Event<int> onValueChanged;
    float itemHeight = 90;  // reference units
    Color listColor{0.97f, 0.97f, 1.0f, 1.0f};
    Color itemTextColor{0.15f, 0.17f, 0.25f, 1.0f};

    int value() const { return value_; }
    void SetValue(int index);  // clamped into the options; raises onValueChanged when it changes
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();
    bool isExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }

  private:
    int value_ = 0;
    Ref<GameObject> list_;
    ENGINE_FIELDS(options, captionText, onValueChanged, itemHeight, listColor, itemTextColor, value_)
    // The open list belongs to the original.
    ENGINE_RUNTIME(list_)
};

}  // namespace engine
