#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// A short shake of the world rotation about `rotationAxis` (in the object's own frame). The base
// rotation is taken at the first play and every later play returns to it, so a shake started in
// the middle of another still ends where the very first one began.
class RotationAnimation : public engine::ComponentT<RotationAnimation> {
  public:
    enum class RotationAnimationType { Shake = 0 };

    engine::Vector3 rotationAxis{0, 1, 0};
    float duration = 0.4f;
    float magnitude = 35.0f;
    std::vector<float> multipliers{1.0f, -0.8f, 0.5f, 0.0f};
    RotationAnimationType animationType = RotationAnimationType::Shake;
    engine::Quaternion startRot = engine::Quaternion::identity;
    bool gotStartRot = false;

    RotationAnimation();
    void PlaySelectedAnimation();
    void Shake();

    ENGINE_FIELDS(rotationAxis, duration, magnitude, multipliers, animationType, startRot, gotStartRot)
};

}  // namespace Morvane
