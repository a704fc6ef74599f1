/*
 * Exercises the three ways an object can go away: at the end of a frame with Destroy, at once with
 * DestroyImmediate, and after a stretch of scaled game time with the delayed form. The fixture
 * builds a parent with three probed children, and the probes append their callbacks to the shared
 * list behind Calls(), which the tests compare as text. Ref handles act as witnesses, because they
 * read null once their object is destroyed. Two small components destroy objects from inside their
 * own callbacks.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Probe.h"

namespace engine::test {
namespace {

using Seq = std::vector<std::string>;

class DestroyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Calls().clear();
        parent = e.CreateGameObject("parent");
        for (const char* n : {"c0", "c1", "c2"}) AddProbe(e.CreateGameObject(n, &parent->transform()), n);
        // One step puts Start behind the probes; clearing the log afterwards leaves each test with
        // only the calls it causes itself.
        e.Step(0.016f);
        Calls().clear();
    }
    Engine e;
    GameObject* parent = nullptr;
};

TEST_F(DestroyTest, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame) {
    Transform* c1 = parent->transform().GetChild(1);
    Ref<GameObject> ref = &c1->gameObject();
    Destroy(c1->gameObject());
    Destroy(c1->gameObject());  // idempotent
    EXPECT_EQ(parent->transform().childCount(), 3);
    EXPECT_TRUE(ref);
    e.Step(0.016f);
    // It still updated in this frame, then went at step 11.
    EXPECT_EQ(Filtered({"Update", "OnDisable", "OnDestroy"}),
              (Seq{"c0:Update", "c1:Update", "c2:Update", "c1:OnDisable", "c1:OnDestroy"}));
    EXPECT_EQ(parent->transform().childCount(), 2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(DestroyTest, DestroyImmediateDetachesAtOnceLastChildFirstLoops) {
    Ref<Transform> first = parent->transform().GetChild(0);
    // Counting down keeps the remaining indices valid while each call removes a child at once:
    // index 2 goes first, then 1, then 0.
    for (int i = parent->transform().childCount() - 1; i >= 0; --i)
        DestroyImmediate(parent->transform().GetChild(i)->gameObject());
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_EQ(Calls(), (Seq{"c2:OnDisable", "c2:OnDestroy", "c1:OnDisable", "c1:OnDestroy", "c0:OnDisable",
                            "c0:OnDestroy"}));
    EXPECT_FALSE(first);  // transforms read null too
    e.Step(0.016f);
    EXPECT_EQ(Filtered({"Update"}), Seq{});
}

TEST_F(DestroyTest, DestroyingAParentTakesTheSubtreeAndHandlesReadNull) {
    Ref<Probe> probe = parent->transform().GetChild(2)->gameObject().GetComponent<Probe>();
    Ref<Component> asBase = probe;
    ASSERT_TRUE(probe);
    const std::size_t before = e.objectCount();
    DestroyImmediate(parent);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(asBase);
    // Four objects go: the parent and its three children.
    EXPECT_EQ(e.objectCount(), before - 4);
    EXPECT_TRUE(e.roots().empty());
}

TEST_F(DestroyTest, DestroyAfterDelayUsesGameTime) {
    GameObject* c0 = &parent->transform().GetChild(0)->gameObject();
    Ref<GameObject> ref = c0;
    Destroy(c0, 0.1f);
    e.clock().SetTimeScale(0.5f);
    for (int i = 0; i < 11; ++i) e.Step(1.0f / 60.0f);  // 0.0917 s of game time
    EXPECT_TRUE(ref);
    // The twelfth step brings game time to 12 * 0.5 / 60 = 0.1 s, which is the requested delay.
    e.Step(1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, ComponentDestroyRemovesOnlyTheComponent) {
    GameObject* c0 = &parent->transform().GetChild(0)->gameObject();
    Probe* p = c0->GetComponent<Probe>();
    Destroy(p);
    EXPECT_EQ(c0->GetComponent<Probe>(), p);  // still there this frame
    e.Step(0.016f);
    EXPECT_EQ(c0->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(parent->transform().childCount(), 3);

    Probe* q = AddProbe(c0, "q");
    DestroyImmediate(q);
    // The transform is not counted as a component, so the object is left with zero.
    EXPECT_EQ(c0->componentCount(), 0u);
}

// OnDestroy that destroys another object and spawns one: both are handled in the same frame.
class Chain : public ComponentT<Chain> {
  public:
    Ref<GameObject> victim;
    void OnDestroy() override {
        // Queues the victim while this object's own destruction is already being carried out, so
        // the engine has to pick up the new entry before that step ends.
        if (victim) Destroy(victim.get());
    }

    ENGINE_FIELDS(victim)
};

TEST_F(DestroyTest, DestroysQueuedDuringDestructionRunInTheSameFrame) {
    GameObject* a = e.CreateGameObject("a");
    GameObject* b = e.CreateGameObject("b");
    a->AddComponent<Chain>()->victim = b;
    Ref<GameObject> rb = b;
    Destroy(a);
    e.Step(0.016f);
    EXPECT_FALSE(rb);
}

// A component that destroys its own object from Update and then keeps using itself must be safe.
class SelfDestruct : public ComponentT<SelfDestruct> {
  public:
    int after = 0;
    void Update() override {
        DestroyImmediate(gameObject());
        after = static_cast<int>(gameObject().name().size());  // memory is still valid this frame
    }

    ENGINE_FIELDS(after)
};

TEST_F(DestroyTest, SelfDestructionInsideAFrameIsMemorySafe) {
    e.CreateGameObject("self")->AddComponent<SelfDestruct>();
    e.Step(0.016f);
    // Runs one more frame, past the one in which the object's memory is kept, to catch a walk that
    // still visits the component.
    e.Step(0.016f);
    EXPECT_EQ(e.roots().size(), 1u);  // only `parent` is left
}

}  // namespace
}  // namespace engine::test
