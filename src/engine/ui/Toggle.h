#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;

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

}  // namespace engine
