#pragma once

#include "engine/core/ComponentBase.h"

namespace Morvane {

// What a piece's flight (ParabolicJump) asks of the board cells it leaves and reaches
// (CheckNeighbours): the cell it leaves switches its highlight off, and once the run has landed
// both cells ask for a neighbour check. The flight sees the cells only through this.
class FlightCell : public engine::Component {
    ENGINE_COMPONENT_BASE(FlightCell, engine::Component)

  public:
    // With isQueued false: a request for a turn, after startDelay (0 still waits one frame).
    // With true: the turn itself.
    virtual void StartCheckNeighbourColorsCoroutine(float startDelay, bool isQueued) = 0;
    virtual void TryToDisableHighlight() = 0;
};

}  // namespace Morvane
