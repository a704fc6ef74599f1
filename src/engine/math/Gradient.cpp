/*
 * Evaluates a gradient from two independent key lists, one for colour and one for alpha. SetKeys
 * sorts both by time, and Evaluate relies on that order when Locate scans each list for the keys
 * around t. The mode is read at evaluation time, so changing it needs no new SetKeys call.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode m) : mode(m) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

namespace {

// Index of the first key with time >= t, and the blend factor from the key before it.
template <class Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float t) {
    // Keys must be sorted and not empty. With keys at 0.2 and 0.6, t = 0.3 returns index 1 and
    // factor 0.25. Two keys at the same time make a hard step: t exactly there finds the first,
    // while anything later blends onward from the second.
    std::size_t i = 0;
    while (i < keys.size() && keys[i].time < t) ++i;
    if (i == 0) return {0, 1.0f};
    if (i == keys.size()) return {keys.size() - 1, 1.0f};
    const float span = keys[i].time - keys[i - 1].time;
    return {i, span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f};
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    // A list without keys leaves its channels at white's 1.
    Color out = Color::white;
    if (!colorKeys_.empty()) {
        const auto [i, f] = Locate(colorKeys_, t);
        const Color hi = colorKeys_[i].color;
        // At index 0 there is no earlier key to blend from, so this test must come before the i -
        // 1 access.
        const Color c = (mode == Mode::Fixed || i == 0 || f >= 1.0f)
                            ? hi
                            : Color::LerpUnclamped(colorKeys_[i - 1].color, hi, f);
        out.r = c.r;
        out.g = c.g;
        out.b = c.b;
    }
    if (!alphaKeys_.empty()) {
        const auto [i, f] = Locate(alphaKeys_, t);
        const float hi = alphaKeys_[i].alpha;
        out.a = (mode == Mode::Fixed || i == 0 || f >= 1.0f)
                    ? hi
                    : Mathf::LerpUnclamped(alphaKeys_[i - 1].alpha, hi, f);
    }
    return out;
}

}  // namespace engine
