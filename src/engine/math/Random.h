#pragma once

#include <cstdint>

namespace engine {

// Seedable xorshift128 generator with hand-written range mappings, so a seed gives the same
// sequence on every platform and standard library (recorded runs depend on it).
class Random {
  public:
    struct State {
        uint32_t x, y, z, w;
    };

    explicit Random(uint32_t seed = 0) { Seed(seed); }

    void Seed(uint32_t seed);
    State state() const { return s_; }
    void SetState(State s);

    uint32_t NextUInt();
    // Uniform in [0, 1], both ends reachable.
    float Value();
    // Uniform integer in [a, b); a when b <= a.
    int Range(int a, int b);
    // Uniform integer in [a, b], both ends; a when b < a.
    int RangeInclusive(int a, int b) { return b < a ? a : Range64(a, static_cast<int64_t>(b) + 1); }
    // Uniform in [a, b], both ends reachable.
    float Range(float a, float b);

    // The engine's shared generator (seeded from --seed at start-up).
    static Random& Global();
    static void InitState(uint32_t seed) { Global().Seed(seed); }

  private:
    int Range64(int64_t a, int64_t b);
    State s_{};
};

}  // namespace engine
