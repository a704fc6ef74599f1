#pragma once

#include "engine/core/ComponentBase.h"

namespace Morvane {

// What an offered stack asks of the refill above the offer slots (ActiveStackContainersRespawn):
// a drop asks it to run. An offer sees the refill only through this.
class OfferRefill : public engine::Component {
    ENGINE_COMPONENT_BASE(OfferRefill, engine::Component)

  public:
    virtual void TryToRespawn() = 0;
};

}  // namespace Morvane
