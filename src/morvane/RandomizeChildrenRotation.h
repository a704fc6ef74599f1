#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// The rotation twin of RandomizeChildrenPosition: random turns (in each child's own frame) from
// the world rotations first recorded, and back.
class RandomizeChildrenRotation : public engine::ComponentT<RandomizeChildrenRotation> {
  public:
    bool randomizeRotation = false;
    bool resetRotation = false;
    std::vector<engine::Quaternion> startRot;
    engine::Vector3 minRotationOffset{0, 0, 0};  // Euler degrees
    engine::Vector3 maxRotationOffset{0, 0, 0};

    void Update() override;

    ENGINE_FIELDS(randomizeRotation, resetRotation, startRot, minRotationOffset, maxRotationOffset)
};

}  // namespace Morvane
