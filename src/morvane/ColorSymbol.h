#pragma once

#include "engine/core/ComponentBase.h"
#include "engine/math/Color.h"

namespace Morvane {

// What a piece's colour component (ColorManager) asks of the symbol beside it
// (MatchSymbolWithColor): a colour change shows the matching symbol. The colour component sees
// the symbol only through this.
class ColorSymbol : public engine::Component {
    ENGINE_COMPONENT_BASE(ColorSymbol, engine::Component)

  public:
    // A colour outside the palette shows symbol 0.
    virtual void SetUpSymbolBasedOnColor(const engine::Color& color) = 0;
};

}  // namespace Morvane
