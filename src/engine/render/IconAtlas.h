#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Every icon the game shows, drawn in code as signed-distance shapes and rasterised (with
// anti-aliasing) into one white-on-transparent atlas at first use, so all icons tint by colour
// and batch into a single draw.
class IconAtlas {
  public:
    static const IconAtlas& Get();

    // By name: hammer, swap, refresh, lock, coin, key, gift, settings, sound, music, vibration,
    // home, play, close, and the colour symbols circle, square, triangle, diamond, star, heart,
    // cross, moon, hexagon. Unknown names give nullptr.
    SpritePtr Find(std::string_view name) const;
    // The symbol that stands beside palette colour i (0..8) for colour-blind players; wraps.
    SpritePtr ColorSymbol(int paletteIndex) const;
    const TexturePtr& texture() const { return texture_; }
    static const std::vector<std::string>& IconNames();
    static const std::vector<std::string>& SymbolNames();

    // Rasterises one shape into a size x size coverage mask (row 0 at the top); exposed for
    // tests that check each shape draws something recognisable.
    static std::vector<float> Rasterise(std::string_view name, int size);

  private:
    IconAtlas();
    TexturePtr texture_;
    std::vector<SpritePtr> sprites_;
};

}  // namespace engine
