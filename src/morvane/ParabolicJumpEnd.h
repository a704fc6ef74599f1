#pragma once

#include <cstdint>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Morvane {

// The invisible marker at a jump's target (resource "ParabolicJumpEnd"): when the flying piece
// touches it, that jump finishes at once and the marker goes.
class ParabolicJumpEnd : public engine::ComponentT<ParabolicJumpEnd> {
  public:
    engine::Ref<engine::GameObject> objectToPosition;
    // The jump of objectToPosition that placed this marker; a later jump of the same piece is not
    // ended by it.
    uint32_t jumpId = 0;

    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_FIELDS(objectToPosition, jumpId)
};

}  // namespace Morvane
