/*
 * Pins down the scalar helpers, the vector and colour comparisons and the colour text formats at
 * their edges: ties, out-of-range input, NaN, equal endpoints and angles that wrap. Exact
 * EXPECT_EQ is used where the result must land on a value bit for bit, and a float tolerance where
 * round-off is acceptable. Each test stands alone and shares no state.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

using engine::Color;
using engine::Mathf;
using engine::Vector3;

// Ties go to the even neighbour, so 0.5 gives 0 while 1.5 gives 2. The inputs just beside 2.5 show
// that only a true tie is treated this way, and 150 / 60 = 2.5 gives 2 while 210 / 60 = 3.5 gives
// 4.
TEST(Mathf, RoundHalfToEven) {
    const struct {
        float in;
        int out;
    } cases[] = {{0.5f, 0},   {1.5f, 2},           {2.5f, 2},          {3.5f, 4},       {-0.5f, 0},
                 {-1.5f, -2}, {-2.5f, -2},         {2.4999998f, 2},    {2.5000002f, 3}, {-2.5000002f, -3},
                 {7.0f, 7},   {150.0f / 60.0f, 2}, {210.0f / 60.0f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out);
    }
    // Saturates instead of overflowing.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
    // NaN has no nearest integer and converting it to int directly is undefined in C++, so a fixed
    // 0 is expected.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, MoveTowardsLandsExactly) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);

    // Repeated steps arrive on the exact target so that == detects arrival.
    const Vector3 target{0.1f, 3.3f, -7.7f};
    Vector3 p{5, -2, 1};
    int steps = 0;
    // The start is about 11.3 from the target, so steps of 0.37 should arrive on the 31st. The
    // limit of 1000 turns a walk that hovers around the target into a failure instead of an
    // endless loop.
    while (!(p.x == target.x && p.y == target.y && p.z == target.z) && steps < 1000) {
        p = Vector3::MoveTowards(p, target, 0.37f);
        ++steps;
    }
    EXPECT_LT(steps, 1000);
    // Zero distance with a zero step must return the target, not the NaN that dividing by the
    // distance would give.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 0.0f).x, target.x);
}

TEST(Mathf, ClampLerpAndAngles) {
    EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(2.0f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    // Equal endpoints would divide by zero, so the result is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    // The value climbs to 2 and then turns back, so 3 is one past the peak and gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // The short way from 350 to 10 is +20 through 360, so a step of 5 goes up to 355 rather than
    // down to 345.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(Vector3, EqualityThresholdAndNormalize) {
    const Vector3 a{1, 2, 3};
    EXPECT_TRUE(a == Vector3(1.000005f, 2, 3));  // squared diff 2.5e-11
    EXPECT_FALSE(a == Vector3(1.00001f, 2, 3));  // squared diff 1e-10
    // A vector this short normalizes to zero, while one of length 2e-5 still gets a unit
    // direction; the cutoff lies between the two.
    EXPECT_EQ(Vector3(0, 9e-6f, 0).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_FLOAT_EQ(Vector3(0, 2e-5f, 0).Normalized().y, 1.0f);
}

TEST(Color, EqualityTextAndHex) {
    EXPECT_TRUE(Color(0.2f, 0.4f, 0.8f) == Color(0.2f, 0.4f, 0.800005f));
    EXPECT_FALSE(Color(0.2f, 0.4f, 0.8f) == Color(0.2f, 0.4f, 0.80001f));
    EXPECT_FALSE(Color(0.2f, 0.4f, 0.8f, 1.0f) == Color(0.2f, 0.4f, 0.8f, 0.5f));
    EXPECT_EQ(Color(0.2f, 0.4f, 0.8f, 1.0f).ToString(), "RGBA(0.200, 0.400, 0.800, 1.000)");
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f, 1.0f).ToHex(), "#FF8000FF");  // 127.5 rounds to even 128
    // Channels are clamped to 0..1 before conversion, so 2 becomes FF and -1 becomes 00.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.0f, 0.0f).ToHex(), "#FF000000");
    const auto parsed = Color::FromHex("#3366ccff");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->ToHex(), "#3366CCFF");
    // The leading # is optional, and six digits without alpha mean fully opaque.
    EXPECT_EQ(Color::FromHex("3366CC")->a, 1.0f);
    // Only whole six or eight digit forms parse here: the others have 0, 5, 7 or 9 digits, or a
    // letter outside A to F.
    for (const char* bad : {"", "#", "#12345", "#GG0000", "#1234567", "#123456789"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Color::FromHex(bad).has_value());
    }
}
