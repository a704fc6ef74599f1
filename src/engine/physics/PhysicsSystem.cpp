#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cstdint>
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
    std::vector<std::size_t> triggers;
    for (std::size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]->isTrigger) triggers.push_back(i);
    if (triggers.empty()) {  // the usual frame: nothing to test, no shapes to evaluate
        previous_.clear();
        return;
    }
    // Each shape once, with a bounding sphere so that most pairs are ruled out by one distance
    // test before the exact one. The spheres are kept as separate arrays so that the distance
    // tests of one trigger against every collider run as one vectorised loop.
    const std::size_t n = colliders.size();
    std::vector<geometry::Shape> shapes;
    shapes.reserve(n);
    // Padded to whole blocks of kBlock, the padding far away from everything.
    constexpr std::size_t kBlock = 8;
    const std::size_t padded = (n + kBlock - 1) / kBlock * kBlock;
    std::vector<float> bx(padded, 1e18f), by(padded, 1e18f), bz(padded, 1e18f), br(padded, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        shapes.push_back(colliders[i]->worldShape());
        const geometry::Shape& s = shapes.back();
        const Vector3 c = s.center();
        bx[i] = c.x;
        by[i] = c.y;
        bz[i] = c.z;
        br[i] = s.kind == geometry::Shape::Kind::Box ? s.box.halfExtents.Magnitude() : s.sphere.radius;
    }
    std::vector<std::int32_t> near(padded);
    // Only pairs with a trigger matter: triggers x all colliders, not all pairs.
    std::set<std::pair<std::size_t, std::size_t>> overlapping;  // indices, smaller first
    for (std::size_t t : triggers) {
        const float tx = bx[t], ty = by[t], tz = bz[t], tr = br[t];
        for (std::size_t block = 0; block < padded; block += kBlock) {
            for (std::size_t k = 0; k < kBlock; ++k) {
                const std::size_t j = block + k;
                const float dx = bx[j] - tx, dy = by[j] - ty, dz = bz[j] - tz;
                const float reach = br[j] + tr;
                // A little slack: the exact test decides pairs that only touch.
                near[j] = dx * dx + dy * dy + dz * dz <= reach * reach * 1.0001f + 1e-6f ? 1 : 0;
            }
        }
        const GameObject* owner = &colliders[t]->gameObject();
        for (std::size_t j = 0; j < n; ++j) {
            if (!near[j] || j == t || (colliders[j]->isTrigger && j < t)) continue;  // trigger pairs once
            // Two colliders of one object never trigger each other.
            if (owner == &colliders[j]->gameObject()) continue;
            if (!geometry::Overlaps(shapes[t], shapes[j])) continue;
            overlapping.emplace(std::min(t, j), std::max(t, j));
        }
    }
    // Indices follow creation order, so entries are dispatched in a deterministic order.
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (const auto& [a, b] : overlapping) {
        const auto key = std::make_pair(colliders[a]->creationOrder(), colliders[b]->creationOrder());
        now.insert(key);
        if (!previous_.count(key)) entered.emplace_back(colliders[a], colliders[b]);
    }
    previous_ = std::move(now);
    // Callbacks run after the scan, so they may move, disable or destroy colliders freely.
    for (const auto& [a, b] : entered) {
        Notify(a, b);
        Notify(b, a);
    }
}

}  // namespace engine
