#include "morvane/ToggleChangeEvents.h"

#include "engine/ui/Toggle.h"

namespace Morvane {

void ToggleChangeEvents::InvokeEvent(const engine::Toggle& toggle) {
    if (toggle.isOn())
        OnToggleOn.Invoke();
    else
        OnToggleOff.Invoke();
}

}  // namespace Morvane
