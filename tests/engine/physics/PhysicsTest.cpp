#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

class PhysicsTest : public ::testing::Test {
  protected:
    BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size = Vector3::one, int layer = 0) {
        GameObject* g = engine.CreateGameObject(name);
        g->transform().SetPosition(pos);
        g->SetLayer(layer);
        auto* b = g->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
    SphereCollider* Ball(const std::string& name, Vector3 pos, float radius, int layer = 0) {
        GameObject* g = engine.CreateGameObject(name);
        g->transform().SetPosition(pos);
        g->SetLayer(layer);
        auto* s = g->AddComponent<SphereCollider>();
        s->radius = radius;
        return s;
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.gameObject()->name());
        return out;
    }

    Engine engine;
};

TEST_F(PhysicsTest, SphereCastOrdersStartOverlapsThenDistanceThenCreation) {
    Box("mid", {0, 0, 4});           // reached at 3.0
    Box("twinRight", {0.9f, 0, 2});  // both twins reached at 1.2, same centre distance
    Box("twinLeft", {-0.9f, 0, 2});
    Box("farOverlap", {0, 0, -0.8f});         // overlapping at the start, centre 0.8 away
    Ball("nearOverlap", {0.5f, 0, 0}, 0.3f);  // overlapping at the start, centre 0.5 away
    Box("beyond", {0, 0, 20});
    Box("otherLayer", {0, 0, 6}, Vector3::one, 5);
    Box("disabled", {0, 0, 7})->SetEnabled(false);
    Box("inactive", {0, 0, 8})->gameObject().SetActive(false);
    BoxCollider* trigger = Box("trigger", {0, 0, 0.5f});
    trigger->isTrigger = true;

    const int mask = ~(1 << 5);
    const auto hits = Physics::SphereCastAll(Vector3::zero, 0.5f, Vector3::forward, 10.0f, mask);
    EXPECT_EQ(Names(hits),
              (std::vector<std::string>{"nearOverlap", "farOverlap", "twinRight", "twinLeft", "mid"}));
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].distance, 0.0f);
    EXPECT_NEAR(hits[2].distance, 1.2f, 1e-4f);
    EXPECT_NEAR(hits[4].distance, 3.0f, 1e-4f);
    EXPECT_TRUE(hits[4].point == Vector3(0, 0, 3.5f));

    // Triggers only on request; the trigger overlaps at the start, centre 0.5 away like the
    // ball, and was created later.
    const auto withTriggers =
        Physics::SphereCastAll(Vector3::zero, 0.5f, Vector3::forward, 10.0f, mask, true);
    EXPECT_EQ(Names(withTriggers), (std::vector<std::string>{"nearOverlap", "trigger", "farOverlap",
                                                             "twinRight", "twinLeft", "mid"}));

    // A zero direction is an overlap test at the origin.
    EXPECT_EQ(Names(Physics::SphereCastAll(Vector3::zero, 0.5f, Vector3::zero, 10.0f, mask)),
              (std::vector<std::string>{"nearOverlap", "farOverlap"}));
    // Bad numbers give no hits rather than garbage.
    EXPECT_TRUE(Physics::SphereCastAll({0, std::nanf(""), 0}, 0.5f, Vector3::forward, 10.0f).empty());
    EXPECT_TRUE(Physics::SphereCastAll(Vector3::zero, 0.5f, Vector3::forward, -1.0f).empty());
}

TEST_F(PhysicsTest, SweepFollowsCasterRotationAndColliderPose) {
    // The caster's local up, turned 90 degrees about X, points along world +Z.
    GameObject* caster = engine.CreateGameObject("caster");
    caster->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    Box("ahead", {0, 0, 3});
    Box("above", {0, 3, 0});
    const Vector3 dir = caster->transform().TransformDirection(Vector3::up);
    EXPECT_EQ(Names(Physics::SphereCastAll(Vector3::zero, 0.5f, dir, 2.5f)),
              (std::vector<std::string>{"ahead"}));

    // A collider's centre, size, rotation and scale all come from its transform chain:
    // parent scale 2 and a 90 degree turn put the unit box (centre offset +Z) at x = 7, 2 wide.
    GameObject* parent = engine.CreateGameObject("parent");
    parent->transform().SetPosition({100, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = engine.CreateGameObject("posed", &parent->transform());
    child->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    child->AddComponent<BoxCollider>()->center = {0, 0, 1};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({90, 0, 0}, Vector3::right), hit));
    EXPECT_EQ(hit.gameObject()->name(), "posed");
    EXPECT_NEAR(hit.distance, 11.0f, 1e-4f);  // surface at x = 101 (centre 102, half size 1)
}

