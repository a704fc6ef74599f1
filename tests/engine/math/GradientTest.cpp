#include <gtest/gtest.h>

#include "engine/math/Gradient.h"

using engine::Color;
using engine::Gradient;

TEST(Gradient, BlendFixedAndEnds) {
    // Keys given out of order on purpose: they are sorted by time.
    Gradient g({{Color(0, 1, 0), 1.0f}, {Color(1, 0, 0), 0.0f}, {Color(1, 1, 0), 0.5f}},
               {{1.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_TRUE(g.Evaluate(0.0f) == Color(1, 0, 0, 1));
    EXPECT_TRUE(g.Evaluate(0.25f) == Color(1, 0.5f, 0, 0.75f));
    EXPECT_TRUE(g.Evaluate(0.75f) == Color(0.5f, 1, 0, 0.25f));
    EXPECT_TRUE(g.Evaluate(2.0f) == Color(0, 1, 0, 0));  // clamped
    EXPECT_TRUE(g.Evaluate(-1.0f) == Color(1, 0, 0, 1));

    g.mode = Gradient::Mode::Fixed;  // each key's colour fills the stretch ending at it
    EXPECT_TRUE(g.Evaluate(0.25f) == Color(1, 1, 0, 0));
    EXPECT_TRUE(g.Evaluate(0.5f) == Color(1, 1, 0, 0));
    EXPECT_TRUE(g.Evaluate(0.51f) == Color(0, 1, 0, 0));

    // Keys that do not span 0..1 hold the end values; no keys is plain white.
    Gradient inner({{Color(0, 0, 1), 0.3f}, {Color(1, 1, 1), 0.6f}}, {});
    EXPECT_TRUE(inner.Evaluate(0.1f) == Color(0, 0, 1, 1));
    EXPECT_TRUE(inner.Evaluate(0.9f) == Color(1, 1, 1, 1));
    EXPECT_TRUE(Gradient().Evaluate(0.4f) == Color::white);
}
