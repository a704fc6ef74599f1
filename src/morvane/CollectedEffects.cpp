/*
 * Shows the children one after another, with tempEffectIndex as the number shown since the last
 * reset. Each call restarts the hide timer, so a quick series stays visible until it pauses.
 */
#include "morvane/CollectedEffects.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Morvane {

CollectedEffects::CollectedEffects() {
    RegisterMethod("PlayCollectedEffect", [this] { PlayCollectedEffect(); });
    RegisterMethod("ResetEffects", [this] { ResetEffects(); });
}

void CollectedEffects::PlayCollectedEffect() {
    engine::Transform& t = transform();
    if (tempEffectIndex < 0 || tempEffectIndex >= t.childCount()) tempEffectIndex = 0;
    if (t.childCount() == 0) return;
    t.GetChild(tempEffectIndex)->gameObject().SetActive(true);
    ++tempEffectIndex;
    CancelInvoke("ResetEffects");
    Invoke("ResetEffects", 0.7f);
    // With three children, the third call raises the index to 3 and hides all three immediately.
    if (tempEffectIndex >= t.childCount()) ResetEffects();
}

void CollectedEffects::ResetEffects() {
    engine::Transform& t = transform();
    // Children at or beyond the index are left as they are.
    for (int i = 0; i < std::min(tempEffectIndex, t.childCount()); ++i)
        t.GetChild(i)->gameObject().SetActive(false);
    tempEffectIndex = 0;
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::CollectedEffects);
