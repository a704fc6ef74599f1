/*
 * Creates a copy of effectPrefab, unrotated and at this object's position plus spawnOffset, each
 * time SpawnEffect is called directly or by its registered name; without a prefab it does nothing.
 */
#include "morvane/MatchCompletedEffectSpawner.h"

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"

namespace Morvane {

MatchCompletedEffectSpawner::MatchCompletedEffectSpawner() {
    RegisterMethod("SpawnEffect", [this] { SpawnEffect(); });
}

void MatchCompletedEffectSpawner::SpawnEffect() {
    const engine::GameObject* prefab = effectPrefab.get();
    if (!prefab) return;
    engine::Instantiate(*prefab, transform().position() + spawnOffset, engine::Quaternion::identity);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::MatchCompletedEffectSpawner);
