/*
 * Checks 4x4 matrices by sending known points and directions through them and comparing with
 * results worked out by hand. Transform, inverse, projection and look-at matrices are covered,
 * along with the column-major layout that code reading the raw elements depends on.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Matrix4x4, TrsAppliesScaleRotateTranslate) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 1, 1});
    // (1,0,0) scaled to (2,0,0), turned to (0,0,-2), moved.
    ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1});
    // A direction is scaled and turned but not moved, unlike the point above.
    ExpectNear(m.MultiplyVector({1, 0, 0}), {0, 0, -2});
    ExpectNear(m.GetPosition(), {1, 2, 3});
    // Column-major storage: translation lives in elements 12..14.
    EXPECT_EQ(m.m[12], 1.0f);
    // Row 1, column 3 is the Y translation, the same element as m[13] in column-major order.
    EXPECT_EQ(m(1, 3), 2.0f);
}

TEST(Matrix4x4, InverseRoundTrips) {
    const Matrix4x4 trs = Matrix4x4::TRS({-4, 0.5f, 9}, Quaternion::Euler(20, 130, -40), {0.5f, 3, 1.5f});
    const Matrix4x4 proj = Matrix4x4::Perspective(60.0f, 9.0f / 16.0f, 0.3f, 100.0f);
    // The projection's bottom row is not (0, 0, 0, 1), so including it rules out an inverse that
    // works for affine matrices alone.
    for (const Matrix4x4& m : {trs, proj, proj * trs}) {
        const Matrix4x4 id = m * m.Inverse();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1.0f : 0.0f, 1e-4f);
    }
    const Vector3 p{1, -2, 3};
    ExpectNear(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p);
    // Singular input gives zero, not infinities.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Inverse(), Matrix4x4::zero);
    EXPECT_EQ(flat.Determinant(), 0.0f);
}

// The camera looks down -Z here, and the near and far planes map to clip depths -1 and +1.
TEST(Matrix4x4, ProjectionsMapFrustumToClipCube) {
    const Matrix4x4 persp = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 10.0f);
    ExpectNear(persp.MultiplyPoint({0, 0, -1}), {0, 0, -1});
    ExpectNear(persp.MultiplyPoint({0, 0, -10}), {0, 0, 1});
    // With a 90 degree field of view the half height at distance 1 is tan(45) = 1, so this point
    // is a corner of the near plane.
    ExpectNear(persp.MultiplyPoint({1, 1, -1}), {1, 1, -1});
    const Vector4 clip = persp * Vector4(0, 0, -5, 1);
    // Before the perspective divide, w holds the distance in front of the camera, here -(-5) = 5.
    EXPECT_FLOAT_EQ(clip.w, 5.0f);

    const Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -4, 4, 0.5f, 20);
    ExpectNear(ortho.MultiplyPoint({2, 4, -0.5f}), {1, 1, -1});
    ExpectNear(ortho.MultiplyPoint({-2, -4, -20}), {-1, -1, 1});
}

// The result places an object at the eye with its forward axis on the target; it is not the
// inverse, world-to-camera matrix. From (0, 10, -10) to the origin the direction is (0, -10, 10),
// which normalizes to the expected vector.
TEST(Matrix4x4, LookAtFacesTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt({0, 10, -10}, {0, 0, 0}, Vector3::up);
    ExpectNear(m.MultiplyVector(Vector3::forward), Vector3(0, -1, 1).Normalized());
    ExpectNear(m.GetPosition(), {0, 10, -10});
}
