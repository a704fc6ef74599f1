#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine::test {
namespace {

TEST(EventTest, ListenersRunInOrderAndMayChangeTheListDuringInvoke) {
    Event<int> ev;
    std::vector<std::string> seen;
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
    EXPECT_EQ(ev.listenerCount(), 3u);
}

class Target : public ComponentT<Target> {
  public:
    int hits = 0;
    Target() {
        RegisterMethod("Hit", [this] { ++hits; });
    }
};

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
    EXPECT_EQ(copy.listenerCount(), 2u);
}

}  // namespace
}  // namespace engine::test
