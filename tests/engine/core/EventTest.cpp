/*
 * Covers the two kinds of event listener: lambdas added in code, and persistent ones that hold a
 * target component and a method name. Target registers its methods under names in its constructor,
 * which lets an event reach them as text. The tests change the list during a call, vary the
 * argument and destroy a target between calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Objects.h"

namespace engine::test {
namespace {

TEST(EventTest, ListenersRunInOrderAndMayChangeTheListDuringInvoke) {
    Event<int> ev;
    std::vector<std::string> seen;
    // Declared ahead of the lambda, which captures it by reference: the id is known only once
    // AddListener has returned.
    Event<int>::ListenerId second = 0;
    ev.AddListener([&](int v) { seen.push_back("a" + std::to_string(v)); });
    second = ev.AddListener([&](int v) {
        seen.push_back("b" + std::to_string(v));
        ev.RemoveListener(second);  // removes itself while running
        ev.AddListener([&](int w) { seen.push_back("late" + std::to_string(w)); });  // next time only
    });
    const auto third = ev.AddListener([&](int v) { seen.push_back("c" + std::to_string(v)); });
    ev.AddListener([&](int) { ev.RemoveListener(third); });  // c already ran this time

    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "c1"}));
    seen.clear();
    ev.Invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "late2"}));
    EXPECT_FALSE(ev.RemoveListener(second));
    // Four listeners were added at first, one joined during the first call and two were removed: 4
    // + 1 - 2 = 3.
    EXPECT_EQ(ev.listenerCount(), 3u);
}

class Target : public ComponentT<Target> {
  public:
    int hits = 0;
    float value = 0.0f;
    Target() {
        RegisterMethod("Hit", [this] { ++hits; });
        RegisterMethodWithArg<float>("Set", [this](float v) { value = v; });
    }

    ENGINE_FIELDS(hits, value)
};

TEST(EventTest, PersistentListenersPassTheEventArgumentOrADesignerValue) {
    Engine e;
    Target* t = e.CreateGameObject("t")->AddComponent<Target>();
    Event<float> slider;
    slider.AddPersistentListener(t, "Set");  // gets the slider's value
    slider.AddPersistentListener(t, "Hit");  // no float overload: called without it
    Event<> button;
    button.AddPersistentListener(t, "Set", 0.25f);  // fixed argument
    slider.Invoke(0.75f);
    EXPECT_FLOAT_EQ(t->value, 0.75f);
    EXPECT_EQ(t->hits, 1);
    button.Invoke();
    EXPECT_FLOAT_EQ(t->value, 0.25f);
    Event<> copy = button;  // fixed arguments travel with the copy
    t->value = 0.0f;
    copy.Invoke();
    EXPECT_FLOAT_EQ(t->value, 0.25f);
}

TEST(EventTest, PersistentListenersSkipDestroyedTargets) {
    Engine e;
    Target* t = e.CreateGameObject("t")->AddComponent<Target>();
    Event<> ev;
    ev.AddPersistentListener(t, "Hit");
    ev.AddPersistentListener(t, "Missing");  // a warning, no crash
    ev.Invoke();
    EXPECT_EQ(t->hits, 1);
    DestroyImmediate(t->gameObject());
    ev.Invoke();  // target gone: nothing happens
    Event<> copy = ev;
    // Both entries are still counted, although their target is gone and one of them names no
    // registered method.
    EXPECT_EQ(copy.listenerCount(), 2u);
}

}  // namespace
}  // namespace engine::test
