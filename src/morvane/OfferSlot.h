#pragma once

#include "engine/core/ComponentBase.h"

namespace engine {
class GameObject;
}

namespace Morvane {

// What an offered container (StackContainerRandomSpawn, StackContainerRandomSpawnSlices) asks of
// the offer slot that holds it (SpawnerOfStackContainer): to play the slot's spawn animation on
// it. The containers see the slot only through this.
class OfferSlot : public engine::Component {
    ENGINE_COMPONENT_BASE(OfferSlot, engine::Component)

  public:
    virtual void AddSpawnAnim(engine::GameObject* tempContainer) = 0;
};

}  // namespace Morvane
