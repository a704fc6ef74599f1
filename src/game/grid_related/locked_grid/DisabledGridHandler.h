#pragma once

#include <functional>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// On every board cell: the cell's lock kind, locking and unlocking it (with its icon), and the
// routine that removes the cell's whole stack piece by piece (stack hammer, second chance).
class DisabledGridHandler : public engine::ComponentT<DisabledGridHandler> {
  public:
    enum class LockedGridType { None = 0, Rewarded = 1, Locked = 2, PermanentLocked = 3 };

    LockedGridType MyLockType = LockedGridType::None;

    static constexpr float kTimeBetweenRemoves = 0.05f;

    // 0 rewarded, 1 score, 2 permanent: lock, with a copy of `icon` (the gameplay controller's
    // template of that lock's icon; none: no icon) as a child of the cell; -1 unlock; any other
    // index only activates the cell.
    void SetLockedGridType(int index, const engine::GameObject* icon = nullptr);
    // Stack hammer: on an unlocked cell holding at least one piece, starts the removal and runs
    // OnSuccess at once; true when it did. Anything else does nothing.
    bool OnPowerUpUseRequest(const std::function<void()>& OnSuccess);
    void OnAgainLifeGivenDestroy();
    // Removes the cell's children top first, one every 0.05 s, with the match sound each time.
    // Works on handles taken when it starts: pieces that leave or die meanwhile are skipped, and
    // a piece already being removed (a second removal of the same stack) is left to the first.
    engine::Routine DestroyMechanic();

    ENGINE_FIELDS(MyLockType)
};

const char* LockedGridTypeName(DisabledGridHandler::LockedGridType type);
