#pragma once

#include "engine/core/ComponentBase.h"

namespace Morvane {

// What a board's layout tool (GridGenerator) asks of the cell state components beneath it
// (OccupiedGrid): the on-screen lock-type dropdown sets every cell's lock type. The layout tool
// sees the cells only through this.
class LockTypeSetting : public engine::Component {
    ENGINE_COMPONENT_BASE(LockTypeSetting, engine::Component)

  public:
    // The dropdown passes its selected index.
    virtual void OverwriteValue_LockType(int selectedIndex) = 0;
};

}  // namespace Morvane
