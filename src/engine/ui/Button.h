#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public ComponentT<Button, Selectable> {
  public:
    Event<> onClick;
    ENGINE_FIELDS(onClick)
    // Runs the click actions as a tap would (refused when not interactable).
    bool Press();
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
