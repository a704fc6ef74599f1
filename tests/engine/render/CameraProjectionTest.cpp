#include <gtest/gtest.h>

#include "engine/render/CameraProjection.h"

using namespace engine;

namespace {

CameraProjection Tilted(bool ortho) {
    CameraProjection c;
    c.position = {1, 20, -12};
    c.rotation = Quaternion::Euler(55, 10, 0);
    c.orthographic = ortho;
    c.orthographicSize = 8;
    c.fieldOfView = 50;
    c.pixelWidth = 720;
    c.pixelHeight = 1280;
    return c;
}

void ExpectNear(Vector3 a, Vector3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(CameraProjection, ScreenAndWorldRoundTrip) {
    for (bool ortho : {true, false}) {
        const CameraProjection c = Tilted(ortho);
        for (Vector3 w : {Vector3{0, 0, 0}, Vector3{3, 0.5f, 4}, Vector3{-6, 1, -5}}) {
            const Vector3 s = c.WorldToScreenPoint(w);
            ExpectNear(c.ScreenToWorldPoint(s), w, 1e-3f);
        }
    }
}

// What is drawn (the view-projection matrix) and what is picked (screen points and rays) must
// agree, or taps land beside the stacks they aim at.
TEST(CameraProjection, DrawingMatrixAgreesWithScreenPoints) {
    for (bool ortho : {true, false}) {
        const CameraProjection c = Tilted(ortho);
        const Matrix4x4 vp = c.viewProjection();
        for (Vector3 w : {Vector3{0, 0, 0}, Vector3{5, 1, 3}, Vector3{-4, 0, -6}}) {
            const Vector4 clip = vp * Vector4{w.x, w.y, w.z, 1};
            const Vector3 v = c.WorldToViewportPoint(w);
            EXPECT_NEAR(clip.x / clip.w, v.x * 2 - 1, 1e-4f) << ortho;
            EXPECT_NEAR(clip.y / clip.w, v.y * 2 - 1, 1e-4f) << ortho;
            EXPECT_GT(clip.z / clip.w, -1.0f);  // in front of the near plane
            EXPECT_LT(clip.z / clip.w, 1.0f);
        }
    }
}

TEST(CameraProjection, RayThroughAScreenPointHitsWhatProjectsThere) {
    for (bool ortho : {true, false}) {
        const CameraProjection c = Tilted(ortho);
        const Vector3 target = {2, 0, 1};
        const Vector3 s = c.WorldToScreenPoint(target);
        const Ray ray = c.ScreenPointToRay(s);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        // The ray starts on the near plane and passes through the target.
        const Vector3 toTarget = target - ray.origin;
        const float along = Vector3::Dot(toTarget, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), target, 2e-3f);
        EXPECT_NEAR(c.WorldToScreenPoint(ray.origin).z, c.nearClip, 1e-3f);
    }
}

TEST(CameraProjection, OrthographicSizeIsHalfTheViewHeight) {
    CameraProjection c;  // at the origin looking along +Z
    c.orthographicSize = 5;
    c.pixelWidth = 1080;
    c.pixelHeight = 1920;
    ExpectNear(c.WorldToScreenPoint({0, 5, 10}), {540, 1920, 10}, 1e-3f);
    ExpectNear(c.WorldToScreenPoint({-5 * 1080.0f / 1920.0f, -5, 3}), {0, 0, 3}, 1e-3f);
    // Perspective: a point at the top edge of the field of view.
    c.orthographic = false;
    c.fieldOfView = 90;
    ExpectNear(c.WorldToScreenPoint({0, 10, 10}), {540, 1920, 10}, 1e-2f);
}
