#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/camera_controller/CameraController.h"

namespace {

using engine::Vector3;

class CameraControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::ClearLines();
        engine = std::make_unique<engine::Engine>();
        engine->scenes().RegisterScene("A", [](engine::Engine&) {});
        engine->scenes().LoadSceneNow("A");
        grid = engine->CreateGameObject("Grid");
        auto* cam = engine->CreateGameObject("Camera");
        camera = cam->AddComponent<engine::Camera>();
        fit = engine->CreateGameObject("Fit")->AddComponent<CameraController>();
        fit->gridParent = grid;
        fit->mainCamera = camera;
    }
    void TearDown() override {
        engine.reset();
        engine::Camera::SetScreenSize(1080, 1920);
    }
    // A box-shaped piece of board of the given size, centred at `at`.
    void Piece(Vector3 at, Vector3 size) {
        engine::GameObject* g = engine->CreateGameObject("Piece", &grid->transform());
        g->transform().SetPosition(at);
        g->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box(size.x, size.y, size.z), nullptr);
    }
    static int Count(const std::string& line) {
        const auto lines = engine::Log::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(line) != std::string::npos;
        }));
    }

    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* grid = nullptr;
    engine::Camera* camera = nullptr;
    CameraController* fit = nullptr;
};

// The orthographic size is the larger of half the height and half the width over the screen's
// aspect, plus the margin.
TEST_F(CameraControllerTest, OrthographicSizeFitsTheBoardsHeightOrWidth) {
    struct Case {
        int w, h;
        Vector3 board;
        float margin, size;
    };
    const Case cases[] = {
        {1000, 2000, {6, 4, 1}, 0, 6},        // twice as tall as wide: the width decides
        {2000, 1000, {6, 4, 1}, 0, 2},        // landscape: the height decides
        {1000, 1000, {2, 8, 1}, 0.5f, 4.5f},  // square, a tall board, with a margin
    };
    for (const Case& c : cases) {
        engine::Camera::SetScreenSize(c.w, c.h);
        for (engine::Transform* t : grid->transform().children()) engine->DestroyImmediate(&t->gameObject());
        Piece({3, 1, 0}, c.board);
        fit->Aspect = c.margin;
        fit->AdjustCameraToGrid();
        EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-4f) << c.w << "x" << c.h;
    }
}

TEST_F(CameraControllerTest, ABoardOfNoSizeWarnsAndLeavesTheCameraAlone) {
    camera->SetOrthographicSize(3.5f);
    fit->AdjustCameraToGrid();  // no renderers at all
    EXPECT_EQ(Count("No renderers found under the grid parent."), 1);
    EXPECT_EQ(Count("Grid bounds could not be calculated correctly."), 1);
    Piece({1, 2, 3}, {0, 0, 0});  // every renderer at one point
    fit->AdjustCameraToGrid();
    fit->AdjustCameraToGrid();
    EXPECT_EQ(Count("Grid bounds could not be calculated correctly."), 3);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.5f);
}

// A tilted perspective camera fills the screen between the bars with the board and the points
// kept in view: every corner inside the free part, and the board touching two of its edges
// (as large as it can be), whatever the screen's shape.
TEST_F(CameraControllerTest, PerspectiveFillsTheScreenBetweenTheBars) {
    camera->SetOrthographic(false);
    camera->SetFieldOfView(50);
    camera->transform().SetRotation(engine::Quaternion::Euler(60, 0, 0));
    Piece({0, 0, 0}, {12, 0.2f, 10});
    engine::GameObject* slot = engine->CreateGameObject("Slot");
    slot->transform().SetPosition({0, 0, -8});
    fit->keepInView.emplace_back(&slot->transform());
    fit->keepRadius = 1;
    // A HUD: a bar along the top, one along the bottom.
    engine::GameObject* canvas = engine->CreateGameObject("HUD");
    canvas->AddComponent<engine::Canvas>()->shrink = true;
    canvas->AddComponent<engine::RectTransform>();
    auto bar = [&](float anchorY, float y) {
        engine::GameObject* g = engine->CreateGameObject("Bar", &canvas->transform());
        auto* rt = g->AddComponent<engine::RectTransform>();
        rt->Anchor({0, anchorY}, {1, anchorY}).Place({0, y}, {0, 300});
        return rt;
    };
    fit->barsAbove.emplace_back(bar(1, -150));
    fit->barsBelow.emplace_back(bar(0, 150));
    struct Shape {
        int w, h;
        engine::Canvas::Insets safe;
    };
    const Shape shapes[] = {
        {1080, 2520, {0, 132, 0, 102}}, {1080, 1920, {}}, {1536, 2048, {}}, {1920, 1080, {}}};
    for (const Shape& s : shapes) {
        engine::Camera::SetScreenSize(s.w, s.h);
        engine::Canvas::SetSafeArea(s.safe);
        fit->AdjustCameraToGrid();
        const CameraController::Viewport v = fit->FreeViewport();
        const float top = fit->barsAbove[0]->screenRect().y;
        EXPECT_NEAR(v.y1, top, 0.01f);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (int k = 0; k < 8; ++k) {
            const Vector3 p{k & 1 ? 6.0f : -6.0f, k & 2 ? 0.1f : -0.1f, k & 4 ? 5.0f : -5.0f};
            const Vector3 sp = camera->WorldToScreenPoint(p);
            x0 = std::min(x0, sp.x), x1 = std::max(x1, sp.x), y0 = std::min(y0, sp.y),
            y1 = std::max(y1, sp.y);
        }
        float ballLow = 1e9f, ballHigh = -1e9f;
        for (int k = 0; k < 8; ++k) {
            const Vector3 p{k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f, k & 4 ? -7.0f : -9.0f};
            ballLow = std::min(ballLow, camera->WorldToScreenPoint(p).y);
            ballHigh = std::max(ballHigh, camera->WorldToScreenPoint(p).y);
        }
        const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h);
        EXPECT_GE(x0, v.x0 - 1) << where;
        EXPECT_LE(x1, v.x1 + 1) << where;
        EXPECT_LE(y1, v.y1 + 1) << where;
        EXPECT_GE(ballLow, v.y0 - 1) << where;  // the kept point's ball too
        EXPECT_GT(y0, ballHigh - 1) << where;   // the slot sits below the board on screen
        // As large as the room allows: it touches the sides or the top and bottom.
        const bool sides = x0 - v.x0 < 2 && v.x1 - x1 < 2;
        const bool ends = v.y1 - y1 < 2 && ballLow - v.y0 < 2;
        EXPECT_TRUE(sides || ends) << where << ": board " << x0 << ".." << x1 << " x " << y0 << ".." << y1
                                   << " in " << v.x0 << ".." << v.x1 << " x " << v.y0 << ".." << v.y1;
    }
    engine::Canvas::SetSafeArea({});
}

}  // namespace
