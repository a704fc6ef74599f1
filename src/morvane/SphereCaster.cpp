/*
 * Sweeps a sphere from a given point and returns the objects it hits, keeping the same list in
 * collidingObjects until the next cast.
 */
#include "morvane/SphereCaster.h"

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace Morvane {

std::vector<engine::GameObject*> SphereCaster::CastSphere(const engine::Vector3& posToCastAt) {
    // The object's rotation turns the local direction into world space, so the sweep tilts with
    // the object.
    const engine::Vector3 dir = transform().rotation() * sphereCastDirection.Normalized();
    const auto hits = engine::Physics::SphereCastAll(posToCastAt, sphereRadius, dir, castDistance, layerMask);

    std::vector<engine::GameObject*> result;
    result.reserve(hits.size());
    collidingObjects.clear();
    for (const auto& hit : hits) {
        engine::GameObject* obj = hit.gameObject();
        if (!obj || obj == &gameObject()) continue;
        result.push_back(obj);
        collidingObjects.emplace_back(obj);
    }
    return result;
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::SphereCaster);
