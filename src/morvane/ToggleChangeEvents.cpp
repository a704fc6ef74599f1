/*
 * Forwards a toggle to one of two argument-free events, chosen by its state at the call.
 */
#include "morvane/ToggleChangeEvents.h"

#include "engine/core/Component.h"
#include "engine/ui/Toggle.h"

namespace Morvane {

void ToggleChangeEvents::InvokeEvent(const engine::Toggle& toggle) {
    if (toggle.isOn())
        OnToggleOn.Invoke();
    else
        OnToggleOff.Invoke();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::ToggleChangeEvents);
