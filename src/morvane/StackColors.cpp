#include "morvane/StackColors.h"

#include <algorithm>
#include <array>

#include "engine/math/Random.h"
#include "morvane/Host.h"

namespace Morvane {

namespace {

constexpr std::array<const char*, StackColors::kNamedColors> kNames = {
    "Blue", "Red", "Yellow", "Green", "Orange", "Purple", "Pink", "Black", "SkyBlue"};

int LevelIndex() {
    return Host::Get().PlayerLevel();
}

}  // namespace

engine::Color StackColors::GetRandomColor() const {
    if (colors.empty()) return engine::Color::white;
    const int n = static_cast<int>(colors.size());
    int index = LevelIndex() <= 1 ? engine::Random::Global().Range(0, kEarlyLevelColors)
                                  : engine::Random::Global().Range(0, n);
    // A palette shorter than seven colours is a designer error; stay inside it.
    index = std::clamp(index, 0, n - 1);
    return colors[index];
}

// The bound is exclusive and, past the palette, stops one short of its end: with a bound at or
// beyond the palette length the last colour is never drawn, and on the first two levels the
// bound is capped at 6. The pie-slice boards are tuned to this range, so it is kept.
engine::Color StackColors::GetRandomColor(int maxEnabledIndex) const {
    if (colors.empty()) return engine::Color::white;
    const int n = static_cast<int>(colors.size());
    int index;
    if (LevelIndex() <= 1) {
        index = engine::Random::Global().Range(0, std::min(maxEnabledIndex, 6));
    } else {
        const int m = maxEnabledIndex < n ? maxEnabledIndex : n - 1;
        index = engine::Random::Global().Range(0, m);
    }
    index = std::clamp(index, 0, n - 1);
    return colors[index];
}

int StackColors::GetIndexOfColor(const engine::Color& color) const {
    const int n = static_cast<int>(colors.size());
    const int end = LevelIndex() <= 1 ? std::min(kEarlyLevelColors, n) : n;
    for (int i = 0; i < end; ++i)
        if (colors[i] == color) return i;
    return -1;
}

engine::Color StackColors::ColorOf(StackColor c) const {
    const auto i = static_cast<size_t>(c);
    return i < colors.size() ? colors[i] : engine::Color::white;
}

const char* StackColors::Name(StackColor c) {
    const auto i = static_cast<size_t>(c);
    return i < kNames.size() ? kNames[i] : "?";
}

std::optional<StackColors::StackColor> StackColors::FromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<StackColor>(i);
    return std::nullopt;
}

}  // namespace Morvane
