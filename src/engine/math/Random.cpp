#include "engine/math/Random.h"

namespace engine {

void Random::Seed(uint32_t seed) {
    // Spread the seed over the four words (Knuth's multiplier); never all zero.
    s_.x = seed;
    s_.y = s_.x * 1812433253u + 1u;
    s_.z = s_.y * 1812433253u + 1u;
    s_.w = s_.z * 1812433253u + 1u;
}

void Random::SetState(State s) {
    s_ = s;
    if ((s_.x | s_.y | s_.z | s_.w) == 0u) Seed(0);  // the all-zero state would stick at zero
}

uint32_t Random::NextUInt() {
    uint32_t t = s_.x ^ (s_.x << 11);
    s_.x = s_.y;
    s_.y = s_.z;
    s_.z = s_.w;
    s_.w = s_.w ^ (s_.w >> 19) ^ t ^ (t >> 8);
    return s_.w;
}

float Random::Value() {
    // 23 bits mapped onto [0, 1] so that 0 and 1 are both hit exactly.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range64(int64_t a, int64_t b) {
    if (b <= a) return static_cast<int>(a);
    const uint64_t span = static_cast<uint64_t>(b - a);  // <= 2^32
    // Multiply-shift maps 32 random bits onto [0, span) without a division.
    const uint64_t off = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(a + static_cast<int64_t>(off));
}

int Random::Range(int a, int b) {
    return Range64(a, b);
}

float Random::Range(float a, float b) {
    const float t = Value();
    if (t >= 1.0f) return b;
    if (t <= 0.0f) return a;
    const float v = a + (b - a) * t;
    // Rounding of (b - a) must not push the result past either end.
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

Random& Random::Global() {
    static Random instance(0);
    return instance;
}

}  // namespace engine
