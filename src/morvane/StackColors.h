#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Morvane {

// The palette asset: an ordered list of piece colours. A colour's position is its palette index.
// Draws read the player's level so that the first two levels stay on the first seven colours.
class StackColors {
  public:
    enum class StackColor {
        Blue = 0,
        Red = 1,
        Yellow = 2,
        Green = 3,
        Orange = 4,
        Purple = 5,
        Pink = 6,
        Black = 7,
        SkyBlue = 8
    };
    static constexpr int kNamedColors = 9;
    // Positions drawn on level indexes 0 and 1.
    static constexpr int kEarlyLevelColors = 7;

    std::vector<engine::Color> colors;

    engine::Color GetRandomColor() const;
    // Draws below a bound; used by the pie-slice spawner. The bound is exclusive (see .cpp).
    engine::Color GetRandomColor(int maxEnabledIndex) const;
    // First palette index equal to color (within the early-level range on levels 0 and 1), or -1.
    int GetIndexOfColor(const engine::Color& color) const;

    // Palette colour of a named position; white when the palette is shorter.
    engine::Color ColorOf(StackColor c) const;

    // "Blue" ... "SkyBlue"; used by board files and the sim dump.
    static const char* Name(StackColor c);
    static std::optional<StackColor> FromName(std::string_view name);
};

}  // namespace Morvane
