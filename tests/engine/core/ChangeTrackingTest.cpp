// Component lookups by type tag, and the change counters that per-frame caches key on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/sim/StateReporter.h"

namespace engine::test {
namespace {

// A plain base with its own tag, one without, a ComponentT leaf under each, a class deriving a
// leaf without ComponentT, and a leaf with a non-component mixin.
class TaggedBase : public Component {
    ENGINE_COMPONENT_BASE(TaggedBase, Component)
};
// Has no tag of its own, so a lookup for this type must still find UnderUntagged and nothing else.
class UntaggedBase : public Component {};
class UnderTagged : public ComponentT<UnderTagged, TaggedBase> {
  public:
    ENGINE_FIELDS()
};
class UnderUntagged : public ComponentT<UnderUntagged, UntaggedBase> {
  public:
    ENGINE_FIELDS()
};
class Leaf : public ComponentT<Leaf> {
  public:
    ENGINE_FIELDS()
};
// Shares whatever type identity Leaf gets from ComponentT. A lookup for BelowLeaf must therefore
// tell it from a plain Leaf, while a lookup for Leaf must return both.
class BelowLeaf : public Leaf {};
// StateReporter is not a component, so finding this class through it has to work from the object's
// real type rather than from a chain of component bases.
class Reporting : public ComponentT<Reporting>, public StateReporter {
  public:
    void ReportState(ReportedState&) const override {}
    ENGINE_FIELDS()
};

// Puts one component of each shape on a single object and asks for them by their own type, by base
// and by mixin. A second object holding just a Leaf then checks that near relatives are not
// returned by mistake.
TEST(TypeLookup, FindsExactlyTheComponentsThatAreOfTheType) {
    Engine e;
    GameObject* g = e.CreateGameObject("g");
    auto* underTagged = g->AddComponent<UnderTagged>();
    auto* underUntagged = g->AddComponent<UnderUntagged>();
    auto* leaf = g->AddComponent<Leaf>();
    auto* below = g->AddComponent<BelowLeaf>();
    auto* reporting = g->AddComponent<Reporting>();

    EXPECT_EQ(g->GetComponent<TaggedBase>(), underTagged);
    EXPECT_EQ(g->GetComponent<UntaggedBase>(), underUntagged);
    EXPECT_EQ(g->GetComponent<UnderTagged>(), underTagged);
    EXPECT_EQ(g->GetComponent<UnderUntagged>(), underUntagged);
    // A lookup by base type includes derived components, and the list keeps the order in which
    // they were added.
    EXPECT_EQ(g->GetComponents<Leaf>(), (std::vector<Leaf*>{leaf, below}));
    EXPECT_EQ(g->GetComponent<BelowLeaf>(), below);
    EXPECT_EQ(g->GetComponent<Reporting>(), reporting);
    // The mixin is the second base, so its address can differ from that of the component; the cast
    // gives the adjusted pointer that the lookup must return.
    EXPECT_EQ(g->GetComponent<StateReporter>(), static_cast<StateReporter*>(reporting));
    // Exactly the five components added above.
    EXPECT_EQ(g->GetComponents<Component>().size(), 5u);

    GameObject* other = e.CreateGameObject("other");
    other->AddComponent<Leaf>();
    EXPECT_EQ(other->GetComponent<TaggedBase>(), nullptr);
    // The plain Leaf here is the base of BelowLeaf, not an instance of it, so it must not match.
    EXPECT_EQ(other->GetComponent<BelowLeaf>(), nullptr);
    EXPECT_EQ(other->GetComponent<Reporting>(), nullptr);
    EXPECT_EQ(other->GetComponent<StateReporter>(), nullptr);

    // A destroyed component is no longer found.
    e.DestroyImmediate(underTagged);
    EXPECT_EQ(g->GetComponent<TaggedBase>(), nullptr);
}

// A snapshot of three counters: the first two belong to one transform and cover what lies below
// it, the third covers the whole engine. Only whether a counter differs between two snapshots
// matters, not by how much.
struct Counts {
    std::uint64_t changes, structure, engine;
};
Counts Read(const Engine& e, const Transform& t) {
    return {t.changes(), t.structureChanges(), e.structureChanges()};
}

// Each change, done to a fresh board (root > mid > leaf, plus a sibling root): which counters of
// root it moves. A change at `leaf` must reach root; a change elsewhere must not.
TEST(ChangeCounters, EveryKindOfChangeReachesTheAncestorsAndOnlyThem) {
    struct Case {
        const char* what;
        // Root is not handed to the change, because it is the object being measured; the change
        // acts on something below it or on the unrelated root.
        std::function<void(Engine&, GameObject& mid, GameObject& leaf, GameObject& other)> change;
        bool pose, structure;  // expected at root (structure also counts as a change)
        bool engineWide;       // the engine's structure count
    };
    // Pose changes move only the change counter, while changes to the tree, to active state or to
    // components move all three. The last two rows are the counterexamples that must leave root's
    // own counters alone.
    const std::vector<Case> cases = {
        {"local position",
         [](Engine&, GameObject&, GameObject& l, GameObject&) {
             l.transform().SetLocalPosition({1, 0, 0});
         },
         true, false, false},
        {"world rotation",
         [](Engine&, GameObject&, GameObject& l, GameObject&) {
             l.transform().SetRotation(Quaternion::Euler(0, 30, 0));
         },
         true, false, false},
        {"scale",
         [](Engine&, GameObject& m, GameObject&, GameObject&) {
             m.transform().SetLocalScale({2, 2, 2});
         },
         true, false, false},
        {"new child",
         [](Engine& e, GameObject&, GameObject& l, GameObject&) {
             // The new object lands three levels below root, so the count has to climb through
             // leaf and mid.
             e.CreateGameObject("new", &l.transform());
         },
         true, true, true},
        {"child leaves",
         [](Engine&, GameObject&, GameObject& l, GameObject& o) { l.transform().SetParent(&o.transform()); },
         true, true, true},
        {"destroyed now", [](Engine& e, GameObject&, GameObject& l, GameObject&) { e.DestroyImmediate(&l); },
         true, true, true},
        {"reordered",
         [](Engine& e, GameObject& m, GameObject&, GameObject&) {
             e.CreateGameObject("second", &m.transform())->transform().SetAsFirstSibling();
         },
         true, true, true},
        {"deactivated", [](Engine&, GameObject& m, GameObject&, GameObject&) { m.SetActive(false); }, true,
         true, true},
        {"component added", [](Engine&, GameObject&, GameObject& l, GameObject&) { l.AddComponent<Leaf>(); },
         true, true, true},
        {"component disabled",
         [](Engine&, GameObject&, GameObject& l, GameObject&) { l.GetComponent<Leaf>()->SetEnabled(false); },
         true, true, true},
        {"component destroyed",
         [](Engine& e, GameObject&, GameObject& l, GameObject&) {
             // Relies on the Leaf that the loop below adds to the leaf object before the first
             // reading.
             e.DestroyImmediate(l.GetComponent<Leaf>());
         },
         true, true, true},
        {"noted content",
         [](Engine&, GameObject&, GameObject& l, GameObject&) { l.transform().NoteChanged(); }, true, false,
         false},
        {"other root moves",
         [](Engine&, GameObject&, GameObject&, GameObject& o) {
             o.transform().SetLocalPosition({0, 1, 0});
         },
         false, false, false},
        {"other root gets a child",
         [](Engine& e, GameObject&, GameObject&, GameObject& o) { e.CreateGameObject("x", &o.transform()); },
         false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own engine and tree, so a destroyed or moved object cannot affect the
        // next case.
        Engine e;
        GameObject* root = e.CreateGameObject("root");
        GameObject* mid = e.CreateGameObject("mid", &root->transform());
        GameObject* leaf = e.CreateGameObject("leaf", &mid->transform());
        leaf->AddComponent<Leaf>();
        GameObject* other = e.CreateGameObject("other");
        // One frame runs before the first reading, so changes made by setting up the tree or by
        // its first frame are not taken for the effect of the case.
        e.Step(0.016f);
        const Counts before = Read(e, root->transform());
        c.change(e, *mid, *leaf, *other);
        const Counts after = Read(e, root->transform());
        // Comparing two booleans catches both errors: a counter that failed to move and one that
        // moved without cause. A structure change must show in the change counter too, so a cache
        // that watches only changes() still notices it.
        EXPECT_EQ(after.changes != before.changes, c.pose || c.structure);
        EXPECT_EQ(after.structure != before.structure, c.structure);
        EXPECT_EQ(after.engine != before.engine, c.engineWide);
    }
}

// Caches keyed on these counters save work only if a frame in which nothing happens leaves them
// alone; a step that bumped them would force a rebuild every frame.
TEST(ChangeCounters, AStillFrameCountsNothing) {
    Engine e;
    GameObject* root = e.CreateGameObject("root");
    e.CreateGameObject("child", &root->transform())->AddComponent<Leaf>();
    // The first frame is left out of the comparison, since new objects may still cause changes in
    // it.
    e.Step(0.016f);
    const Counts before = Read(e, root->transform());
    for (int i = 0; i < 3; ++i) e.Step(0.016f);
    const Counts after = Read(e, root->transform());
    EXPECT_EQ(after.changes, before.changes);
    EXPECT_EQ(after.structure, before.structure);
    EXPECT_EQ(after.engine, before.engine);
}

// An ordinary struct, not a component. Its default of 0 lets the test tell a newly made instance
// from one already written to.
struct Tally {
    int value = 0;
};

TEST(EngineLocal, OnePerEngineMadeOnFirstUse) {
    Engine a;
    // Local hands back a reference to the stored object, so the 3 written here is what the next
    // call reads.
    a.Local<Tally>().value = 3;
    EXPECT_EQ(a.Local<Tally>().value, 3);
    Engine b;
    EXPECT_EQ(b.Local<Tally>().value, 0);
    // Making the second engine's instance must not replace or reset the first one's, which a
    // single object shared by all engines would fail.
    EXPECT_EQ(a.Local<Tally>().value, 3);
}

}  // namespace
}  // namespace engine::test
