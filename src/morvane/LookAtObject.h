#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace Morvane {

// Keeps this object facing another one (world up as up), optionally only turning about some
// axes, then turned further by `rotationOffset` in its own frame.
class LookAtObject : public engine::ComponentT<LookAtObject> {
  public:
    engine::Ref<engine::GameObject> objectToLookAt;
    engine::Vector3 rotationOffset{0, 0, 0};  // Euler degrees
    engine::Vector3 target{0, 0, 0};
    bool fixRotationOnX = false;
    bool fixRotationOnY = false;
    bool fixRotationOnZ = false;

    void Update() override;

    ENGINE_FIELDS(objectToLookAt, rotationOffset, target, fixRotationOnX, fixRotationOnY, fixRotationOnZ)
};

}  // namespace Morvane
