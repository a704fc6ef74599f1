#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/math/Random.h"

using engine::Random;

TEST(Random, SameSeedSameSequence) {
    Random a(1234), b(1234), c(1235);
    std::vector<uint32_t> sa, sb, sc;
    for (int i = 0; i < 64; ++i) {
        sa.push_back(a.NextUInt());
        sb.push_back(b.NextUInt());
        sc.push_back(c.NextUInt());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);

    // Saved state resumes the identical sequence.
    const Random::State st = a.state();
    const int x = a.Range(0, 1000);
    a.SetState(st);
    EXPECT_EQ(a.Range(0, 1000), x);

    // The global generator reseeds to the same stream.
    Random::InitState(99);
    const float f1 = Random::Global().Range(-3.0f, 3.0f);
    Random::InitState(99);
    EXPECT_EQ(Random::Global().Range(-3.0f, 3.0f), f1);
}

TEST(Random, FollowsXorshift128) {
    // Recorded runs depend on the exact stream: check the first words against the generator's
    // definition (Marsaglia's xorshift128 on a seed spread with Knuth's multiplier).
    uint32_t x = 42, y = x * 1812433253u + 1u, z = y * 1812433253u + 1u, w = z * 1812433253u + 1u;
    Random r(42);
    for (int i = 0; i < 8; ++i) {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        EXPECT_EQ(r.NextUInt(), w);
    }
}

TEST(Random, IntRangeIsHalfOpenAndDegenerateGivesA) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // Full int span does not overflow.
    for (int i = 0; i < 100; ++i) {
        const int v = r.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
    std::set<int> incl;
    for (int i = 0; i < 500; ++i) incl.insert(r.RangeInclusive(1, 3));
    EXPECT_EQ(incl, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(r.RangeInclusive(4, 4), 4);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random r(3);
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // Both ends are reachable: states whose next word has the low 23 bits all set / all clear.
    Random top, bottom;
    top.SetState({0, 0, 0, 0x7FFFF0u});       // next w = w ^ (w >> 19) = 0x7FFFFF
    bottom.SetState({0x80000000u, 0, 0, 0});  // next w = 0x80800000
    EXPECT_EQ(top.state().w, 0x7FFFF0u);
    Random top2 = top, bottom2 = bottom;
    EXPECT_EQ(top.Value(), 1.0f);
    EXPECT_EQ(bottom.Value(), 0.0f);
    EXPECT_EQ(top2.Range(2.0f, 5.0f), 5.0f);
    EXPECT_EQ(bottom2.Range(2.0f, 5.0f), 2.0f);
    // The all-zero state would emit zeros forever; it is replaced by a seeded one.
    Random stuck;
    stuck.SetState({0, 0, 0, 0});
    EXPECT_NE(stuck.NextUInt() | stuck.NextUInt(), 0u);
    EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}
