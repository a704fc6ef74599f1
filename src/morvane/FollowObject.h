#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// Keeps this object at another object's position (plus an offset), after every frame's updates:
// separate cell visuals and the slots of the alternative refill follow their cells this way.
class FollowObject : public engine::ComponentT<FollowObject> {
  public:
    engine::Ref<engine::GameObject> objectToFollow;
    engine::Vector3 followOffset{0, 0, 0};

    void LateUpdate() override {
        if (auto* target = objectToFollow.get())
            transform().SetPosition(target->transform().position() + followOffset);
    }

    ENGINE_FIELDS(objectToFollow, followOffset)
};

}  // namespace Morvane
