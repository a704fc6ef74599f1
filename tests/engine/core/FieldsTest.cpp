/*
 * Tests the member lists that components declare with ENGINE_FIELDS, which drive both the copying
 * done by Instantiate and the output of FieldsToJson. The fixture registers a template with many
 * kinds of field, some referring to objects inside the template and some to an object in the
 * scene. A copy must lead the inside references to its own objects and keep the outside ones.
 * Further small classes leave a member out or implement an interface, to show which gaps in a list
 * raise an error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/sim/FieldsJson.h"

namespace engine::test {
namespace {

struct Slot {
    Ref<GameObject> piece;
    int weight = 0;
    ENGINE_FIELDS(piece, weight)
};

// Every kind of field the list walks: values, handles, an event, a list, nested listed structs,
// and runtime state that a copy starts afresh with.
class Wired : public ComponentT<Wired> {
  public:
    int count = 0;
    float speed = 1.5f;
    bool on = true;
    std::string label;
    Vector3 offset;
    Color tint = Color::white;
    Ref<GameObject> target;
    Ref<Wired> peer;
    Event<> onDone;
    std::vector<Slot> slots;
    // A plain pointer can be listed too, and a copy repoints it just as it does a Ref.
    GameObject* raw = nullptr;
    int hits = 0;

    Wired() {
        RegisterMethod("Hit", [this] { ++hits; });
    }

    ENGINE_FIELDS(count, speed, on, label, offset, tint, target, peer, onDone, slots, raw, hits)

  private:
    int cache_ = 0;
    // Accounts for the member without copying or dumping it: the template holds 42, while the copy
    // reads 0.
    ENGINE_RUNTIME(cache_)

  public:
    void SetCache(int v) { cache_ = v; }
    int cache() const { return cache_; }
};

// A subclass lists only its own fields; its base's come first.
class WiredMore : public ComponentT<WiredMore, Wired> {
  public:
    Ref<GameObject> extra;
    // With Wired as the second template argument, copying and dumping this class also walk the
    // fields listed in Wired.
    ENGINE_FIELDS(extra)
};

// Forgets a member: a forgotten Ref would silently keep pointing at the template.
class Forgetful : public ComponentT<Forgetful> {
  public:
    int a = 0;
    Ref<GameObject> forgotten;
    int b = 0;
    // The list jumps from a to b, so the error can place the forgotten handle between these two
    // neighbours.
    ENGINE_FIELDS(a, b)
};

class ForgetsTheLast : public ComponentT<ForgetsTheLast> {
  public:
    int a = 0;
    Ref<GameObject> forgotten;
    // Nothing listed follows the gap here, so the error can only say which field comes before it.
    ENGINE_FIELDS(a)
};

// An interface a component implements beside its component base: the copy answers through it.
class Greeter {
  public:
    virtual ~Greeter() = default;
    virtual int Greet() const = 0;
};

class Implementer : public ComponentT<Implementer>, public Greeter {
  public:
    // Naming the interface accounts for the space it takes in the object, which would otherwise
    // look like a forgotten member.
    ENGINE_IMPLEMENTS(Greeter)
    int a = 0;
    int Greet() const override { return a; }
    ENGINE_FIELDS(a)
};

// Implements an interface without naming it: its place in the object looks like a missing member.
class UnnamedInterface : public ComponentT<UnnamedInterface>, public Greeter {
  public:
    int a = 0;
    int Greet() const override { return a; }
    ENGINE_FIELDS(a)
};

class FieldsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        outside = e.CreateGameObject("outside");
        e.templates().Add("Wired", [this](GameObject& root) {
            GameObject* piece = e.CreateGameObject("Piece", &root.transform());
            auto* w = root.AddComponent<WiredMore>();
            auto* inner = piece->AddComponent<Wired>();
            w->count = 4;
            w->speed = 2.5f;
            w->on = false;
            w->label = "cell";
            w->offset = {1, 2, 3};
            w->tint = Color(0.5f, 0.25f, 1, 1);
            w->target = piece;
            w->peer = inner;
            w->onDone.AddPersistentListener(inner, "Hit");
            // One slot points inside the template and the other outside it, so a copy must change
            // the first handle and keep the second, even within structs held in a list.
            w->slots = {{piece, 2}, {outside, 3}};
            w->raw = piece;
            w->extra = outside;
            w->SetCache(42);
        });
    }
    Engine e;
    GameObject* outside = nullptr;
};

TEST_F(FieldsTest, CopyTakesEveryListedFieldAndRepointsItsReferences) {
    const GameObject& t = *Resources::Load("Wired");
    GameObject* copy = Instantiate(t);
    GameObject* piece = &copy->transform().GetChild(0)->gameObject();
    auto* w = copy->GetComponent<WiredMore>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, 4);
    EXPECT_EQ(w->speed, 2.5f);
    EXPECT_FALSE(w->on);
    EXPECT_EQ(w->label, "cell");
    EXPECT_EQ(w->offset, Vector3(1, 2, 3));
    EXPECT_EQ(w->tint, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(w->target.get(), piece);
    EXPECT_EQ(w->peer.get(), piece->GetComponent<Wired>());
    EXPECT_EQ(w->raw, piece);
    ASSERT_EQ(w->slots.size(), 2u);
    EXPECT_EQ(w->slots[0].piece.get(), piece);
    EXPECT_EQ(w->slots[0].weight, 2);
    EXPECT_EQ(w->slots[1].piece.get(), outside);  // outside the copy: unchanged
    EXPECT_EQ(w->extra.get(), outside);
    EXPECT_EQ(w->cache(), 0);  // runtime state starts afresh

    // The wired event calls the copy's piece, not the template's.
    w->onDone.Invoke();
    EXPECT_EQ(piece->GetComponent<Wired>()->hits, 1);
    EXPECT_EQ(t.transform().GetChild(0)->gameObject().GetComponent<Wired>()->hits, 0);
}

TEST_F(FieldsTest, DumpWritesTheListedFields) {
    GameObject* copy = Instantiate(*Resources::Load("Wired"));
    GameObject* piece = &copy->transform().GetChild(0)->gameObject();
    const nlohmann::json j = FieldsToJson(*copy->GetComponent<WiredMore>());
    EXPECT_EQ(j["count"], 4);
    EXPECT_EQ(j["on"], false);
    EXPECT_EQ(j["label"], "cell");
    EXPECT_EQ(j["offset"], nlohmann::json::parse("[1.0, 2.0, 3.0]"));
    EXPECT_EQ(j["tint"], nlohmann::json::parse("[0.5, 0.25, 1.0, 1.0]"));
    EXPECT_EQ(j["target"], (nlohmann::json{{"id", piece->id()}}));
    // A component is written as its object's id together with its type name, whereas a game object
    // is written as the id alone.
    EXPECT_EQ(j["peer"], (nlohmann::json{{"id", piece->id()}, {"component", "Wired"}}));
    EXPECT_EQ(j["onDone"][0]["target"], (nlohmann::json{{"id", piece->id()}, {"component", "Wired"}}));
    EXPECT_EQ(j["onDone"][0]["method"], "Hit");
    EXPECT_EQ(j["slots"][1], (nlohmann::json{{"piece", {{"id", outside->id()}}}, {"weight", 3}}));
    EXPECT_EQ(j["extra"], (nlohmann::json{{"id", outside->id()}}));
    EXPECT_FALSE(j.contains("cache_"));

    Engine::Current().DestroyImmediate(outside);
    // Once its object is destroyed, the handle is dumped as null and no longer as an id.
    EXPECT_TRUE(FieldsToJson(*copy->GetComponent<WiredMore>())["extra"].is_null());
}

TEST_F(FieldsTest, AMemberMissingFromTheListIsReportedByName) {
    struct Case {
        const char* name;
        const char* expected;
        std::function<void(GameObject&)> add;
    };
    // Each case pairs a builder with the part of the message that places the gap. In the last one
    // the gap lies before the first field, so '(Component)' stands as its left neighbour.
    const std::vector<Case> cases = {
        {"Middle", "after 'a', before 'b'", [](GameObject& g) { g.AddComponent<Forgetful>(); }},
        {"Last", "after 'a'", [](GameObject& g) { g.AddComponent<ForgetsTheLast>(); }},
        {"Interface", "after '(Component)', before 'a'",
         [](GameObject& g) { g.AddComponent<UnnamedInterface>(); }},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure reported inside the loop, since all cases share the same
        // checks.
        SCOPED_TRACE(c.name);
        e.templates().Add(c.name, c.add);
        try {
            // Loading and copying both stand inside the try block, so the error counts whichever
            // of the two raises it.
            Instantiate(*Resources::Load(c.name));
            // Reached only when nothing was thrown. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error for a member missing from the list";
        } catch (const std::logic_error& err) {
            EXPECT_NE(std::string(err.what()).find(c.expected), std::string::npos) << err.what();
        }
    }
}

TEST_F(FieldsTest, AComponentImplementingAnInterfaceIsCopiedAndDumpedThroughItsList) {
    e.templates().Add("Greeter", [](GameObject& g) { g.AddComponent<Implementer>()->a = 7; });
    GameObject* copy = Instantiate(*Resources::Load("Greeter"));
    // Calling through the interface pointer checks that part of the copy as well: Greet() returns
    // a, which the template set to 7.
    const Greeter* greeter = copy->GetComponent<Implementer>();
    ASSERT_NE(greeter, nullptr);
    EXPECT_EQ(greeter->Greet(), 7);
    EXPECT_EQ(FieldsToJson(*copy->GetComponent<Implementer>())["a"], 7);
}

}  // namespace
}  // namespace engine::test
