/*
 * Checks a component that sweeps a sphere from a given point along its direction, turned by the
 * rotation of its object, and reports the objects it meets. The result is returned and also kept
 * in collidingObjects until the next query. No test steps the engine, so queries must see
 * colliders and transforms as soon as they are set.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "morvane/SphereCaster.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each test builds its own engine, so no colliders are left over from another test.
struct Scene {
    engine::Engine engine;

    GameObject* Ball(const char* name, Vector3 at, int layer, float radius = 0.3f) {
        GameObject* g = engine.CreateGameObject(name);
        g->transform().SetPosition(at);
        g->SetLayer(layer);
        g->AddComponent<engine::SphereCollider>()->radius = radius;
        return g;
    }
};

std::vector<std::string> Names(const std::vector<GameObject*>& objs) {
    std::vector<std::string> out;
    for (auto* o : objs) out.push_back(o->name());
    return out;
}

TEST(SphereCaster, DefaultsMatchTheBoardSetUp) {
    Morvane::SphereCaster c;
    EXPECT_FLOAT_EQ(c.sphereRadius, 1.27f);
    EXPECT_EQ(c.sphereCastDirection, (Vector3{0, 1, 0}));
    EXPECT_FLOAT_EQ(c.castDistance, 0.04f);
    // As a bit mask, 6 is 2 + 4, which selects layers 1 and 2.
    EXPECT_EQ(c.layerMask, 6);
    EXPECT_FALSE(c.showSphereCastGizmo);
}

TEST(SphereCaster, ReportsOverlapsOnTheMaskInQueryOrderWithoutItself) {
    Scene s;
    // The caster's own ball is on a masked layer and at the centre of the query, so only an
    // explicit exclusion can keep it out of the result.
    GameObject* self = s.Ball("Self", {0, 0, 0}, 1);
    auto* caster = self->AddComponent<Morvane::SphereCaster>();
    // The ball's near side is at 1.4 - 0.3 = 1.1, inside the default radius of 1.27, whereas
    // OutOfReach starts at 2.7. Far is created before Near but expected after it, so creation
    // order does not decide the result.
    s.Ball("Far", {1.4f, 0, 0}, 2);
    s.Ball("Near", {1.0f, 0, 0}, 1);
    s.Ball("OtherLayer", {0.5f, 0, 0}, 3);
    s.Ball("OutOfReach", {3.0f, 0, 0}, 1);

    const auto hits = caster->CastSphere({0, 0, 0});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "Far"}));
    ASSERT_EQ(caster->collidingObjects.size(), 2u);
    EXPECT_EQ(caster->collidingObjects[0].get(), hits[0]);

    // The list is replaced by each query.
    EXPECT_TRUE(caster->CastSphere({10, 0, 0}).empty());
    EXPECT_TRUE(caster->collidingObjects.empty());
}

TEST(SphereCaster, SweepsAlongTheDirectionTurnedByTheObject) {
    Scene s;
    GameObject* self = s.engine.CreateGameObject("Caster");
    auto* caster = self->AddComponent<Morvane::SphereCaster>();
    caster->sphereRadius = 0.1f;
    caster->castDistance = 2.f;
    // All bits are set so that the balls on layer 0 count; the default mask of 6 would skip them.
    caster->layerMask = ~0;
    caster->sphereCastDirection = {0, 5, 0};  // length does not matter
    s.Ball("Above", {0, 1.5f, 0}, 0, 0.2f);
    s.Ball("Below", {0, -1.5f, 0}, 0, 0.2f);
    EXPECT_EQ(Names(caster->CastSphere({0, 0, 0})), (std::vector<std::string>{"Above"}));
    // Half a turn about x maps up to down, so the same local direction now meets the other ball.
    self->transform().SetRotation(engine::Quaternion::Euler(180, 0, 0));
    EXPECT_EQ(Names(caster->CastSphere({0, 0, 0})), (std::vector<std::string>{"Below"}));
    // A direction too short to normalise makes it a plain overlap test at the point.
    caster->sphereCastDirection = {0, 1e-6f, 0};
    // At the origin a radius of 0.1 is far from the ball, whose lowest point is at y = 1.3. From y
    // = 1.3 the sphere overlaps it without any sweep.
    EXPECT_TRUE(caster->CastSphere({0, 0, 0}).empty());
    EXPECT_EQ(Names(caster->CastSphere({0, 1.3f, 0})), (std::vector<std::string>{"Above"}));
}

TEST(SphereCaster, SkipsDisabledCollidersAndTriggers) {
    Scene s;
    GameObject* self = s.engine.CreateGameObject("Caster");
    auto* caster = self->AddComponent<Morvane::SphereCaster>();
    // All three balls are on the masked layer at distance 1, so only the state of their colliders
    // can separate them.
    caster->layerMask = 1 << 1;
    s.Ball("Off", {1, 0, 0}, 1)->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    s.Ball("Trigger", {0, 0, 1}, 1)->GetComponent<engine::SphereCollider>()->isTrigger = true;
    s.Ball("On", {-1, 0, 0}, 1);
    EXPECT_EQ(Names(caster->CastSphere({0, 0, 0})), (std::vector<std::string>{"On"}));
}

}  // namespace
