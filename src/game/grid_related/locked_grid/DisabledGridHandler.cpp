/*
 * Keeps a board cell's lock kind and collider in step, creates its lock icon, and empties the cell
 * by shrinking its pieces one after another. The power-up request and the second-chance call start
 * the same coroutine, but only the request checks the lock and the piece count. The coroutine
 * spans many frames, so it checks each piece again just before removing it.
 */
#include "game/grid_related/locked_grid/DisabledGridHandler.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameServices.h"
#include "morvane/ScaleDownAndDestroy.h"

namespace {

void SetCollider(engine::GameObject& cell, bool on) {
    if (auto* box = cell.GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

// The icon's start-up takes the cell it is created under as its own and moves the icon under
// the board (game/grid_related/locked_grid/LockIcon.h).
void CreateIcon(engine::GameObject& cell, const engine::GameObject* prefab) {
    if (prefab) engine::Instantiate(*prefab, &cell.transform());
}

}  // namespace

const char* LockedGridTypeName(DisabledGridHandler::LockedGridType type) {
    switch (type) {
        case DisabledGridHandler::LockedGridType::None:
            return "none";
        case DisabledGridHandler::LockedGridType::Rewarded:
            return "rewarded";
        case DisabledGridHandler::LockedGridType::Locked:
            return "score";
        case DisabledGridHandler::LockedGridType::PermanentLocked:
            return "permanent";
    }
    return "none";
}

void DisabledGridHandler::SetLockedGridType(int index, const engine::GameObject* icon) {
    engine::GameObject& cell = gameObject();
    if (index >= 0 && index <= 2) {
        // The index is one below the enum value: 0 becomes Rewarded (1), 2 becomes PermanentLocked
        // (3).
        MyLockType = static_cast<LockedGridType>(index + 1);
        CreateIcon(cell, icon);
        SetCollider(cell, false);
    } else if (index == -1) {
        MyLockType = LockedGridType::None;
        // The icon stays: the icon handlers destroy their own object after this call.
        SetCollider(cell, true);
    }
    cell.SetActive(true);
}

bool DisabledGridHandler::OnPowerUpUseRequest(const std::function<void()>& OnSuccess) {
    if (MyLockType != LockedGridType::None || transform().childCount() == 0) return false;
    StartRoutine(DestroyMechanic());
    // Does not wait for the last piece: a stack of 10 still needs about 0.5 s to go.
    if (OnSuccess) OnSuccess();
    return true;
}

void DisabledGridHandler::OnAgainLifeGivenDestroy() {
    StartRoutine(DestroyMechanic());
}

engine::Routine DisabledGridHandler::DestroyMechanic() {
    std::vector<engine::Ref<engine::GameObject>> pieces;
    engine::Transform& t = transform();
    // The list is fixed before the first wait, so children added later are not removed.
    for (int i = t.childCount() - 1; i >= 0; --i) pieces.emplace_back(&t.GetChild(i)->gameObject());
    for (auto& ref : pieces) {
        engine::GameObject* piece = ref.get();
        // Gone, moved to another cell meanwhile, or already shrinking: not ours to remove.
        if (!piece || piece->transform().parent() != &t ||
            piece->GetComponent<Morvane::ScaleDownAndDestroy>())
            continue;
        // Added before the wait, so a second routine on the same stack finds it and skips the
        // piece.
        piece->AddComponent<Morvane::ScaleDownAndDestroy>();
        if (auto& fx = GameServices::Get().playEffect) fx("MatchStackSound");
        co_await engine::WaitForSeconds{kTimeBetweenRemoves};
    }
}

ENGINE_FIELD_CODE(DisabledGridHandler);
