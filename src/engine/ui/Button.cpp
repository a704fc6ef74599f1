/*
 * Sends pointer clicks through Press, so one interactable check guards taps and calls from code
 * alike.
 */
#include "engine/ui/Button.h"

#include "engine/core/Component.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

}  // namespace engine

ENGINE_FIELD_CODE(engine::Button);
