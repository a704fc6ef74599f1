#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

std::uint64_t g_nextOrder = 0;

// Every collider that is currently enabled on an active object, across all engines (tests may
// keep several alive). Queries filter by engine; the list is main-thread only.
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> list;
    return list;
}

}  // namespace

Collider::Collider() : order_(g_nextOrder++) {}

Collider::Collider(const Collider& o)
    : Component(o), center(o.center), isTrigger(o.isTrigger), order_(g_nextOrder++) {}

Collider& Collider::operator=(const Collider& o) {
    Component::operator=(o);
    center = o.center;
    isTrigger = o.isTrigger;
    return *this;
}

Collider::~Collider() {
    Unregister();
}

bool Collider::participates() const {
    if (!registered_ || destroyed()) return false;
    const GameObject& g = gameObject();
    // An object queued for Destroy keeps its collider until it is really gone (end of frame).
    return enabled() && g.activeInHierarchy() && !g.isTemplate();
}

void Collider::OnEnable() {
    Register();
    // Trigger detection runs as a frame subsystem; the first collider of an engine installs it.
    PhysicsSystem::Install(gameObject().engine());
}

void Collider::OnDisable() {
    Unregister();
}

void Collider::Register() {
    if (registered_) return;
    Registry().push_back(this);
    registered_ = true;
}

void Collider::Unregister() {
    if (!registered_) return;
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered_ = false;
}

std::vector<Collider*> Collider::Participating(const Engine& engine) {
    std::vector<Collider*> out;
    for (Collider* c : Registry())
        if (c->participates() && &c->gameObject().engine() == &engine) out.push_back(c);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
    return out;
}

}  // namespace engine
