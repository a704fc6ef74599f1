#include "morvane/ActiveStackContainersRespawn.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "morvane/Draggable.h"
#include "morvane/SoundsManagerForTemplate.h"
#include "morvane/SpawnerOfStackContainer.h"

namespace Morvane {

void ActiveStackContainersRespawn::TryToRespawn() {
    // An offer still waiting in any slot keeps the others empty.
    if (respawnOnlyIfAllContainersAreEmpty && gameObject().GetComponentInChildren<Draggable>(false)) return;
    StartRoutine(RespawnSlots());
}

engine::Routine ActiveStackContainersRespawn::RespawnSlots() {
    std::vector<engine::Ref<SpawnerOfStackContainer>> slots;
    for (auto* s : gameObject().GetComponentsInChildren<SpawnerOfStackContainer>(false))
        slots.emplace_back(s);

    for (auto& ref : slots) {
        SpawnerOfStackContainer* slot = ref.get();
        // Tested just before filling, so a second refill running beside this one never fills
        // a slot twice: a filled slot already holds a drag component.
        if (!slot || !slot->isActiveAndEnabled()) continue;
        if (slot->gameObject().GetComponentInChildren<Draggable>(false)) continue;
        slot->SpawnContainer(0);
        if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
            sounds->PlaySound_Stack_Appear();
        co_await engine::WaitForSeconds{timeBetweenRespawns};
    }
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::ActiveStackContainersRespawn);
