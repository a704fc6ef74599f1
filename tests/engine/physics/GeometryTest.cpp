#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Random.h"
#include "engine/physics/Geometry.h"

using namespace engine;
using namespace engine::geometry;

namespace {

const OrientedBox kUnitBox = OrientedBox::FromRotation(Vector3::zero, Quaternion::identity, {1, 1, 1});

float BoxDistance(const OrientedBox& b, Vector3 p) {
    return (ClosestPoint(b, p) - p).Magnitude();
}

}  // namespace

TEST(GeometrySweep, FaceEdgeAndCornerContacts) {
    const struct {
        const char* name;
        Vector3 origin;
        float expected;
    } cases[] = {
        {"face", {-5, 0, 0}, 3.5f},
        {"edge", {-3, 1.3f, 0}, 3.0f - 1.0f - std::sqrt(0.25f - 0.09f)},
        {"corner", {-3, 1.2f, 1.2f}, 3.0f - 1.0f - std::sqrt(0.25f - 0.08f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = SweepSphere(c.origin, 0.5f, Vector3::right, 10.0f, kUnitBox);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, c.expected, 1e-4f);
        // The contact point is on the box and one radius from the sphere's centre at contact.
        EXPECT_NEAR(BoxDistance(kUnitBox, hit->point), 0.0f, 1e-5f);
        EXPECT_NEAR((c.origin + Vector3::right * hit->distance - hit->point).Magnitude(), 0.5f, 1e-4f);
    }
}

TEST(GeometrySweep, StartOverlapMissAndRange) {
    // Centre inside, or outside but within the radius: distance 0.
    EXPECT_EQ(SweepSphere({0.2f, 0, 0}, 0.5f, Vector3::up, 1.0f, kUnitBox)->distance, 0.0f);
    EXPECT_EQ(SweepSphere({1.4f, 0, 0}, 0.5f, Vector3::up, 0.01f, kUnitBox)->distance, 0.0f);
    // Touching exactly counts.
    EXPECT_TRUE(SweepSphere({1.5f, 0, 0}, 0.5f, Vector3::up, 0.0f, kUnitBox).has_value());
    // Moving away, passing by, or too short.
    EXPECT_FALSE(SweepSphere({-3, 0, 0}, 0.5f, Vector3::left, 10.0f, kUnitBox).has_value());
    EXPECT_FALSE(SweepSphere({-3, 1.6f, 0}, 0.5f, Vector3::right, 10.0f, kUnitBox).has_value());
    EXPECT_FALSE(SweepSphere({-5, 0, 0}, 0.5f, Vector3::right, 3.4f, kUnitBox).has_value());
    EXPECT_TRUE(SweepSphere({-5, 0, 0}, 0.5f, Vector3::right, Mathf::Infinity, kUnitBox).has_value());
}

TEST(GeometrySweep, RotatedBoxPresentsItsEdge) {
    // Turned 45 degrees about Y, the box's vertical edge points at +X, sqrt(2) from the centre.
    const OrientedBox diamond = OrientedBox::FromRotation({0, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1});
    const auto hit = SweepSphere({5, 0, 0}, 0.5f, Vector3::left, 10.0f, diamond);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(2.0f) - 0.5f, 1e-4f);
    // Unrotated it would be hit 0.414 later.
    EXPECT_NEAR(SweepSphere({5, 0, 0}, 0.5f, Vector3::left, 10.0f, kUnitBox)->distance, 3.5f, 1e-4f);
}

TEST(GeometrySweep, AgreesWithBruteForceOnRandomCases) {
    // The sweep is solved piecewise in closed form; fine stepping of the distance is the reference.
    Random rng(2024);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        // Braced lists fix the draw order (function arguments would not).
        const Vector3 centre{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
        const Vector3 euler{rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f)};
        const Vector3 half{rng.Range(0.1f, 1.5f), rng.Range(0.1f, 1.5f), rng.Range(0.1f, 1.5f)};
        const OrientedBox box = OrientedBox::FromRotation(centre, Quaternion::Euler(euler), half);
        const Vector3 origin{rng.Range(-4.0f, 4.0f), rng.Range(-4.0f, 4.0f), rng.Range(-4.0f, 4.0f)};
        // Aim roughly at the box so that most sweeps make contact somewhere along the way.
        const Vector3 aim{rng.Range(-1.5f, 1.5f), rng.Range(-1.5f, 1.5f), rng.Range(-1.5f, 1.5f)};
        const Vector3 dir = (box.center + aim - origin).Normalized();
        if (dir.SqrMagnitude() == 0.0f) continue;
        const float radius = rng.Range(0.05f, 1.0f), maxDist = 8.0f;

        const float step = 1e-3f;
        float reference = -1.0f;
        for (float t = 0.0f; t <= maxDist; t += step)
            if (BoxDistance(box, origin + dir * t) <= radius) {
                reference = t;
                break;
            }
        const auto hit = SweepSphere(origin, radius, dir, maxDist, box);
        SCOPED_TRACE(i);
        if (reference < 0.0f) {
            // A graze thinner than the step may be missed by the reference only.
            if (hit) {
                EXPECT_NEAR(BoxDistance(box, origin + dir * hit->distance), radius, 1e-3f);
            }
        } else {
            ASSERT_TRUE(hit.has_value());
            EXPECT_NEAR(hit->distance, reference, 2 * step);
            if (reference > 0.0f) ++hits;
        }
    }
    EXPECT_GT(hits, 100);  // most cases make contact mid-sweep, not only misses or start overlaps
}

