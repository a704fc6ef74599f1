#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"

namespace engine {
class Toggle;
}

namespace Morvane {

// Splits a toggle's change into an "on" and an "off" event for designers.
class ToggleChangeEvents : public engine::ComponentT<ToggleChangeEvents> {
  public:
    engine::Event<> OnToggleOn;
    engine::Event<> OnToggleOff;

    void InvokeEvent(const engine::Toggle& toggle);

    ENGINE_FIELDS(OnToggleOn, OnToggleOff)
};

}  // namespace Morvane
