/*
 * Fixes a piece in place: LockIn sets a one-way flag, then plays the sound, takes the piece out of
 * selection, switches the two object lists and starts the slide last. The slide runs as a routine
 * over later frames, so IsLocked already answers true while the piece is still moving. LockIn can
 * also be called by its registered name.
 */
#include "morvane/LockInStack.h"

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "morvane/SelectableAfterPlaced.h"
#include "morvane/SoundsManagerForTemplate.h"

namespace Morvane {

LockInStack::LockInStack() {
    RegisterMethod("LockIn", [this] { LockIn(); });
}

void LockInStack::LockIn() {
    if (locked_) return;
    locked_ = true;
    engine::Log::Info("LOCKING_V2_" + gameObject().name());
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Stack_LockIn_Match();

    // A locked piece can no longer be picked by the select-and-jump boards.
    if (SelectableAfterPlaced* selectable = gameObject().GetComponent<SelectableAfterPlaced>()) {
        selectable->canSelect = false;
        if (deleteSelectableAfterPlaced) engine::Destroy(selectable);  // at the end of the frame
    }

    for (const auto& ref : enableObjectsOnLocking)
        if (engine::GameObject* o = ref.get()) o->SetActive(true);
    for (const auto& ref : disableObjectsOnLocking)
        if (engine::GameObject* o = ref.get()) o->SetActive(false);

    // An object list above may have switched this piece off, and then it locks without sliding.
    if (isMovingToFinalPosition && gameObject().activeInHierarchy()) StartRoutine(MoveToLockedPosition());
}

engine::Routine LockInStack::MoveToLockedPosition() {
    engine::Transform& t = transform();
    // Fixed once; taken inside the loop it would keep moving ahead of the piece.
    const engine::Vector3 target = t.position() + lockedPosOffset;
    for (;;) {
        co_await engine::EndOfFrame{};
        if (engine::Vector3::Distance(t.position(), target) <= 0.01f) co_return;
        t.SetPosition(
            engine::Vector3::MoveTowards(t.position(), target, movementSpeed * engine::Time::deltaTime()));
    }
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::LockInStack);
