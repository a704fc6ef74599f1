/*
 * Keeps an on/off flag and shows or hides one object to match. Clicks go through SetIsOn, which
 * raises onValueChanged only on a real change and after the graphic is updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Refresh();
}

void Toggle::Refresh() {
    if (GameObject* g = graphic.get()) g->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::Toggle);
