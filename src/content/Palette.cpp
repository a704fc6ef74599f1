#include "content/Palette.h"

#include <array>

namespace content {

namespace {

// Okabe-Ito: blue #0072B2, vermillion #D55E00, yellow #F0E442, bluish green #009E73,
// orange #E69F00, reddish purple #CC79A7 (our pink), sky blue #56B4E9; plus dark purple #6A3D9A
// and a slate "black" #4A4A57 light enough for the dark symbol on it to show.
constexpr std::array<engine::Color, Morvane::StackColors::kNamedColors> kColors = {
    engine::Color::FromBytes(0x00, 0x72, 0xB2),  // Blue
    engine::Color::FromBytes(0xD5, 0x5E, 0x00),  // Red
    engine::Color::FromBytes(0xF0, 0xE4, 0x42),  // Yellow
    engine::Color::FromBytes(0x00, 0x9E, 0x73),  // Green
    engine::Color::FromBytes(0xE6, 0x9F, 0x00),  // Orange
    engine::Color::FromBytes(0x6A, 0x3D, 0x9A),  // Purple
    engine::Color::FromBytes(0xCC, 0x79, 0xA7),  // Pink
    engine::Color::FromBytes(0x4A, 0x4A, 0x57),  // Black
    engine::Color::FromBytes(0x56, 0xB4, 0xE9),  // SkyBlue
};

}  // namespace

engine::Color PaletteColor(Morvane::StackColors::StackColor c) {
    return kColors[static_cast<size_t>(c)];
}

std::shared_ptr<Morvane::StackColors> GamePalette() {
    static const std::shared_ptr<Morvane::StackColors> palette = [] {
        auto p = std::make_shared<Morvane::StackColors>();
        p->colors.assign(kColors.begin(), kColors.end());
        return p;
    }();
    return palette;
}

}  // namespace content
