#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// One coin image of the collected counter's burst: on every enable it scatters from its resting
// place, then (staggered by its place in the burst) flies to the counter's icon; the last coin
// to arrive hides the whole burst half a second later.
class MoneyImageMoving : public engine::ComponentT<MoneyImageMoving> {
  public:
    float speed = 10;
    float distance = 100;
    engine::Ref<engine::GameObject> moneyTargetTransform;
    engine::Vector3 targetPos{0, 0, 0};
    bool canMove = true;
    int totalMoneyAmount = 0;
    engine::Vector3 startPos{0, 0, 0};
    engine::Vector3 startLocalScale{0, 0, 0};
    float startSpeed = 0;

    MoneyImageMoving();
    void OnEnable() override;
    void MoveTowardsMoneyIcon();
    engine::Routine Move();

  private:
    // The resting pose was taken (a coin resting at the origin is a resting place like any other).
    bool captured_ = false;
    ENGINE_FIELDS(speed, distance, moneyTargetTransform, targetPos, canMove, totalMoneyAmount, startPos,
                  startLocalScale, startSpeed)
    ENGINE_RUNTIME(captured_)
};

}  // namespace Morvane
