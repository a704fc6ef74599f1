#pragma once

#include "engine/core/ComponentBase.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// What a selectable piece (SelectableAfterPlaced) asks of the select-and-jump cell that holds it
// (GridChildrenAreSelectable): where a slot of its stack is, and to take a tap on the piece. The
// piece sees the cell only through this.
class PieceCell : public engine::Component {
    ENGINE_COMPONENT_BASE(PieceCell, engine::Component)

  public:
    // The world position posIndex stacking steps above the cell.
    virtual engine::Vector3 GetPos(int posIndex) const = 0;
    // A tap on one of the cell's selectable pieces.
    virtual void HandlePieceTap() = 0;
};

}  // namespace Morvane
