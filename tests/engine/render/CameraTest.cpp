/*
 * Checks how the main camera is chosen and how a camera projects from its place in the hierarchy.
 * The tests build their own engines, and Camera::main() is asked without any Step call, so
 * enabling, activating and destroying must show at once. The projection test first sets the screen
 * size, which is static on Camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

using namespace engine;

TEST(Camera, MainIsTheFirstActiveEnabledCameraInHierarchyOrder) {
    Engine e;
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* holder = e.CreateGameObject("Holder");
    GameObject* a = e.CreateGameObject("A", &holder->transform());
    GameObject* b = e.CreateGameObject("B");
    Camera* ca = a->AddComponent<Camera>();
    Camera* cb = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), ca);

    ca->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cb);
    ca->SetEnabled(true);
    holder->SetActive(false);  // inactive parent: A's camera no longer counts
    EXPECT_EQ(Camera::main(), cb);
    holder->SetActive(true);
    EXPECT_EQ(Camera::main(), ca);

    e.DestroyImmediate(a);
    EXPECT_EQ(Camera::main(), cb);
    e.DestroyImmediate(b);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, MainBelongsToTheCurrentEngine) {
    Camera* first = nullptr;
    {
        Engine e;
        first = e.CreateGameObject("Cam")->AddComponent<Camera>();
        EXPECT_EQ(Camera::main(), first);
    }
    // The first engine has been destroyed by now; its camera must not show up as the main one of
    // its successor.
    Engine e2;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* second = e2.CreateGameObject("Cam")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), second);
}

// The camera follows its transform through parents (cam holders re-parent it).
TEST(Camera, ProjectsFromItsWorldPose) {
    Engine e;
    Camera::SetScreenSize(1080, 1920);
    GameObject* holder = e.CreateGameObject("CamHolder");
    holder->transform().SetPosition({10, 0, 0});
    holder->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looks along +X
    GameObject* camObj = e.CreateGameObject("Cam", &holder->transform());
    Camera* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(4);
    // The point lies 7 ahead of the holder at x = 10 and 2 above it. With a half height of 4, that
    // is half of the upper 960 pixels, so y is 1440; z is the depth in world units.
    const Vector3 s = cam->WorldToScreenPoint({17, 2, 0});
    EXPECT_NEAR(s.x, 540, 1e-2f);
    EXPECT_NEAR(s.y, 960 + 960 * 0.5f, 1e-2f);
    EXPECT_NEAR(s.z, 7, 1e-4f);
    const Ray r = cam->ScreenPointToRay(Vector2{540, 960});
    EXPECT_NEAR(r.direction.x, 1, 1e-5f);
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
}
