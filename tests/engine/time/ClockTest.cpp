/*
 * Steps the engine with chosen real times and scales, and checks the frame delta, running time and
 * frame count.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine::test {
namespace {

TEST(ClockTest, DeltaTimeIsCappedAndScaled) {
    Engine e;
    struct Case {
        float real, scale, delta;
    };
    // The cap of 0.1 applies before the scale: 0.5 becomes 0.1, then times 2 gives 0.2. Negative
    // time counts as zero.
    for (Case c : {Case{0.016f, 1.0f, 0.016f}, Case{0.5f, 1.0f, 0.1f}, Case{0.5f, 2.0f, 0.2f},
                   Case{0.02f, 0.0f, 0.0f}, Case{-1.0f, 1.0f, 0.0f}, Case{0.01f, 0.0001f, 0.000001f}}) {
        Time::SetTimeScale(c.scale);
        const double before = Time::timeAsDouble();
        e.Step(c.real);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta) << c.real << " x " << c.scale;
        EXPECT_NEAR(Time::timeAsDouble() - before, c.delta, 1e-9);
    }
    EXPECT_EQ(Time::frameCount(), 6);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.01f);
    Time::SetTimeScale(-3.0f);  // refused
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0001f);
}

}  // namespace
}  // namespace engine::test
