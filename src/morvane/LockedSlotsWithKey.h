#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Morvane {

class CheckNeighbours;

// Locked slots of a board cell: each still-locked slot lowers the cell's stack capacity by one;
// UnlockSlot opens one (with a key, say) and plays the marker's opening clip.
class LockedSlotsWithKey : public engine::ComponentT<LockedSlotsWithKey> {
  public:
    bool spawnLockedSlots = false;
    engine::Ref<engine::Transform> parentOfSpawn;
    engine::Ref<engine::GameObject> lockedSlotPrefab;
    int countOfLockedSlots = 0;
    int countOfMaxSlotsAtStart = 0;
    engine::Vector3 spawnDirection{0, 0, 0};
    engine::Vector3 spawnOffset{0, 0, 0};
    engine::Ref<CheckNeighbours> thisCheckNeighboursScript;
    std::vector<engine::Ref<engine::Transform>> lockedSlots;
    bool isFirstUnlock = true;

    LockedSlotsWithKey();
    void Start() override;
    void Update() override;

    void SpawnLockedSlotPrefabs();
    void UpdateCheckNeighboursSlots();
    void UnlockSlot(bool isUnlockingInReversedOrder);

  private:
    void FindChecker();
    engine::Transform& SpawnParent();
    void ReadMarkers();
    ENGINE_FIELDS(spawnLockedSlots, parentOfSpawn, lockedSlotPrefab, countOfLockedSlots,
                  countOfMaxSlotsAtStart, spawnDirection, spawnOffset, thisCheckNeighboursScript, lockedSlots,
                  isFirstUnlock)
};

}  // namespace Morvane