TEST_F(PhysicsTest, RaycastTakesNearestNonTriggerInMask) {
    Box("near", {0, 0, 5}, Vector3::one, 1);
    Box("far", {0, 0, 10}, Vector3::one, 2);
    Box("marker", {0, 0, 2})->isTrigger = true;
    Box("around", {0, 0, 0}, {3, 3, 3});  // the ray starts inside it: not a hit

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit));
    EXPECT_EQ(hit.gameObject()->name(), "near");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_TRUE(hit.point == Vector3(0, 0, 4.5f));
    EXPECT_TRUE(hit.normal == Vector3::back);

    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit, Mathf::Infinity, 1 << 2));
    EXPECT_EQ(hit.gameObject()->name(), "far");
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit, 4.0f, (1 << 1) | (1 << 2)));
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit, Mathf::Infinity, 1 << 7));
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3::zero, Vector3::zero), hit));

    // Triggers are invisible to rays even when they are the only thing on the ray.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 1}, Vector3::forward), hit, 3.0f, 1));
}

TEST_F(PhysicsTest, TemplateCollidersStayOutAndCopiesTakePart) {
    GameObject& proto = engine.templates().Add("Cell", [](GameObject& root) {
        auto* box = root.AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        box->center = {0, 0, 5};
    });
    // The prototype sits at the origin with its box at z = 5: it must never be hit.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, Vector3::forward), hit));

    GameObject* copy = engine.Instantiate(proto, {10, 0, 0}, Quaternion::identity);
    ASSERT_TRUE(Physics::Raycast(Ray({10, 0, -10}, Vector3::forward), hit));
    EXPECT_EQ(hit.gameObject(), copy);
    EXPECT_FLOAT_EQ(hit.distance, 14.0f);  // the copy kept size and centre
    EXPECT_GT(hit.collider->creationOrder(), proto.GetComponent<BoxCollider>()->creationOrder());

    // A second copy orders after the first at equal distances.
    GameObject* second = engine.Instantiate(proto, {10, 0, 0}, Quaternion::identity);
    const auto both = Physics::SphereCastAll({10, 0, 5}, 0.1f, Vector3::zero, 0.0f);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].gameObject(), copy);
    EXPECT_EQ(both[1].gameObject(), second);

    // Destroyed at the end of the frame, then gone from queries.
    engine.Destroy(copy);
    EXPECT_EQ(Physics::SphereCastAll({10, 0, 5}, 0.1f, Vector3::zero, 0.0f).size(), 2u);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Physics::SphereCastAll({10, 0, 5}, 0.1f, Vector3::zero, 0.0f).size(), 1u);
}

// Counts trigger entries and remembers who entered.
class TriggerProbe : public ComponentT<TriggerProbe> {
  public:
    void OnTriggerEnter(Collider* other) override {
        ++count;
        lastOther = other ? other->gameObject().name() : "";
        if (destroyTriggerOnEnter) Engine::Current().Destroy(&gameObject());
    }
    int count = 0;
    std::string lastOther;
    bool destroyTriggerOnEnter = false;

    ENGINE_FIELDS(count, lastOther, destroyTriggerOnEnter)
};

