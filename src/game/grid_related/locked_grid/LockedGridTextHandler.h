#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// Designer data beside a score lock's threshold text; it has no behaviour.
class LockedGridTextHandler : public engine::ComponentT<LockedGridTextHandler> {
  public:
    float localXRotation = 0;
    engine::Ref<engine::GameObject> LockedIcon;
    engine::Vector3 offset{0, 0, 0};

    ENGINE_FIELDS(localXRotation, LockedIcon, offset)
};
