#include "engine/physics/PhysicsSystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace engine {

PhysicsSystem& PhysicsSystem::Install(Engine& engine) {
    if (PhysicsSystem* existing = engine.GetSubsystem<PhysicsSystem>()) return *existing;
    return engine.AddSubsystem<PhysicsSystem>(engine);
}

namespace {

// Sends OnTriggerEnter(other) to every component of self's object. Disabled components get it
// too (so a handler can enable itself in response); destroyed ones do not.
void Notify(const Ref<Collider>& self, const Ref<Collider>& other) {
    Collider* s = self.get();
    Collider* o = other.get();
    if (!s || !o || !s->participates() || !o->participates()) return;
    std::vector<Ref<Component>> targets;
    for (Component* c : s->gameObject().components()) targets.emplace_back(c);
    for (const Ref<Component>& t : targets) {
        Component* c = t.get();
        Collider* otherNow = other.get();
        if (!c || c->destroyed() || !otherNow) continue;
        c->OnTriggerEnter(otherNow);
    }
}

}  // namespace

void PhysicsSystem::OnTriggers() {
    const std::vector<Collider*> colliders = Collider::Participating(engine_);
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider* a = colliders[i];
            Collider* b = colliders[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            // Two colliders of one object never trigger each other.
            if (&a->gameObject() == &b->gameObject()) continue;
            if (!a->Overlaps(*b)) continue;
            const auto key = std::make_pair(a->creationOrder(), b->creationOrder());
            now.insert(key);
            if (!previous_.count(key)) entered.emplace_back(a, b);
        }
    }
    previous_ = std::move(now);
    // Callbacks run after the scan, so they may move, disable or destroy colliders freely.
    for (const auto& [a, b] : entered) {
        Notify(a, b);
        Notify(b, a);
    }
}

}  // namespace engine
