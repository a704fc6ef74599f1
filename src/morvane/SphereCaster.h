#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// The sphere query of board cells (to find their neighbours) and of offered containers (to find
// the cells under them). With the defaults it is a short upward sweep, in effect an overlap test.
class SphereCaster : public engine::ComponentT<SphereCaster> {
  public:
    bool showSphereCastGizmo = false;
    float sphereRadius = 1.27f;
    engine::Vector3 sphereCastDirection{0, 1, 0};  // local space; normalised before use
    float castDistance = 0.04f;
    int layerMask = 6;  // layers 1 and 2
    std::vector<engine::Ref<engine::GameObject>> collidingObjects;

    // Objects of every collider hit, in the physics query's order, without the caster itself.
    std::vector<engine::GameObject*> CastSphere(const engine::Vector3& posToCastAt);

    ENGINE_FIELDS(showSphereCastGizmo, sphereRadius, sphereCastDirection, castDistance, layerMask,
                  collidingObjects)
};

}  // namespace Morvane
