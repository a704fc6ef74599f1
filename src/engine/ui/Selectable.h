#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

// Base of the widgets the pointer can use. Not interactable (itself or through a CanvasGroup
// above it) means it ignores the pointer and dims its target graphic.
class Selectable : public Component {
    ENGINE_COMPONENT_BASE(Selectable, Component)

  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    const char* TypeName() const override { return "Selectable"; }
    bool IsInteractable() const;
    ENGINE_FIELDS(interactable, targetGraphic)
};

}  // namespace engine
