// The render-test scene through the renderer with the null device: what a full board costs in
// draw calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/RenderTestScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

class RenderTestScene : public ::testing::Test {
  protected:
    RenderTestScene() : rs(e.AddSubsystem<RenderSystem>(e)) {
        Camera::SetScreenSize(720, 1280);
        GameObject* cam = e.CreateGameObject("Cam");
        cam->transform().SetPositionAndRotation({0, 30, -20}, Quaternion::Euler(56, 0, 0));
        cam->AddComponent<Camera>()->SetOrthographicSize(12);
    }
    const NullRenderDevice& null() { return static_cast<const NullRenderDevice&>(rs.device()); }
    const RenderPass& world() { return null().lastPasses().at(0); }

    Engine e;
    RenderSystem& rs;
};

}  // namespace

// A full board (400 pieces on 37 cells) with labels, sprites, particles and the screen bar must
// stay within 30 draw calls: pieces differing only in colour share one instanced draw.
TEST_F(RenderTestScene, FullBoardFitsTheDrawCallBudget) {
    e.scenes().RegisterScene("RenderTest", content::BuildRenderTestScene);
    e.scenes().LoadSceneNow("RenderTest");
    content::FillRenderTestBoard(e, 400);
    e.Step(1.0f / 60.0f);  // the bar is painted in LateUpdate, drawn in the render step
    const RenderStats& s = rs.lastStats();
    EXPECT_LE(s.drawCalls, 30);
    EXPECT_GE(s.instances, 400 + 37);
    // Pieces take two draws whatever their colours: the piles' tops, and the pieces under them,
    // drawn without the hidden middle of their caps.
    size_t piled = 0, tops = 0;
    for (const DrawBatch& b : world().batches) {
        if (b.shader != ShaderKind::Lit || b.count < 37) continue;
        (b.indexCount > 0 ? piled : tops) += b.count;
    }
    EXPECT_EQ(piled + tops, 400u + 37u) << "pieces and cells";
    EXPECT_GE(piled, 400u - 37u);
    ASSERT_EQ(null().lastPasses().size(), 2u) << "world and screen bar";
    EXPECT_FALSE(null().lastPasses()[1].batches.empty());
}
