#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "morvane/StackColors.h"

// The game's nine piece colours. They follow the Okabe-Ito set (chosen to stay apart for the
// common kinds of colour blindness), plus a dark purple, and each colour also carries its own
// symbol on the piece, so no two colours rely on hue alone.
namespace content {

// The palette asset, in StackColors::StackColor order (Blue ... SkyBlue); one shared instance.
std::shared_ptr<Morvane::StackColors> GamePalette();

// Colour of a palette position without going through the asset.
engine::Color PaletteColor(Morvane::StackColors::StackColor c);

// Board cell looks: the resting colour and the colour a cell takes while a stack hovers over it.
inline constexpr engine::Color kCellColor{0.80f, 0.83f, 0.88f, 1.0f};
inline constexpr engine::Color kCellHighlightColor{0.62f, 0.86f, 0.66f, 1.0f};
// Tint of the symbol drawn on every piece (the symbol sprites are white shapes).
inline constexpr engine::Color kSymbolTint{0.0f, 0.0f, 0.0f, 0.55f};

}  // namespace content
