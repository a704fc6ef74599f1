#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Colour over 0..1 from colour keys and alpha keys (kept separately, as designers author them).
// Blend interpolates linearly between the surrounding keys; Fixed holds each key's value over the
// stretch that ends at it. Outside the first/last key the end key's value holds. No keys: white.
class Gradient {
  public:
    enum class Mode { Blend, Fixed };
    struct ColorKey {
        Color color;  // alpha ignored
        float time;
    };
    struct AlphaKey {
        float alpha;
        float time;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode mode = Mode::Blend);

    // Keys are sorted by time (stable, so equal times keep their given order).
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }
    Mode mode = Mode::Blend;

    Color Evaluate(float t) const;

  private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

}  // namespace engine
