#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// A short pulse of the local scale: one keyframe per multiplier along `direction`'s axes. The
// base scale is taken at the first play; with resetOnEnd the object returns to it afterwards.
class ScaleAnimation : public engine::ComponentT<ScaleAnimation> {
  public:
    enum class ScaleAnimationType { Scale = 0 };

    bool playOnEnable = false;
    bool resetOnEnd = true;
    engine::Vector3 direction{1, 1, 1};
    float duration = 0.4f;
    float magnitude = 3.0f;
    bool isSnappingToFirstMultiplier = false;
    std::vector<float> multipliers{1.0f, 0.8f, 0.5f, 1.0f};
    ScaleAnimationType animationType = ScaleAnimationType::Scale;
    engine::Vector3 startScale{0, 0, 0};
    bool gotStartScale = false;

    ScaleAnimation();
    void OnEnable() override;
    void PlaySelectedAnimation();
    void Scale();

    ENGINE_FIELDS(playOnEnable, resetOnEnd, direction, duration, magnitude, isSnappingToFirstMultiplier,
                  multipliers, animationType, startScale, gotStartScale)
};

}  // namespace Morvane
