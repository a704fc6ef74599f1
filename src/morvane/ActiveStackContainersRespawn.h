#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Routine.h"
#include "morvane/OfferRefill.h"

namespace Morvane {

// Refill controller above the offer slots: once every offer has been placed (by default) it
// fills the empty slots again, one slot per timeBetweenRespawns.
class ActiveStackContainersRespawn : public engine::ComponentT<ActiveStackContainersRespawn, OfferRefill> {
  public:
    bool respawnOnlyIfAllContainersAreEmpty = true;
    float timeBetweenRespawns = 0.f;  // designer range 0..1; a wait of 0 still lasts one frame

    void TryToRespawn() override;

    void Start() override { TryToRespawn(); }

  private:
    engine::Routine RespawnSlots();

    ENGINE_FIELDS(respawnOnlyIfAllContainersAreEmpty, timeBetweenRespawns)
};

}  // namespace Morvane
