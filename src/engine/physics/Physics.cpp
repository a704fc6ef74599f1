/*
 * Answers scene queries by testing colliders one at a time and sorting the hits. Each cast rejects
 * unusable input, gathers the colliders that pass the trigger and layer filters, runs the geometry
 * test on their world shapes and ranks the hits by rounded keys. Raycast and OverlapSphere build
 * on RaycastAll and SphereCastAll, so they share the same filtering and order.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Distances compared in whole steps of the tie tolerance: a strict weak order in which values
// that differ only by round-off (a neighbour at 2.0 versus 1.9999999) are equal.
long long TieKey(float d) {
    // With a step of 1e-4, both 2.0 and 1.9999999 round to key 20000.
    return std::llround(static_cast<double>(d) / Physics::kTieTolerance);
}

struct Ranked {
    RaycastHit hit;
    long long distanceKey;
    long long centreKey;
    std::uint64_t order;
};

std::vector<RaycastHit> Ordered(std::vector<Ranked>& ranked) {
    // Comparing integer keys keeps the order transitive, which std::sort requires; a plain
    // "differs by less than the tolerance" test would not.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.distanceKey != b.distanceKey) return a.distanceKey < b.distanceKey;
        if (a.centreKey != b.centreKey) return a.centreKey < b.centreKey;
        return a.order < b.order;
    });
    std::vector<RaycastHit> out;
    out.reserve(ranked.size());
    for (const Ranked& r : ranked) out.push_back(r.hit);
    return out;
}

bool InMask(const Collider& c, int layerMask) {
    const int layer = c.gameObject().layer();
    // The range check must come first, because shifting by a negative count or by 32 and more is
    // undefined. Layer 7 passes when the mask contains 128.
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::vector<Collider*> Candidates(int layerMask, bool includeTriggers) {
    std::vector<Collider*> out;
    const Engine* engine = Engine::CurrentOrNull();
    // With no current engine the list is empty, so queries report no hits.
    if (!engine) return out;
    for (Collider* c : Collider::Participating(*engine))
        if ((includeTriggers || !c->isTrigger) && InMask(*c, layerMask)) out.push_back(c);
    return out;
}

Ranked Rank(Collider* c, const geometry::Shape& shape, const geometry::ContactHit& h, Vector3 origin) {
    return {RaycastHit{c, h.point, h.normal, h.distance}, TieKey(h.distance),
            TieKey(Vector3::Distance(origin, shape.center())), c->creationOrder()};
}

}  // namespace

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask, bool includeTriggers) {
    // Written as a negated comparison so that a NaN maxDistance is rejected too, while infinity
    // passes.
    if (!Finite(origin) || !Finite(direction) || std::isnan(radius) || !(maxDistance >= 0.0f)) return {};
    radius = std::max(radius, 0.0f);
    const Vector3 dir = direction.Normalized();
    // Without a direction the sweep has no length: only start overlaps count.
    const float length = dir.SqrMagnitude() == 0.0f ? 0.0f : maxDistance;
    std::vector<Ranked> ranked;
    for (Collider* c : Candidates(layerMask, includeTriggers)) {
        // One evaluation serves both the sweep and the centre distance used for ranking.
        const geometry::Shape shape = c->worldShape();
        if (auto h = geometry::SweepSphere(origin, radius, dir, length, shape))
            ranked.push_back(Rank(c, shape, *h, origin));
    }
    return Ordered(ranked);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    // Unlike a sphere cast, a zero direction ends the query here: a ray has no volume to overlap
    // with.
    if (!Finite(ray.origin) || ray.direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return {};
    std::vector<Ranked> ranked;
    for (Collider* c : Candidates(layerMask, false)) {
        const geometry::Shape shape = c->worldShape();
        if (auto h = geometry::Raycast(ray.origin, ray.direction, maxDistance, shape))
            ranked.push_back(Rank(c, shape, *h, ray.origin));
    }
    return Ordered(ranked);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    const std::vector<RaycastHit> all = RaycastAll(ray, maxDistance, layerMask);
    if (all.empty()) return false;
    // Takes the first of the sorted hits, so ties resolve as in RaycastAll. On a miss, hit keeps
    // its old value.
    hit = all.front();
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              bool includeTriggers) {
    std::vector<Collider*> out;
    // The zero direction makes every hit distance 0, which leaves centre distance and then
    // creation order to decide the sequence.
    for (const RaycastHit& h : SphereCastAll(center, radius, Vector3::zero, 0.0f, layerMask, includeTriggers))
        out.push_back(h.collider);
    return out;
}

}  // namespace engine
