#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"

namespace engine {
class Dropdown;
}

namespace Morvane {

// One event per dropdown option 0 to 3; other options raise nothing.
class DropdownChangeEvents : public engine::ComponentT<DropdownChangeEvents> {
  public:
    engine::Event<> OnValueIs0;
    engine::Event<> OnValueIs1;
    engine::Event<> OnValueIs2;
    engine::Event<> OnValueIs3;

    void InvokeEvent(const engine::Dropdown& dropdown);

    ENGINE_FIELDS(OnValueIs0, OnValueIs1, OnValueIs2, OnValueIs3)
};

}  // namespace Morvane
