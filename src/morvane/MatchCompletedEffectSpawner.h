#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// Optional, on objects beneath a cell: the effect a cell shows when one of its runs was cleared
// (wired by the designer to the cell's OnRemovedMatchingStackElements through
// CheckNeighbours::TryToSpawnCompletedEffect).
class MatchCompletedEffectSpawner : public engine::ComponentT<MatchCompletedEffectSpawner> {
  public:
    engine::Ref<engine::GameObject> effectPrefab;
    engine::Vector3 spawnOffset{0, 0, 0};

    MatchCompletedEffectSpawner();
    // Plays the spawner's own animation when it has one, then creates the effect (no parent).
    void SpawnEffect();

    ENGINE_FIELDS(effectPrefab, spawnOffset)
};

}  // namespace Morvane
