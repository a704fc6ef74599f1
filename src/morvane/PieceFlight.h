#pragma once

#include <cstdint>

#include "engine/core/ComponentBase.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// What the jump-end marker (ParabolicJumpEnd) and a selectable piece (SelectableAfterPlaced) ask
// of a piece's flight (ParabolicJump): the touched marker ends the jump that placed it; a piece
// sinking back into its slot takes the flight's forced rotation. They see the flight only
// through this.
class PieceFlight : public engine::Component {
    ENGINE_COMPONENT_BASE(PieceFlight, engine::Component)

  public:
    // True while the jump with this id has neither landed nor been stopped.
    virtual bool IsRunningJump(std::uint32_t jumpId) const = 0;
    // Ends every jump of this piece at once: snap onto the target, landing rotation, re-checks.
    virtual void FinishJumping() = 0;
    // localRotationForced (degrees).
    virtual engine::Vector3 ForcedLocalRotation() const = 0;
};

}  // namespace Morvane
