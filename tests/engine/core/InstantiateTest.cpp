/*
 * Tests what Instantiate makes of a template or of an object in the scene: a deep copy whose
 * placement depends on the arguments given. The fixture registers a "Stack" template with a Linker
 * on its root and a Probe on a child; the Linker refers to that child and to an object in the
 * scene. The Probe logs its callbacks to the shared Calls() list, and the Linker notes what it
 * sees in Awake. Together they show the order: fields are copied, Awake and OnEnable run inside
 * the call, and Start waits for a step.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Objects.h"
#include "engine/core/Probe.h"
#include "engine/core/Resources.h"

namespace engine::test {
namespace {

using Seq = std::vector<std::string>;

// Holds references into its own subtree and out of it, plus a designer-wired event.
class Linker : public ComponentT<Linker> {
  public:
    Ref<GameObject> inside;
    Ref<Probe> insideProbe;
    Ref<GameObject> outside;
    std::vector<Ref<Transform>> list;
    Event<> onPoke;
    int count = 3;
    int pokes = 0;
    // Begins at -1, a value that count does not take here, so a 9 in the copy shows that Awake ran
    // and that count had been copied by then.
    int countInAwake = -1;

    Linker() {
        RegisterMethod("Poke", [this] { ++pokes; });
    }
    void Awake() override { countInAwake = count; }

    ENGINE_FIELDS(inside, insideProbe, outside, list, onPoke, count, pokes, countInAwake)
};

class InstantiateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Calls().clear();
        scene = e.CreateGameObject("sceneThing");
        e.templates().Add("Stack", [this](GameObject& root) {
            GameObject* piece = e.CreateGameObject("Piece", &root.transform());
            piece->transform().SetLocalPosition({0, 1, 0});
            AddProbe(piece, "piece");
            Linker* l = root.AddComponent<Linker>();
            l->inside = piece;
            l->insideProbe = piece->GetComponent<Probe>();
            l->outside = scene;
            l->list = {&piece->transform(), &scene->transform()};
            l->count = 9;
            l->onPoke.AddPersistentListener(l, "Poke");
            l->onPoke.AddListener([] { Calls().push_back("code-listener"); });
            root.transform().SetLocalScale({2, 2, 2});
        });
    }
    Engine e;
    GameObject* scene = nullptr;
};

TEST_F(InstantiateTest, TemplatesAreInertAndNeverUpdated) {
    const GameObject* t = Resources::Load("Stack");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isTemplate());
    e.Step(0.016f);
    EXPECT_EQ(Calls(), Seq{});
    // Passing true asks for inactive objects as well, and even then the search leaves out those
    // that belong to a template.
    EXPECT_TRUE(e.FindObjectsOfType<Probe>(true).empty());
    EXPECT_EQ(Resources::Load("Nope"), nullptr);
}

TEST_F(InstantiateTest, CopyIsDeepRemappedAndNamed) {
    const GameObject& t = *Resources::Load("Stack");
    GameObject* copy = Instantiate(t);
    EXPECT_EQ(copy->name(), "Stack(Clone)");
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject* piece = &copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(piece->name(), "Piece");
    EXPECT_NE(copy->id(), t.id());

    Linker* l = copy->GetComponent<Linker>();
    EXPECT_EQ(l->inside.get(), piece);
    EXPECT_EQ(l->insideProbe.get(), piece->GetComponent<Probe>());
    EXPECT_EQ(l->outside.get(), scene);  // outside the subtree: unchanged
    EXPECT_EQ(l->list[0].get(), &piece->transform());
    EXPECT_EQ(l->list[1].get(), &scene->transform());
    EXPECT_EQ(l->count, 9);
    EXPECT_EQ(l->countInAwake, 9);  // fields are copied before Awake

    // Persistent listeners follow the copy; code listeners stay with the original.
    l->onPoke.Invoke();
    EXPECT_EQ(l->pokes, 1);
    EXPECT_EQ(t.GetComponent<Linker>()->pokes, 0);
    EXPECT_EQ(l->onPoke.listenerCount(), 1u);

    // The template itself is untouched.
    EXPECT_EQ(t.GetComponent<Linker>()->inside.get(), &t.transform().GetChild(0)->gameObject());
}

TEST_F(InstantiateTest, AwakeAndEnableRunInsideTheCallStartIsDeferred) {
    GameObject* copy = Instantiate(*Resources::Load("Stack"));
    EXPECT_EQ(Calls(), (Seq{"piece:Awake", "piece:OnEnable"}));
    Probe* p = copy->GetComponentInChildren<Probe>();
    EXPECT_EQ(p->updates, 0);
    e.Step(0.016f);
    EXPECT_EQ(Filtered({"Start"}), (Seq{"piece:Start"}));

    // An inactive template child stays asleep in the copy.
    Calls().clear();
    // Changes the template itself, to which Load gives only const access, so the next copy is made
    // with its child switched off.
    e.templates().GetMutable("Stack")->transform().GetChild(0)->gameObject().SetActive(false);
    GameObject* sleepy = Instantiate(*Resources::Load("Stack"));
    EXPECT_EQ(Calls(), Seq{});
    sleepy->transform().GetChild(0)->gameObject().SetActive(true);
    EXPECT_EQ(Calls(), (Seq{"piece:Awake", "piece:OnEnable"}));
}

TEST_F(InstantiateTest, PlacementUnderAParent) {
    GameObject* holder = e.CreateGameObject("holder");
    holder->transform().SetLocalPosition({10, 0, 0});
    holder->transform().SetLocalScale({4, 4, 4});
    const GameObject& t = *Resources::Load("Stack");

    GameObject* local = Instantiate(t, &holder->transform());  // template values become local ones
    EXPECT_EQ(local->transform().localScale(), Vector3(2, 2, 2));
    // The template root sits at (0, 0, 0), so as a local position it lands on the holder at (10,
    // 0, 0).
    EXPECT_EQ(local->transform().position(), Vector3(10, 0, 0));

    // With true, the template's values are kept as world values. To cancel the holder, the local
    // scale has to be 2 / 4 = 0.5 and the local x position -10 / 4 = -2.5.
    GameObject* world = Instantiate(t, &holder->transform(), true);
    EXPECT_EQ(world->transform().lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(world->transform().position(), Vector3(0, 0, 0));

    GameObject* placed = Instantiate(t, Vector3(1, 2, 3), Quaternion::identity);
    EXPECT_EQ(placed->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(placed->transform().parent(), nullptr);
    // A copy without a parent joins the end of the root list, just as copies under the holder join
    // the end of its children: local is child 0 and world is child 1.
    EXPECT_EQ(e.roots().back(), placed);
    EXPECT_EQ(holder->transform().GetChild(1), &world->transform());

    // A scene object copied to the root lands where the original is in the world.
    GameObject* loose = Instantiate(local->transform().GetChild(0)->gameObject());
    EXPECT_EQ(loose->transform().parent(), nullptr);
    EXPECT_EQ(loose->transform().position(), local->transform().GetChild(0)->position());
    EXPECT_EQ(loose->name(), "Piece(Clone)");
}

}  // namespace
}  // namespace engine::test
