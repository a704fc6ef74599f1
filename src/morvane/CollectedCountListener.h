#pragma once

#include "engine/core/ComponentBase.h"

namespace Morvane {

class CollectedPiecesCounter;

// What a board's collected-pieces counter (CollectedPiecesCounter) asks of the buyable cells
// beneath the board (UnlockableGrid): the counter hands itself to each when it is enabled, and
// they listen to it and spend from it. The counter sees the cells only through this.
class CollectedCountListener : public engine::Component {
    ENGINE_COMPONENT_BASE(CollectedCountListener, engine::Component)

  public:
    // Idempotent: a cell is subscribed to one counter, once.
    virtual void SubscribeForMoneyManager(CollectedPiecesCounter* newMoneyManager) = 0;
};

}  // namespace Morvane
