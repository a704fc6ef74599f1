/*
 * Decides whether a widget may be used from its own flags and then from its object and every
 * ancestor; one non-interactable CanvasGroup on the way up is enough to refuse.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>())
            if (!g->interactable) return false;
    return true;
}

}  // namespace engine
