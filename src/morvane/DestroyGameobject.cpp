/*
 * Removes its object after a delay and, on destruction, switches other objects on or off before
 * raising OnDestroyDo.
 */
#include "morvane/DestroyGameobject.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"

namespace Morvane {

DestroyGameobject::DestroyGameobject() {
    RegisterMethodWithArg<float>("DestroyObject", [this](float delay) { DestroyObject(delay); });
}

void DestroyGameobject::DestroyObject(float delay) {
    // Leaves the parent at once, so the parent's child count drops before the delay ends.
    transform().SetParent(nullptr, true);
    engine::Destroy(&gameObject(), delay);
}

void DestroyGameobject::OnDestroy() {
    // An object in both lists ends up inactive.
    for (auto& o : onDestroyEnable)
        if (auto* g = o.get()) g->SetActive(true);
    for (auto& o : onDestroyDisable)
        if (auto* g = o.get()) g->SetActive(false);
    OnDestroyDo.Invoke();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::DestroyGameobject);
