#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// A short wobble of the world position along `direction`: one keyframe per multiplier (as
// multiples of `magnitude`), back to the start position at the end. Offer slots play it on new
// stacks; the match-completed effect plays it too.
class PositionAnimation : public engine::ComponentT<PositionAnimation> {
  public:
    enum class RotationAnimationType { Move = 0 };

    engine::Vector3 direction{0, 0, 1};
    float duration = 0.4f;
    float magnitude = 3.0f;
    bool isSnappingToFirstMultiplier = false;
    std::vector<float> multipliers{1.0f, -0.8f, 0.5f, 0.0f};
    RotationAnimationType animationType = RotationAnimationType::Move;

    PositionAnimation();
    void PlaySelectedAnimation();
    void Move();

    ENGINE_FIELDS(direction, duration, magnitude, isSnappingToFirstMultiplier, multipliers, animationType)
};

}  // namespace Morvane
