#pragma once

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Scene queries against the colliders of the current engine. Layer masks select by the object's
// layer (bit 1 << layer). Every result order is deterministic: hit distance, then the distance
// from the query origin to the collider's centre, then creation order. Distances that agree to
// within kTieTolerance count as equal, so round-off in positions cannot reorder equidistant hits.
class Physics {
  public:
    static constexpr int AllLayers = ~0;
    static constexpr float kTieTolerance = 1e-4f;

    // Every collider the sphere touches while moving from origin along direction for maxDistance,
    // including those it overlaps at the start (distance 0). A zero direction makes it a pure
    // overlap test at origin. Triggers are left out unless includeTriggers.
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                 float maxDistance = Mathf::Infinity,
                                                 int layerMask = AllLayers, bool includeTriggers = false);
    // Nearest non-trigger collider whose surface the ray enters (a ray starting inside a collider
    // does not hit that collider).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers) {
        return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
    }
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = AllLayers);
    // Colliders overlapping the sphere, in the query order (centre distance, creation order).
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                                bool includeTriggers = false);
};

}  // namespace engine
