#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class Text;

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
