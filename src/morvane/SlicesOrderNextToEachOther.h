#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// Keeps the slices of a pie side by side: once every slice rests in its slot, a slot that stands
// after a gap is turned one place back, over and over, until the slices form one group (which may
// wrap from the last slot to slot 0); then every slot is laid out afresh around the pie.
class SlicesOrderNextToEachOther : public engine::ComponentT<SlicesOrderNextToEachOther> {
  public:
    engine::Ref<engine::GameObject> tempMovingChild;
    engine::Ref<engine::GameObject> tempSwitchingDisabledChild;
    engine::Quaternion tempTargetLocalRot = engine::Quaternion::identity;
    engine::Vector3 startLocalPosOfSlice{0, 0, 0};

    void Start() override;
    // One ordering routine per pie: a new request restarts it instead of running a second one
    // beside it (two would share the temp fields and turn slots twice).
    void TryToOrderSlices();
    engine::Routine OrderSlices();

    bool IsAnySliceMoving() const;
    bool AreAllSlicesArrivedToStartPos() const;
    int GetActiveSlicesCount() const;
    // False at the first slot standing after a gap, which SetUpVariables then picks to turn.
    bool AreSlicesNextToEachOther();
    void SetUpVariables(int prevIndex, int tempIndex);
    // Every slot i turned by 360 / slot count * (i + 1) degrees about its up axis.
    void LayOutSlots();

    bool IsOrdering() const;
    ENGINE_FIELDS(tempMovingChild, tempSwitchingDisabledChild, tempTargetLocalRot, startLocalPosOfSlice)

  private:
    engine::Routine StoreRestingPosition();
    // The running ordering routine belongs to one live pie: a copy starts with none.
    struct Ordering {
        engine::RoutineHandle handle;
        bool running = false;
    };
    Ordering ordering_;
    ENGINE_RUNTIME(ordering_)
};

}  // namespace Morvane
