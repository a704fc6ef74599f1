/*
 * Keeps a cell's stack capacity in step with its locked slots. Start records the checker's full
 * capacity and lowers it by the locked count; UnlockSlot lowers the count and writes the capacity
 * again from that record. The markers are children of the spawn parent, and lockedSlots is the
 * queue of those still closed. Update rebuilds the markers when spawnLockedSlots is set.
 */
#include "morvane/LockedSlotsWithKey.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/SoundsManagerForTemplate.h"

namespace Morvane {

LockedSlotsWithKey::LockedSlotsWithKey() {
    RegisterMethod("SpawnLockedSlotPrefabs", [this] { SpawnLockedSlotPrefabs(); });
    RegisterMethod("UpdateCheckNeighboursSlots", [this] { UpdateCheckNeighboursSlots(); });
    RegisterMethodWithArg<bool>("UnlockSlot", [this](bool reversed) { UnlockSlot(reversed); });
    RegisterMethod("UnlockSlot", [this] { UnlockSlot(false); });
}

void LockedSlotsWithKey::FindChecker() {
    if (!thisCheckNeighboursScript)
        thisCheckNeighboursScript = gameObject().GetComponentInParent<CheckNeighbours>(true);
}

// Falls back to this object's own transform and stores it, so spawning, clearing and reading work
// on the same parent.
engine::Transform& LockedSlotsWithKey::SpawnParent() {
    if (!parentOfSpawn) parentOfSpawn = &transform();
    return *parentOfSpawn.get();
}

void LockedSlotsWithKey::ReadMarkers() {
    lockedSlots.clear();
    engine::Transform& parent = SpawnParent();
    for (int i = 0; i < parent.childCount(); ++i) lockedSlots.emplace_back(parent.GetChild(i));
}

void LockedSlotsWithKey::Start() {
    FindChecker();
    if (CheckNeighbours* checker = thisCheckNeighboursScript.get())
        countOfMaxSlotsAtStart = checker->maxCountOfStackChildren;
    // Has to follow the capture above, or the lowered value would be recorded as the full
    // capacity.
    UpdateCheckNeighboursSlots();
    ReadMarkers();
}

void LockedSlotsWithKey::Update() {
    if (!spawnLockedSlots) return;
    spawnLockedSlots = false;
    engine::Transform& parent = SpawnParent();
    // Counts down because each immediate destroy shifts the later children one index lower.
    for (int i = parent.childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(&parent.GetChild(i)->gameObject());
    SpawnLockedSlotPrefabs();
}

void LockedSlotsWithKey::SpawnLockedSlotPrefabs() {
    FindChecker();
    const CheckNeighbours* checker = thisCheckNeighboursScript.get();
    const engine::GameObject* prefab = lockedSlotPrefab.get();
    if (!checker || !prefab) return;
    engine::Transform& parent = SpawnParent();
    for (int i = 0; i < countOfLockedSlots; ++i) {
        const engine::Vector3 at = checker->GetNextPosition();
        engine::GameObject* marker = engine::Instantiate(*prefab, &parent);
        marker->transform().SetPosition(at);
        marker->transform().SetRotation(engine::Quaternion::identity);
    }
}

void LockedSlotsWithKey::UpdateCheckNeighboursSlots() {
    // Computed from the recorded maximum, so repeated calls do not add up: 10 with 3 locked gives
    // 7, and 8 after one unlock.
    if (CheckNeighbours* checker = thisCheckNeighboursScript.get())
        checker->maxCountOfStackChildren = countOfMaxSlotsAtStart - countOfLockedSlots;
}

void LockedSlotsWithKey::UnlockSlot(bool isUnlockingInReversedOrder) {
    // Reads the children once more to pick up markers spawned after Start. Later calls must not,
    // since an opened marker leaves only the list and would come back as closed.
    if (isFirstUnlock) {
        isFirstUnlock = false;
        ReadMarkers();
    }
    // Markers destroyed meanwhile are no slots to open.
    lockedSlots.erase(
        std::remove_if(lockedSlots.begin(), lockedSlots.end(), [](const auto& r) { return !r; }),
        lockedSlots.end());
    // Stopping at zero also keeps the capacity from rising above the recorded maximum.
    if (lockedSlots.empty() || countOfLockedSlots <= 0) {
        engine::Log::Info("NO MORE SLOTS TO OPEN");
        return;
    }
    const auto it = isUnlockingInReversedOrder ? lockedSlots.end() - 1 : lockedSlots.begin();
    if (engine::Transform* marker = it->get())
        if (auto* anim = marker->gameObject().GetComponent<engine::Animation>()) anim->Play();
    lockedSlots.erase(it);
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Key_Unlocked();
    --countOfLockedSlots;
    UpdateCheckNeighboursSlots();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::LockedSlotsWithKey);
