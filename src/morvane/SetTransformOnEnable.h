#pragma once

#include "engine/core/ComponentT.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// At creation: turns the object by `rotationAtStart` and sets its scale; by default (detached
// for the moment) relative to the world rather than to its parent.
class SetTransformOnEnable : public engine::ComponentT<SetTransformOnEnable> {
  public:
    bool shouldUnparentAtStart = true;
    engine::Vector3 rotationAtStart{0, 0, 0};  // Euler degrees
    engine::Vector3 scaleAtStart{0, 0, 0};     // components <= 0 count as 1

    void Awake() override;

    ENGINE_FIELDS(shouldUnparentAtStart, rotationAtStart, scaleAtStart)
};

}  // namespace Morvane
