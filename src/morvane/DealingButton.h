#pragma once

#include "engine/core/ComponentBase.h"

namespace Morvane {

// What the showcase root (ShowcaseParent) asks of its board's dealing button (DealStackButton):
// whether it is dealing. The root sees the button only through this.
class DealingButton : public engine::Component {
    ENGINE_COMPONENT_BASE(DealingButton, engine::Component)

  public:
    virtual bool IsDealingCards() const = 0;
};

}  // namespace Morvane