TEST(GeometrySweep, SphereTarget) {
    const Sphere s{{0, 0, 5}, 1.0f};
    EXPECT_NEAR(SweepSphere(Vector3::zero, 0.5f, Vector3::forward, 10.0f, s)->distance, 3.5f, 1e-5f);
    EXPECT_EQ(SweepSphere({0, 0, 4}, 0.5f, Vector3::back, 10.0f, s)->distance, 0.0f);  // overlapping
    EXPECT_FALSE(SweepSphere(Vector3::zero, 0.5f, Vector3::back, 10.0f, s).has_value());
    EXPECT_FALSE(SweepSphere(Vector3::zero, 0.5f, Vector3::forward, 3.4f, s).has_value());
    EXPECT_FALSE(SweepSphere({0, 1.6f, 0}, 0.5f, Vector3::forward, 10.0f, s).has_value());
}

TEST(GeometryRay, BoxAndSphereEntry) {
    const auto hit = Raycast({0, 10, 0}, Vector3::down, 100.0f, kUnitBox);
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(hit->distance, 9.0f);
    EXPECT_TRUE(hit->point == Vector3(0, 1, 0));
    EXPECT_TRUE(hit->normal == Vector3::up);
    EXPECT_FALSE(Raycast({0, 10, 0}, Vector3::down, 8.9f, kUnitBox).has_value());
    EXPECT_FALSE(Raycast({0, 10, 0}, Vector3::up, 100.0f, kUnitBox).has_value());
    EXPECT_FALSE(Raycast({0, 0.5f, 0}, Vector3::down, 100.0f, kUnitBox).has_value());  // from inside
    EXPECT_FALSE(Raycast({1.01f, 10, 0}, Vector3::down, 100.0f, kUnitBox).has_value());

    const OrientedBox tilted = OrientedBox::FromRotation({0, 0, 0}, Quaternion::Euler(0, 0, 45), {1, 1, 1});
    EXPECT_NEAR(Raycast({0, 10, 0}, Vector3::down, 100.0f, tilted)->distance, 10.0f - std::sqrt(2.0f), 1e-4f);

    const Sphere s{{0, 0, 0}, 2.0f};
    EXPECT_NEAR(Raycast({0, 0, -10}, Vector3::forward, 100.0f, s)->distance, 8.0f, 1e-5f);
    EXPECT_FALSE(Raycast({0, 0, 1}, Vector3::forward, 100.0f, s).has_value());
    EXPECT_FALSE(Raycast({0, 2.1f, -10}, Vector3::forward, 100.0f, s).has_value());
}

TEST(GeometryOverlap, SeparatingAxes) {
    const OrientedBox near = OrientedBox::FromRotation({1.9f, 0, 0}, Quaternion::identity, {1, 1, 1});
    const OrientedBox far = OrientedBox::FromRotation({2.1f, 0, 0}, Quaternion::identity, {1, 1, 1});
    EXPECT_TRUE(Overlaps(kUnitBox, near));
    EXPECT_FALSE(Overlaps(kUnitBox, far));
    // Bounding boxes overlap but the turned box's face separates them.
    const OrientedBox diamond =
        OrientedBox::FromRotation({2.3f, 2.3f, 0}, Quaternion::Euler(0, 0, 45), {1, 1, 1});
    EXPECT_FALSE(Overlaps(kUnitBox, diamond));
    const OrientedBox closer =
        OrientedBox::FromRotation({1.6f, 1.6f, 0}, Quaternion::Euler(0, 0, 45), {1, 1, 1});
    EXPECT_TRUE(Overlaps(kUnitBox, closer));

    EXPECT_TRUE(Overlaps(kUnitBox, Sphere{{1.4f, 1.4f, 0}, 0.6f}));
    EXPECT_FALSE(Overlaps(kUnitBox, Sphere{{1.5f, 1.5f, 0}, 0.6f}));
    EXPECT_TRUE(Overlaps(Sphere{{0, 0, 0}, 1}, Sphere{{0, 1.9f, 0}, 1}));
    EXPECT_FALSE(Overlaps(Sphere{{0, 0, 0}, 1}, Sphere{{0, 2.1f, 0}, 1}));
}
