#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// Scatters its children around where they first stood when `randomizePosition` is set, and puts
// them back when `resetPosition` is set (both are one-frame requests, cleared when served).
class RandomizeChildrenPosition : public engine::ComponentT<RandomizeChildrenPosition> {
  public:
    bool randomizePosition = false;
    bool resetPosition = false;
    std::vector<engine::Vector3> startPos;
    engine::Vector3 minPositionOffset{0, 0, 0};
    engine::Vector3 maxPositionOffset{0, 0, 0};

    void Update() override;

    ENGINE_FIELDS(randomizePosition, resetPosition, startPos, minPositionOffset, maxPositionOffset)
};

}  // namespace Morvane
