#pragma once

#include <memory>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "morvane/ColorSymbol.h"
#include "morvane/StackColors.h"

namespace Morvane {

// Shows the symbol of a piece's colour, so colours stay apart for colour-blind players.
class MatchSymbolWithColor : public engine::ComponentT<MatchSymbolWithColor, ColorSymbol> {
  public:
    std::vector<engine::SpritePtr> symbols;  // one per palette index
    std::shared_ptr<StackColors> possibleColors;

    // From the piece's own colour; leaves the sprites as they are when it is not in the palette.
    void SetUpSymbolBasedOnColor();
    // For a given colour; a colour outside the palette shows symbol 0.
    void SetUpSymbolBasedOnColor(const engine::Color& color) override;

    void Start() override { SetUpSymbolBasedOnColor(); }

  private:
    int PaletteIndex(const engine::Color& color) const;
    void ShowSymbol(int index);

    ENGINE_FIELDS(symbols, possibleColors)
};

}  // namespace Morvane