TEST_F(PhysicsTest, TriggerEnterFiresOncePerEntryOnBothSides) {
    BoxCollider* piece = Box("piece", {10, 0, 0});
    auto* pieceProbe = piece->gameObject().AddComponent<TriggerProbe>();
    BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    auto* zoneProbe = zone->gameObject().AddComponent<TriggerProbe>();

    engine.Step(1.0f / 60);
    EXPECT_EQ(zoneProbe->count, 0);

    piece->transform().SetPosition({0.5f, 0, 0});  // snapped straight inside
    engine.Step(1.0f / 60);
    EXPECT_EQ(zoneProbe->count, 1);
    EXPECT_EQ(zoneProbe->lastOther, "piece");
    EXPECT_EQ(pieceProbe->count, 1);
    EXPECT_EQ(pieceProbe->lastOther, "zone");

    engine.Step(1.0f / 60);  // staying inside is not a new entry
    piece->transform().SetPosition({0.6f, 0, 0});
    engine.Step(1.0f / 60);
    EXPECT_EQ(zoneProbe->count, 1);

    piece->transform().SetPosition({5, 0, 0});
    engine.Step(1.0f / 60);
    piece->transform().SetPosition({0, 0, 0});
    engine.Step(1.0f / 60);
    EXPECT_EQ(zoneProbe->count, 2);
    EXPECT_EQ(pieceProbe->count, 2);

    // Disabled or inactive, the pair stops existing; coming back is a new entry.
    zone->SetEnabled(false);
    engine.Step(1.0f / 60);
    zone->SetEnabled(true);
    engine.Step(1.0f / 60);
    EXPECT_EQ(zoneProbe->count, 3);
    piece->gameObject().SetActive(false);
    engine.Step(1.0f / 60);
    EXPECT_EQ(zoneProbe->count, 3);
}

TEST_F(PhysicsTest, TriggerCreatedAtRunTimeAroundASnappedPiece) {
    BoxCollider* piece = Box("piece", {3, 0, 3});
    auto* pieceProbe = piece->gameObject().AddComponent<TriggerProbe>();
    engine.Step(1.0f / 60);

    // Same frame: a marker appears at the target and the piece lands exactly on it.
    GameObject* marker = engine.CreateGameObject("marker");
    marker->transform().SetPosition({8, 1, 8});
    auto* markerCollider = marker->AddComponent<SphereCollider>();
    markerCollider->radius = 0.25f;
    markerCollider->isTrigger = true;
    auto* markerProbe = marker->AddComponent<TriggerProbe>();
    markerProbe->destroyTriggerOnEnter = true;  // the marker removes itself when reached
    piece->transform().SetPosition({8, 1, 8});

    engine.Step(1.0f / 60);
    EXPECT_EQ(pieceProbe->count, 1);
    EXPECT_EQ(pieceProbe->lastOther, "marker");
    engine.Step(1.0f / 60);  // the marker is gone; nothing more arrives
    EXPECT_EQ(pieceProbe->count, 1);

    // Two plain colliders overlapping never report trigger entries.
    Box("solidA", {20, 0, 0})->gameObject().AddComponent<TriggerProbe>();
    auto* solidProbe = Box("solidB", {20.5f, 0, 0})->gameObject().AddComponent<TriggerProbe>();
    engine.Step(1.0f / 60);
    EXPECT_EQ(solidProbe->count, 0);
}

class Destroyer : public ComponentT<Destroyer> {
  public:
    void OnTriggerEnter(Collider* other) override {
        Engine::Current().DestroyImmediate(&other->gameObject());
    }

    ENGINE_FIELDS()
};

TEST_F(PhysicsTest, ImmediateDestroyInsideTriggerCallbackIsSafe) {
    BoxCollider* zone = Box("zone", Vector3::zero, {2, 2, 2});
    zone->isTrigger = true;
    zone->gameObject().AddComponent<Destroyer>();
    auto* a = Box("a", {0.2f, 0, 0})->gameObject().AddComponent<TriggerProbe>();
    (void)a;
    Box("b", {-0.2f, 0, 0})->gameObject().AddComponent<TriggerProbe>();
    engine.Step(1.0f / 60);
    // Both visitors were destroyed by the zone before they could be told; nothing dangles.
    EXPECT_TRUE(Physics::SphereCastAll(Vector3::zero, 0.1f, Vector3::zero, 0.0f).empty());
    engine.Step(1.0f / 60);
}

}  // namespace

TEST(LayerMask, NamesAndMasks) {
    using engine::LayerMask;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(9, "StackProbe"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Bad"));
    EXPECT_EQ(LayerMask::GetMask({"StackProbe", "Ignore Raycast", "Nope"}), (1 << 9) | (1 << 2));
    EXPECT_EQ(LayerMask::LayerToName(9), "StackProbe");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::Of(40), 0);
    EXPECT_EQ(LayerMask::Of(31), static_cast<int>(1u << 31));
    LayerMask::SetLayerName(9, "");
}
