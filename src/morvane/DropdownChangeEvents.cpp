/*
 * Translates a dropdown's current value into one of four parameterless events: value 2 raises
 * OnValueIs2 alone.
 */
#include "morvane/DropdownChangeEvents.h"

#include "engine/core/Component.h"
#include "engine/ui/Dropdown.h"

namespace Morvane {

// The dropdown comes in as an argument and is not stored, so several can share one component.
void DropdownChangeEvents::InvokeEvent(const engine::Dropdown& dropdown) {
    switch (dropdown.value()) {
        case 0:
            OnValueIs0.Invoke();
            break;
        case 1:
            OnValueIs1.Invoke();
            break;
        case 2:
            OnValueIs2.Invoke();
            break;
        case 3:
            OnValueIs3.Invoke();
            break;
        default:
            break;
    }
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::DropdownChangeEvents);
