/*
 * Checks that a mesh renderer's colour stays in its own material instance, and that its world
 * bounds follow the transform chain. The tests build separate Engines, so no scene object passes
 * from one to the next. Colours are written through material(), which makes the instance on first
 * use, and read back through color() on the writer, its sibling and the shared material to show
 * that the write stayed local.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {
const Color kRed = {1, 0, 0, 1};
const Color kBlue = {0, 0, 1, 1};
}  // namespace

// A piece's colour lives in its renderer's own material instance and nowhere else.
TEST(Renderer, ColourLivesInTheRenderersOwnInstance) {
    Engine e;
    const MaterialPtr shared = Material::Lit("Piece", Color::white);
    auto* a = e.CreateGameObject("A")->AddComponent<MeshRenderer>(MeshFactory::HexPrism(), shared);
    auto* b = e.CreateGameObject("B")->AddComponent<MeshRenderer>(MeshFactory::HexPrism(), shared);
    // Has to come before the first material() call, since that call is what creates the instance.
    EXPECT_FALSE(a->hasOwnMaterialInstance());
    a->material()->SetColor(kRed);
    b->material()->SetColor(kBlue);
    EXPECT_EQ(a->color(), kRed);
    EXPECT_EQ(b->color(), kBlue);
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(a->material()->name(), "Piece (Instance)");
    EXPECT_EQ(a->material(), a->material());  // one instance, made once

    // Swapping the material drops the instance; the next colour write makes a new one.
    const MaterialPtr other = Material::Lit("Other", kBlue);
    a->SetMaterial(other);
    EXPECT_EQ(a->color(), kBlue);
    a->material()->SetColor(kRed);
    // The write went to a new instance made from the swapped-in material, so that material keeps
    // its blue.
    EXPECT_EQ(other->color(), kBlue);
    EXPECT_EQ(a->color(), kRed);
}

TEST(Renderer, WithoutMaterialReadsWhiteAndDrawsNothing) {
    Engine e;
    auto& rs = e.AddSubsystem<RenderSystem>(e);
    // With a camera in the scene, the zero instances below come from the missing material and not
    // from a missing view.
    e.CreateGameObject("Cam")->AddComponent<Camera>();
    auto* r = e.CreateGameObject("Bare")->AddComponent<MeshRenderer>();
    r->SetMesh(MeshFactory::HexPrism());
    EXPECT_FALSE(r->hasMaterial());
    EXPECT_EQ(r->material(), nullptr);
    EXPECT_EQ(r->color(), Color::white);
    rs.RenderFrame();
    EXPECT_EQ(rs.lastStats().instances, 0);
}

TEST(Renderer, CopiesGetTheirOwnInstance) {
    Engine e;
    GameObject* tmpl = e.CreateGameObject("Piece");
    auto* r = tmpl->AddComponent<MeshRenderer>(MeshFactory::HexPrism(), Material::Lit("Piece", Color::white));
    r->material()->SetColor(kRed);
    GameObject* copy = e.Instantiate(*tmpl);
    auto* cr = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->color(), kRed);
    cr->material()->SetColor(kBlue);
    EXPECT_EQ(r->color(), kRed);
    // The suffix appears once, although the copy was taken from a renderer that already had an
    // instance.
    EXPECT_EQ(cr->material()->name(), "Piece (Instance)");
}

TEST(Renderer, BoundsFollowTheWorldTransform) {
    Engine e;
    GameObject* parent = e.CreateGameObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = e.CreateGameObject("Child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    child->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));  // box lies on its side
    auto* r =
        child->AddComponent<MeshRenderer>(MeshFactory::Box(1, 3, 1), Material::Lit("Box", Color::white));
    // Centre x is 10 + 2 * 1 = 12. The quarter turn lays the height of 3 along x, so the parent's
    // scale gives sizes 3 * 2 = 6 in x and 1 * 2 = 2 in y and z.
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 12, 1e-4f);
    EXPECT_NEAR(b.size().x, 6, 1e-4f);
    EXPECT_NEAR(b.size().y, 2, 1e-4f);
    EXPECT_NEAR(b.size().z, 2, 1e-4f);

    auto* other = e.CreateGameObject("Other")->AddComponent<MeshRenderer>(MeshFactory::Box(1, 1, 1), nullptr);
    other->transform().SetPosition({0, 0, -5});
    Bounds all;
    // The first box spans x 9 to 15 and the unit box -0.5 to 0.5, so the union runs from -0.5 to
    // 15. An empty list has no bounds and returns false.
    ASSERT_TRUE(RenderSystem::UnionBounds({r, other}, all));
    EXPECT_NEAR(all.min().x, -0.5f, 1e-4f);
    EXPECT_NEAR(all.max().x, 15, 1e-4f);
    EXPECT_NEAR(all.min().z, -5.5f, 1e-4f);
    EXPECT_FALSE(RenderSystem::UnionBounds({}, all));
}
