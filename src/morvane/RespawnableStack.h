#pragma once

#include "engine/core/ComponentBase.h"

namespace Morvane {

// What the unlocked colours (UnlockedColors) ask of the random containers beneath them
// (StackContainerRandomSpawn): unlocking a colour rebuilds every active one with the new colours.
// The colours see the containers only through this.
class RespawnableStack : public engine::Component {
    ENGINE_COMPONENT_BASE(RespawnableStack, engine::Component)

  public:
    // Sets the spawn request: the stack is rebuilt on the next frame.
    virtual void RequestSpawn() = 0;
};

}  // namespace Morvane
