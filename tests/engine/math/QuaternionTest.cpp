/*
 * Checks rotations mainly by what they do to the axis vectors, since a quaternion and its negation
 * stand for the same rotation and comparing components would reject valid answers. Euler order,
 * handedness and the conversion back to angles come first, then look rotations with their
 * degenerate inputs, then interpolation and inverse. Components are compared exactly only where a
 * given quaternion must be returned as it is.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A NaN or infinity in one component would spread to whatever the quaternion rotates, so all four
// are tested.
bool IsFinite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

TEST(Quaternion, EulerRotatesZThenXThenY) {
    const Quaternion q = Quaternion::Euler(30.0f, 40.0f, 50.0f);
    // In a product the rightmost rotation acts first, so this reads Z, then X, then Y.
    const Quaternion manual = Quaternion::AngleAxis(40.0f, Vector3::up) *
                              Quaternion::AngleAxis(30.0f, Vector3::right) *
                              Quaternion::AngleAxis(50.0f, Vector3::forward);
    // The absolute value accepts either sign of the quaternion, since a dot product near -1 is
    // also the same rotation.
    EXPECT_GT(std::fabs(Quaternion::Dot(q, manual)), 0.99999f);

    // Roll first: the roll moves right to up, then the yaw of 90 must not disturb the roll axis.
    const Quaternion rollThenYaw = Quaternion::Euler(0.0f, 90.0f, 90.0f);
    ExpectNear(rollThenYaw * Vector3::right, Vector3::up);
    // Roll about Z leaves forward alone, so the yaw by itself carries it to right.
    ExpectNear(rollThenYaw * Vector3::forward, Vector3::right);
}

TEST(Quaternion, LeftHandedAxes) {
    // +90 about Y turns forward into right; +90 about X turns forward into down; +90 about Z
    // turns right into up.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // The X angles all stay short of 90 degrees up or down (300 is -60, 350 is -10), where the
    // angles in these ranges are unique and can be compared directly.
    const Vector3 cases[] = {{10, 20, 30},   {0, 270, 0},    {350, 45, 5},
                             {80, 200, 120}, {300, 10, 350}, {0, 0, 0}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 2e-3f);
    }
    // Negative inputs come back in [0, 360).
    ExpectNear(Quaternion::Euler(0, -60, 0).eulerAngles(), {0, 300, 0}, 2e-3f);
    // Straight down (x = 90) is a gimbal lock: any decomposition must rebuild the same rotation.
    for (const Vector3& e :
         {Vector3(90, 30, 20), Vector3(270, 10, 50), Vector3(89.9f, 30, 20), Vector3(89.95f, 200, 70)}) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Quaternion q = Quaternion::Euler(e);
        // At the lock Y and Z turn about the same axis, so many angle pairs describe one rotation.
        // The rebuilt rotation is compared instead of the angles, and two perpendicular directions
        // are enough to fix it. 89.9 and 89.95 probe the approach to the lock, where precision is
        // poorest.
        const Quaternion rebuilt = Quaternion::Euler(q.eulerAngles());
        ExpectNear(rebuilt * Vector3::forward, q * Vector3::forward, 1e-3f);
        ExpectNear(rebuilt * Vector3::up, q * Vector3::up, 1e-3f);
    }
}

TEST(Quaternion, LookRotationAlignsForwardAndUp) {
    const Vector3 dir = Vector3(1, 2, 3).Normalized();
    const Quaternion q = Quaternion::LookRotation(dir, Vector3::up);
    ExpectNear(q * Vector3::forward, dir);
    // A right axis at a right angle to world up is level, which is what having no roll means.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-5f);  // no roll
    EXPECT_GT((q * Vector3::up).y, 0.0f);
    ExpectNear(Quaternion::LookRotation(Vector3::back) * Vector3::forward, Vector3::back);
}

// A zero vector, or a forward parallel to up, leaves no way to derive the right axis. The caller's
// fallback must then come back unchanged, so an object keeps its earlier rotation instead of
// turning to NaN or snapping elsewhere.
TEST(Quaternion, LookRotationDegenerateKeepsFallback) {
    const Quaternion previous = Quaternion::Euler(10, 20, 30);
    struct Case {
        const char* name;
        Vector3 forward, up;
    } cases[] = {
        {"zero forward", Vector3::zero, Vector3::up}, {"tiny forward", {0, 0, 1e-7f}, Vector3::up},
        {"forward along up", {0, 5, 0}, Vector3::up}, {"forward against up", Vector3::down, Vector3::up},
        {"zero up", Vector3::forward, Vector3::zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up, previous);
        EXPECT_TRUE(IsFinite(q));
        EXPECT_EQ(q.x, previous.x);
        EXPECT_EQ(q.y, previous.y);
        EXPECT_EQ(q.z, previous.z);
        EXPECT_EQ(q.w, previous.w);
    }
    // With no fallback passed, the same degenerate case gives identity.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::up) == Quaternion::identity);
    // Nearly (not exactly) vertical still has a defined roll and must be finite.
    EXPECT_TRUE(IsFinite(Quaternion::LookRotation({1e-4f, 1.0f, 0.0f}, Vector3::up)));
}

TEST(Quaternion, SlerpRotateTowardsAngle) {
    const Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), a), 45.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);  // clamped
    // The shorter arc is taken even when b is given with the opposite sign.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, negB, 0.5f), a), 45.0f, 1e-3f);

    // The full arc is 90 degrees, so a limit of 30 stops a third of the way along.
    const Quaternion step = Quaternion::RotateTowards(a, b, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-2f);
    // Just 60 degrees remain and the limit is 100, so the step must end on b itself without
    // overshooting, exact enough for == to detect arrival.
    const Quaternion land = Quaternion::RotateTowards(step, b, 100.0f);
    EXPECT_EQ(land.x, b.x);
    EXPECT_EQ(land.y, b.y);
    EXPECT_EQ(land.w, b.w);
    // Opposite signs are one rotation, so the angle between them is 0, not 360.
    EXPECT_FLOAT_EQ(Quaternion::Angle(b, negB), 0.0f);
}

TEST(Quaternion, InverseUndoesRotation) {
    const Quaternion q = Quaternion::Euler(15, 250, 75);
    const Vector3 v{0.3f, -2.0f, 4.0f};
    // Rotating and then applying the inverse must restore the vector, and its length with it.
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity);
}
