#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// A piece of the tap-to-sort variant: a tap lifts it (with its outline, the piece's child 0) or
// puts it back down; a tap on another cell then sends the lifted run there.
class SelectableAfterPlaced : public engine::ComponentT<SelectableAfterPlaced> {
  public:
    // Passed to ChangeLevitation for "no explicit position": the default lift target, or back down.
    static constexpr engine::Vector3 kNoTarget{444, 444, 444};

    bool isLevitating = false;
    float levitatingSpeed = 10.0f;
    bool canSelect = true;
    bool isLevitatingToWorldPosition = false;
    engine::Vector3 levitateAmountLocalOffset{0, 1, 0};
    engine::Vector3 levitateAmountRealWorldPosition{0, 1, 0};
    engine::Vector3 positionBeforeLevitating{0, 0, 0};
    bool canLevitate = true;
    bool outlineWhileSelected = true;

    bool IsLevitating() const { return isLevitating; }
    void SetLevitating(bool newValue) { isLevitating = newValue; }
    // Lift or sink; ignored while the piece is already on its way.
    void ChangeLevitation(engine::Vector3 targetEndPos);
    // A piece that has just landed on a select-and-jump cell sinks into the slot of its sibling
    // index (GetPos(index + 1) of the nearest such cell above, plus `offset`), as if lifted there.
    void SinkIntoSlot(engine::Vector3 offset);
    engine::Routine Move(engine::Vector3 target);
    engine::Vector3 CalculateLevitationTargetPos(engine::Vector3 targetPos, engine::Vector3 startPos) const;
    void SetOutline(bool activating);
    // A lift or sink still under way is dropped (the piece is leaving in a jump).
    void CancelLevitation();

    void OnPointerDown(const engine::PointerEventData& e) override;

    ENGINE_FIELDS(isLevitating, levitatingSpeed, canSelect, isLevitatingToWorldPosition,
                  levitateAmountLocalOffset, levitateAmountRealWorldPosition, positionBeforeLevitating,
                  canLevitate, outlineWhileSelected)
};

}  // namespace Morvane
