/*
 * Pins down when and in what order the engine calls components back. Awake and OnEnable run as
 * soon as a component lands on an active object, while Start, Update and LateUpdate come from
 * Engine::Step, which visits objects in hierarchy order. Probes write their callbacks to the
 * shared Calls() list, which the fixture clears, and the components defined here create, switch
 * off or destroy others in the middle of a frame. Further tests cover activation, reparenting,
 * build scopes, queries by type, application messages and the switches that take a component out
 * of the per-frame walks.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Probe.h"
#include "engine/core/Resources.h"

namespace engine::test {
namespace {

using Seq = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { Calls().clear(); }
    Engine e;
};

TEST_F(LifecycleTest, AwakeAndEnableRunAtOnceStartWaitsForTheNextStartPhase) {
    GameObject* g = e.CreateGameObject("a");
    AddProbe(g, "a");
    EXPECT_EQ(Calls(), (Seq{"a:Awake", "a:OnEnable"}));
    e.Step(0.016f);
    EXPECT_EQ(Calls(), (Seq{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

// A component created during Update (step 5) must not start or update in that frame, but a component
// created inside Start is started in the same Start phase.
class Spawner : public ComponentT<Spawner> {
  public:
    bool inStart = false;
    // Limits Update to a single spawn. Without it the first spawner would add another probe in the
    // second step, whose Start in the third step would join a list that expects only
    // "fromStart:Start".
    bool done = false;
    void Start() override {
        if (inStart) AddProbe(&gameObject(), "fromStart");
    }
    void Update() override {
        if (!inStart && !done) {
            done = true;
            AddProbe(engine::CreateGameObject("late"), "fromUpdate");
        }
    }

    ENGINE_FIELDS(inStart, done)
};

TEST_F(LifecycleTest, StartNeverRunsInThePhaseThatCreatedTheComponent) {
    e.CreateGameObject("s")->AddComponent<Spawner>();
    e.Step(0.016f);
    EXPECT_EQ(Filtered({"Start", "Update"}), Seq{});
    e.Step(0.016f);
    EXPECT_EQ(Filtered({"Start", "Update"}), (Seq{"fromUpdate:Start", "fromUpdate:Update"}));

    Calls().clear();
    // Setting inStart after AddComponent is early enough, because Start waits for the next step.
    e.CreateGameObject("t")->AddComponent<Spawner>()->inStart = true;
    e.Step(0.016f);
    EXPECT_EQ(Filtered({"Start"}), (Seq{"fromStart:Start"}));
}

TEST_F(LifecycleTest, UpdateRunsInHierarchyOrder) {
    GameObject* r1 = e.CreateGameObject("r1");
    GameObject* r2 = e.CreateGameObject("r2");
    GameObject* c1 = e.CreateGameObject("c1", &r1->transform());
    GameObject* c2 = e.CreateGameObject("c2", &r1->transform());
    GameObject* g1 = e.CreateGameObject("g1", &c1->transform());
    // The probes are added in an order unlike the hierarchy, so the expected result cannot come
    // from the order of creation. The first element is spelled out as std::pair because the bare
    // inner braces give the compiler no type to deduce.
    for (auto [g, t] : {std::pair{r2, "r2"}, {g1, "g1"}, {c2, "c2"}, {r1, "r1"}, {c1, "c1"}}) AddProbe(g, t);
    c2->transform().SetSiblingIndex(0);  // c2 now before c1
    e.Step(0.016f);
    // The walk goes depth first with parents ahead of their children: g1 follows its parent c1 and
    // still comes before the second root, r2.
    EXPECT_EQ(Filtered({"Update"}), (Seq{"r1:Update", "c2:Update", "c1:Update", "g1:Update", "r2:Update"}));
}

TEST_F(LifecycleTest, ActivationChangesInHierarchyDriveEnableAndDisable) {
    GameObject* parent = e.CreateGameObject("parent");
    GameObject* child = e.CreateGameObject("child", &parent->transform());
    AddProbe(parent, "P");
    AddProbe(child, "C");
    e.Step(0.016f);

    Calls().clear();
    child->SetActive(false);
    parent->SetActive(false);  // child already inactive: no second OnDisable
    EXPECT_EQ(Calls(), (Seq{"C:OnDisable", "P:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());

    Calls().clear();
    parent->SetActive(true);  // child stays inactive by its own flag
    EXPECT_EQ(Calls(), (Seq{"P:OnEnable"}));
    child->SetActive(true);
    EXPECT_EQ(Calls(), (Seq{"P:OnEnable", "C:OnEnable"}));

    Calls().clear();
    e.Step(0.016f);
    EXPECT_EQ(Filtered({"Start"}), Seq{});  // Start runs once only
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnFirstActivationAndDisabledComponentsOnlyAwake) {
    GameObject* g = e.CreateGameObject("g");
    g->SetActive(false);
    AddProbe(g, "a");
    EXPECT_EQ(Calls(), Seq{});
    g->SetActive(true);
    EXPECT_EQ(Calls(), (Seq{"a:Awake", "a:OnEnable"}));

    Calls().clear();
    Probe* b = AddProbe(e.CreateGameObject("h"), "b");
    // The probe is already awake and enabled at this point, so switching it off adds OnDisable and
    // holds its Start back until it is enabled again. The step that follows is also the first one
    // for a, whose Start and updates therefore appear in the same list.
    b->SetEnabled(false);
    e.Step(0.016f);
    EXPECT_EQ(Calls(), (Seq{"b:Awake", "b:OnEnable", "b:OnDisable", "a:Start", "a:Update", "a:LateUpdate"}));
    Calls().clear();
    b->SetEnabled(true);
    e.Step(0.016f);
    EXPECT_EQ(Filtered({"OnEnable", "Start"}), (Seq{"b:OnEnable", "b:Start"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    GameObject* off = e.CreateGameObject("off");
    off->SetActive(false);
    GameObject* g = e.CreateGameObject("g");
    AddProbe(g, "g");
    Calls().clear();
    // The object's own active flag stays on; only its new parent makes it inactive. That is why
    // moving it back to the root is enough to enable it again.
    g->transform().SetParent(&off->transform());
    EXPECT_EQ(Calls(), (Seq{"g:OnDisable"}));
    g->transform().SetParent(nullptr);
    EXPECT_EQ(Calls(), (Seq{"g:OnDisable", "g:OnEnable"}));
}

class Reader : public ComponentT<Reader> {
  public:
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }

    ENGINE_FIELDS(value, seenInAwake)
};

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
    // Outside such a scope, AddComponent would run Awake at once and seenInAwake would become 0,
    // the default of value. Inside it the field keeps its -1 until EndBuild.
    e.BeginBuild();
    auto* r = e.CreateGameObject("r")->AddComponent<Reader>();
    r->value = 7;
    EXPECT_EQ(r->seenInAwake, -1);
    e.EndBuild();
    EXPECT_EQ(r->seenInAwake, 7);
}

struct Marker : ComponentT<Marker> {
    ENGINE_FIELDS()
};
struct Other : ComponentT<Other> {
    ENGINE_FIELDS()
};

TEST_F(LifecycleTest, QueriesFollowSelfAncestorsAndPreOrderWithInactiveFlags) {
    GameObject* root = e.CreateGameObject("root");
    GameObject* a = e.CreateGameObject("a", &root->transform());
    GameObject* a1 = e.CreateGameObject("a1", &a->transform());
    GameObject* b = e.CreateGameObject("b", &root->transform());
    // Markers are added to a1, b and then the root, so a result that begins with the root's marker
    // must follow the hierarchy and not the order of creation.
    Marker* ma1 = a1->AddComponent<Marker>();
    Marker* mb = b->AddComponent<Marker>();
    Marker* mroot = root->AddComponent<Marker>();
    root->AddComponent<Other>();

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), mroot);  // self first
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{mroot, ma1, mb}));
    // Only the root has this component, so the search has to climb two levels, from a1 past a.
    EXPECT_EQ(a1->GetComponentInParent<Other>(), root->GetComponent<Other>());
    EXPECT_EQ(a1->GetComponentInParent<Marker>(), ma1);

    a->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{mroot, mb}));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{mroot, ma1, mb}));
    // a1 and a are inactive and skipped; the active root still counts.
    EXPECT_EQ(a1->GetComponentInParent<Marker>(), mroot);
    EXPECT_EQ(a1->GetComponentInParent<Marker>(true), ma1);
    EXPECT_EQ(e.FindObjectsOfType<Marker>(), (std::vector<Marker*>{mroot, mb}));
    EXPECT_EQ(e.FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_STREQ(ma1->TypeName(), "Marker");
    EXPECT_EQ(root->transform().Find("b"), &b->transform());
    EXPECT_EQ(root->transform().Find("a1"), nullptr);  // direct children only
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

class AppProbe : public ComponentT<AppProbe> {
  public:
    // Has to be set before a message is sent, since both callbacks write through it without a
    // check.
    std::vector<std::string>* log = nullptr;
    Ref<GameObject> victim;  // destroyed at once when the quit message arrives
    void OnApplicationQuit() override {
        log->push_back(gameObject().name() + ":quit");
        // Destroys the victim while the broadcast is still under way, so the broadcast must cope
        // with objects that vanish before their turn. A victim that is already gone reads null and
        // is passed over.
        if (GameObject* v = victim.get()) v->engine().DestroyImmediate(v);
    }
    void OnApplicationFocus(bool f) override {
        log->push_back(gameObject().name() + (f ? ":focus" : ":blur"));
    }

    ENGINE_FIELDS(log, victim)
};

TEST(ApplicationMessages, ReachActiveObjectsInHierarchyOrderAndSurviveDestructionOnTheWay) {
    Engine e;
    std::vector<std::string> log;
    GameObject* keeper = e.CreateGameObject("keeper");
    e.DontDestroyOnLoad(keeper);
    GameObject* a = e.CreateGameObject("a");
    GameObject* b = e.CreateGameObject("b", &a->transform());
    GameObject* hidden = e.CreateGameObject("hidden");
    hidden->SetActive(false);
    for (GameObject* g : {keeper, a, b, hidden}) g->AddComponent<AppProbe>()->log = &log;
    keeper->GetComponent<AppProbe>()->victim = b;  // b goes before its turn
    e.Step(0.016f);
    e.BroadcastApplicationFocus(false);
    e.BroadcastApplicationQuit();
    // The object b hears the focus message but not the quit message, because keeper destroys it on
    // receiving its own. The hidden object is inactive and hears neither, while keeper is reached
    // although it was passed to DontDestroyOnLoad.
    EXPECT_EQ(log, (std::vector<std::string>{"keeper:blur", "a:blur", "b:blur", "keeper:quit", "a:quit"}));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Only LateUpdate: takes part in that walk alone.
class LateOnly : public ComponentT<LateOnly> {
  public:
    int lates = 0;
    void LateUpdate() override { ++lates; }
    ENGINE_FIELDS(lates)
};

// Sleeps from its constructor on, until woken.
class Sleeper : public ComponentT<Sleeper> {
  public:
    int updates = 0;
    // Switching off in the constructor makes sleep part of the class's starting state, so no walk
    // can reach a new component before somebody wakes it.
    Sleeper() { SetProcessUpdate(false); }
    void Update() override { ++updates; }
    ENGINE_FIELDS(updates)
};

// Derives from Component directly: the engine cannot tell what it overrides, so it visits it.
class Plain : public Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(Processing, OnlyComponentsWithPerFrameWorkAreWalkedAndMayLeaveAndReturn) {
    Engine e;
    GameObject* g = e.CreateGameObject("g");
    Probe* p = AddProbe(g, "p");
    auto* late = g->AddComponent<LateOnly>();
    auto* sleeper = g->AddComponent<Sleeper>();
    auto* plain = g->AddComponent<Plain>();
    // This second probe is never switched off. Its log lines show later that both walks still ran
    // while those of p are absent.
    g->AddComponent<Probe>("marker");
    EXPECT_TRUE(p->processUpdate() && p->processLateUpdate());
    // A class built on ComponentT joins only the walks whose callbacks it overrides, and this one
    // has no Update.
    EXPECT_FALSE(late->processUpdate());
    EXPECT_TRUE(late->processLateUpdate());
    EXPECT_FALSE(sleeper->processUpdate());
    // Plain overrides Update alone, yet it counts as taking part in both walks, because it does
    // not go through ComponentT.
    EXPECT_TRUE(plain->processUpdate() && plain->processLateUpdate());

    e.Step(0.016f);
    e.Step(0.016f);
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(late->lates, 2);
    EXPECT_EQ(sleeper->updates, 0);
    EXPECT_EQ(plain->updates, 2);

    // Off: neither walk sees it; on again: both do, from the next frame.
    p->SetProcessUpdate(false);
    p->SetProcessLateUpdate(false);
    // Waking the sleeper before the step is enough for its first update to come in that step,
    // taking its count from 0 to 1.
    sleeper->SetProcessUpdate(true);
    Calls().clear();
    e.Step(0.016f);
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(sleeper->updates, 1);
    EXPECT_EQ(Filtered({"Update", "LateUpdate"}), (Seq{"marker:Update", "marker:LateUpdate"}));
    // The two switches are set one by one, and only the one for Update is turned back on here.
    p->SetProcessUpdate(true);
    e.Step(0.016f);
    EXPECT_EQ(p->updates, 3);

    // A copy starts as its class says, whatever the original had switched.
    e.templates().Add("T",
                      [](GameObject& root) { root.AddComponent<Probe>("copy")->SetProcessUpdate(false); });
    GameObject* copy = Instantiate(*Resources::Load("T"));
    // The template's probe was switched off, but the copy is on: the switch is not carried over as
    // a field would be.
    EXPECT_TRUE(copy->GetComponent<Probe>()->processUpdate());
}

// A component that switches another one off during the walk: that one still runs this frame
// (the walk's list is fixed when it begins) and not the next.
class Switcher : public ComponentT<Switcher> {
  public:
    Ref<Probe> other;
    void Update() override {
        if (Probe* o = other.get()) o->SetProcessUpdate(false);
    }
    ENGINE_FIELDS(other)
};

TEST(Processing, ASwitchDuringTheWalkCountsFromTheNextWalk) {
    Engine e;
    GameObject* g = e.CreateGameObject("g");
    // Added ahead of the probe so that the switch falls before the probe's turn. In the other
    // order, one update in the first step would say nothing about the walk's list being fixed.
    auto* s = g->AddComponent<Switcher>();
    Probe* p = AddProbe(g, "p");
    s->other = p;
    e.Step(0.016f);
    EXPECT_EQ(p->updates, 1);
    e.Step(0.016f);
    // The count stays at 1 because the second walk starts from a new list, which leaves the probe
    // out.
    EXPECT_EQ(p->updates, 1);
}

}  // namespace
}  // namespace engine::test
