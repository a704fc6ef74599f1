/*
 * Refills a board by dropping stacks straight onto its empty cells. A request passes the
 * canRespawn gate, may replace the stored count range, and starts a routine that lists the free
 * slots, gives up when there are too few, and fills random ones with a pause after each.
 * RespawnAtPosition skips those checks and fills the slots that follow one given cell.
 */
#include "morvane/ActiveStackContainersRandomManualRespawn.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "morvane/ColorManager.h"
#include "morvane/FollowObject.h"
#include "morvane/SpawnerOfStackContainer.h"

namespace Morvane {

namespace {

engine::GameObject* FollowedCell(SpawnerOfStackContainer& slot) {
    auto* follower = slot.gameObject().GetComponent<FollowObject>();
    return follower ? follower->objectToFollow.get() : nullptr;
}

}  // namespace

void ActiveStackContainersRandomManualRespawn::TryToRespawn(int newMinSpawn, int newMaxSpawn) {
    if (!canRespawn) return;
    if (newMinSpawn > 0) minCountOfRespawns = newMinSpawn;
    if (newMaxSpawn > 0) maxCountOfRespawns = newMaxSpawn;
    StartRoutine(Respawn());
}

engine::Routine ActiveStackContainersRandomManualRespawn::Respawn() {
    // The upper bound is exclusive, so the default range of 1 and 2 gives one stack.
    int count = engine::Random::Global().Range(minCountOfRespawns, maxCountOfRespawns);

    std::vector<engine::Ref<SpawnerOfStackContainer>> free;
    for (auto* slot : gameObject().GetComponentsInChildren<SpawnerOfStackContainer>(true)) {
        // Inactive children count too, so a slot with a hidden coloured piece is still taken.
        if (slot->gameObject().GetComponentInChildren<ColorManager>(true)) continue;
        engine::GameObject* cell = FollowedCell(*slot);
        if (cell && cell->transform().childCount() > 0) continue;
        free.emplace_back(slot);
    }
    if (static_cast<int>(free.size()) < minimumEmptyGridsNeededToSpawn) co_return;

    for (int i = 0; i < count && !free.empty(); ++i) {
        const int pick = engine::Random::Global().Range(0, static_cast<int>(free.size()));
        if (auto* slot = free[pick].get()) slot->SpawnContainer(0);
        // A picked slot leaves the list, so one run never picks it twice and ends early when the
        // list runs out.
        free.erase(free.begin() + pick);
        co_await engine::WaitForSeconds{timeBetweenRespawnOfPieces};
    }
}

void ActiveStackContainersRandomManualRespawn::RespawnAtPosition(engine::GameObject* targetGrid,
                                                                 int countOfStacksToSpawn,
                                                                 const engine::Color& colorToChoose) {
    if (!targetGrid) return;
    for (auto* slot : gameObject().GetComponentsInChildren<SpawnerOfStackContainer>(true))
        if (FollowedCell(*slot) == targetGrid) slot->SpawnContainer(countOfStacksToSpawn, colorToChoose);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::ActiveStackContainersRandomManualRespawn);
