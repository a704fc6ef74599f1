#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// One slice of a pie: the child of a slot. A transfer colours the receiving pie's free slice and
// lets it glide in from where the giving slice was; the giving slot goes dark at once.
class Slice : public engine::ComponentT<Slice> {
  public:
    bool isMoving = false;
    float movementSpeed = 4.0f;
    float rotationSpeed = 5.0f;
    // The slice holder the colour came from.
    engine::Ref<engine::GameObject> parentAtStartOfJump;

    bool IsMoving() const { return isMoving; }
    // Called on the receiving slice: targetSlice is the giving one, startPos/startRot its pose.
    void MoveSlice(Slice* targetSlice, engine::Vector3 startPos, engine::Quaternion startRot);
    // The slot goes dark: the pie loses this slice.
    void DisableSlice();
    engine::Routine Move(engine::Vector3 startPos, engine::Quaternion startRot);
    void ReCheckNeighbours();
    void CheckIfStackHasMatchingColors();

    ENGINE_FIELDS(isMoving, movementSpeed, rotationSpeed, parentAtStartOfJump)
};

}  // namespace Morvane
