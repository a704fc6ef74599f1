#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

class RenderSystemTest : public ::testing::Test {
  protected:
    RenderSystemTest() : rs(e.AddSubsystem<RenderSystem>(e)) {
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

TEST_F(RenderSystemTest, OnlyEnabledRenderersOfActiveObjectsDraw) {
    const MeshPtr mesh = MeshFactory::HexPrism();
    const MaterialPtr mat = Material::Lit("M", Color::white);
    GameObject* shown = e.CreateGameObject("Shown");
    shown->AddComponent<MeshRenderer>(mesh, mat)->material()->SetColor({0.25f, 0.5f, 0.75f, 1});
    e.CreateGameObject("Off")->AddComponent<MeshRenderer>(mesh, mat)->SetEnabled(false);
    GameObject* parent = e.CreateGameObject("InactiveParent");
    e.CreateGameObject("Child", &parent->transform())->AddComponent<MeshRenderer>(mesh, mat);
    parent->SetActive(false);
    rs.RenderFrame();
    EXPECT_EQ(rs.lastStats().instances, 1);
    ASSERT_EQ(world().instances.size(), 1u);
    const float* c = world().instances[0].color;
    EXPECT_FLOAT_EQ(c[0], 0.25f);
    EXPECT_FLOAT_EQ(c[1], 0.5f);
    EXPECT_FLOAT_EQ(c[2], 0.75f);
    EXPECT_EQ(rs.lastStats().drawCalls, 2) << "background + one batch";
}

// Opaque pieces are drawn nearest first so the pieces below a stack's top are rejected by the
// depth test instead of being shaded; transparent ones come after, in queue order.
TEST_F(RenderSystemTest, OpaqueFrontToBackThenTransparent) {
    const MeshPtr mesh = MeshFactory::HexPrism();
    const MaterialPtr mat = Material::Lit("M", Color::white);
    GameObject* stack = e.CreateGameObject("Stack");
    for (int i = 0; i < 5; ++i) {
        GameObject* p = e.CreateGameObject("Piece", &stack->transform());
        p->transform().SetLocalPosition({0, 0.104f * i, 0});
        p->AddComponent<MeshRenderer>(mesh, mat);
    }
    e.CreateGameObject("Label")->AddComponent<TextMesh>("7");
    rs.RenderFrame();
    const RenderPass& p = world();
    // The pile's top, the four pieces under it, then the label.
    ASSERT_EQ(p.batches.size(), 3u);
    EXPECT_EQ(p.batches[0].blend, BlendMode::Opaque);
    EXPECT_EQ(p.batches[1].blend, BlendMode::Opaque);
    EXPECT_EQ(p.batches[0].count + p.batches[1].count, 5u);
    EXPECT_EQ(p.batches[2].shader, ShaderKind::Textured);
    EXPECT_FALSE(p.batches[2].depthWrite);
    // Highest piece (nearest to a camera above) first.
    for (uint32_t i = 1; i < 5; ++i) EXPECT_GT(p.instances[i - 1].model[13], p.instances[i].model[13]);
}

// A prism with an equal one standing on it (a pile) is drawn without its cap's middle, which
// only a view through a wide gap or from below could reach; anything else keeps its whole cap.
TEST_F(RenderSystemTest, PiledPrismsSkipTheHiddenMiddleOfTheirCaps) {
    struct Case {
        const char* name;
        float spacing;   // between the two pieces' origins (height 0.1)
        float sideways;  // x offset of the upper piece
        float upperYaw;  // its turn about y
        bool fromBelow;  // the camera looks up at the pile
        bool piled;
    };
    for (const Case& c :
         {Case{"touching", 0.1f, 0, 0, false, true}, Case{"thin gap", 0.104f, 0, 0, false, true},
          Case{"overlapping", 0.05f, 0, 0, false, true}, Case{"wide gap", 0.4f, 0, 0, false, false},
          Case{"off-centre", 0.104f, 0.02f, 0, false, false}, Case{"turned", 0.104f, 0, 30, false, false},
          Case{"seen from below", 0.104f, 0, 0, true, false}}) {
        SCOPED_TRACE(c.name);
        Engine eng;
        RenderSystem& r = eng.AddSubsystem<RenderSystem>(eng);
        GameObject* cam = eng.CreateGameObject("Cam");
        cam->transform().SetPositionAndRotation(c.fromBelow ? Vector3{0, -30, -20} : Vector3{0, 30, -20},
                                                Quaternion::Euler(c.fromBelow ? -56.0f : 56.0f, 0, 0));
        cam->AddComponent<Camera>()->SetOrthographicSize(12);
        const MeshPtr mesh = MeshFactory::HexPrism();
        const MaterialPtr mat = Material::Lit("M", Color::white);
        GameObject* lower = eng.CreateGameObject("Lower");
        lower->transform().SetPosition({3, 1, 2});
        lower->AddComponent<MeshRenderer>(mesh, mat);
        GameObject* upper = eng.CreateGameObject("Upper");
        upper->transform().SetPositionAndRotation({3 + c.sideways, 1 + c.spacing, 2},
                                                  Quaternion::Euler(0, c.upperYaw, 0));
        upper->AddComponent<MeshRenderer>(mesh, mat);
        r.RenderFrame();
        const auto& passes = static_cast<const NullRenderDevice&>(r.device()).lastPasses();
        ASSERT_FALSE(passes.empty());
        uint32_t piled = 0, whole = 0;
        for (const DrawBatch& b : passes[0].batches) {
            if (b.indexCount > 0) {
                piled += b.count;
                EXPECT_EQ(b.firstIndex, mesh->pileCap().middleIndexCount);
                EXPECT_EQ(b.firstIndex + b.indexCount, mesh->indices().size());
                // The piled one is the lower piece.
                EXPECT_FLOAT_EQ(passes[0].instances[b.first].model[13], 1.0f);
            } else {
                whole += b.count;
            }
        }
        EXPECT_EQ(piled, c.piled ? 1u : 0u);
        EXPECT_EQ(piled + whole, 2u);
    }
}

TEST_F(RenderSystemTest, OverlayLayersAndPainters) {
    const SpritePtr icon = IconAtlas::Get().Find("play");
    int calls = 0;
    const int id = rs.AddOverlayPainter([&](OverlayDrawList& ui) {
        ++calls;
        ui.AddSprite(*icon, {10, 10, 50, 50}, Color::white, 1);  // added first, drawn above
        ui.AddPanel({0, 0, 100, 100}, Color::white, 10, 0);
        ui.AddPanel({200, 0, 100, 100}, Color::white, 10, 0);
    });
    rs.RenderFrame();
    ASSERT_EQ(null().lastPasses().size(), 2u);
    const RenderPass& ui = null().lastPasses()[1];
    ASSERT_EQ(ui.batches.size(), 2u);
    EXPECT_EQ(ui.batches[0].shader, ShaderKind::RoundedRect);
    EXPECT_EQ(ui.batches[0].count, 2u) << "both panels in one draw";
    EXPECT_EQ(ui.batches[1].shader, ShaderKind::Textured);
    EXPECT_FALSE(ui.batches[0].depthTest);

    rs.RemoveOverlayPainter(id);
    rs.RenderFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(null().lastPasses().size(), 1u) << "no overlay pass without items";
}

// The dissolve amount travels per instance (one draw for many crates at different stages); a
// fully dissolved sprite is not drawn at all.
TEST_F(RenderSystemTest, DissolveAmountReachesTheInstance) {
    const SpritePtr gift = IconAtlas::Get().Find("gift");
    rs.overlay().AddSprite(*gift, {0, 0, 64, 64}, Color::white, 1, 0.3f);
    rs.overlay().AddSprite(*gift, {100, 0, 64, 64}, Color::white, 1, 1.0f);
    rs.overlay().AddSprite(*gift, {200, 0, 64, 64}, Color::white, 1);
    GameObject* crate = e.CreateGameObject("Crate");
    auto* sr = crate->AddComponent<SpriteRenderer>(gift);
    sr->SetDissolve(1.7f);
    EXPECT_EQ(sr->dissolve(), 1.0f);
    rs.RenderFrame();
    EXPECT_EQ(world().instances.size(), 0u);
    sr->SetDissolve(0.6f);
    rs.overlay().AddSprite(*gift, {0, 0, 64, 64}, Color::white, 1, 0.3f);
    rs.RenderFrame();
    ASSERT_EQ(world().instances.size(), 1u);
    EXPECT_FLOAT_EQ(world().instances[0].params[0], 0.6f);
    const RenderPass& ui = null().lastPasses().at(1);
    ASSERT_EQ(ui.instances.size(), 1u);
    EXPECT_FLOAT_EQ(ui.instances[0].params[0], 0.3f);
}

// With skipping on, a frame is drawn exactly when its picture would differ from the last drawn
// one; each change below must bring one drawn frame, and the frame after it must be skipped.
TEST_F(RenderSystemTest, UnchangedFramesAreNotDrawnWhenSkippingIsOn) {
    const MeshPtr mesh = MeshFactory::HexPrism();
    GameObject* piece = e.CreateGameObject("Piece");
    auto* renderer = piece->AddComponent<MeshRenderer>(mesh, Material::Lit("M", Color::white));
    Color panel{0.2f, 0.3f, 0.4f, 1};
    rs.AddOverlayPainter([&panel](OverlayDrawList& out) { out.AddPanel({10, 10, 100, 50}, panel); });

    rs.RenderFrame();
    rs.RenderFrame();
    EXPECT_EQ(null().framesDrawn(), 2) << "off by default: every frame is drawn";
    EXPECT_TRUE(rs.lastFrameDrawn());

    rs.SetSkipUnchangedFrames(true);
    rs.RenderFrame();  // the first frame with skipping on has nothing to compare with
    EXPECT_TRUE(rs.lastFrameDrawn());
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a piece moves",
         [&] {
             piece->transform().SetLocalPosition({1, 0, 0});
         }},
        {"a colour changes",
         [&] {
             renderer->material()->SetColor({1, 0, 0, 1});
         }},
        {"a renderer goes", [&] { renderer->SetEnabled(false); }},
        {"the overlay changes",
         [&] {
             panel = {0.9f, 0.3f, 0.4f, 1};
         }},
        {"the target size changes", [&] { rs.SetTargetSize(360, 640); }},
        {"the camera's background changes",
         [&] {
             e.FindObjectOfType<Camera>()->SetBackgroundColor({0.1f, 0.1f, 0.1f, 1});
         }},
        {"a redraw is asked for", [&] { rs.ForceNextFrame(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const int before = null().framesDrawn();
        rs.RenderFrame();
        EXPECT_FALSE(rs.lastFrameDrawn()) << "nothing changed yet";
        c.apply();
        rs.RenderFrame();
        EXPECT_TRUE(rs.lastFrameDrawn());
        EXPECT_EQ(null().framesDrawn(), before + 1);
    }
}
