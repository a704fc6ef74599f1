/*
 * Moves one piece between its resting place and a raised position, a step per frame.
 * ChangeLevitation starts Move, which reads isLevitating to choose the direction and flips it on
 * arrival. canLevitate is the lock between them: taken before the routine starts, given back on
 * arrival or by CancelLevitation. A tap moves nothing here; it is handed to the PieceCell above.
 */
#include "morvane/SelectableAfterPlaced.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "morvane/PieceCell.h"
#include "morvane/PieceFlight.h"

namespace Morvane {

using engine::Vector3;

namespace {
constexpr float kArrivalDistance = 0.05f;
}  // namespace

void SelectableAfterPlaced::ChangeLevitation(Vector3 targetEndPos) {
    if (!canLevitate) return;
    canLevitate = false;
    StartRoutine(Move(targetEndPos));
}

// Stopping the routine skips the end of Move, so the lock has to be released here. isLevitating
// keeps the value it had before the move began.
void SelectableAfterPlaced::CancelLevitation() {
    StopAllRoutines();
    canLevitate = true;
}

// A zero component of the world position keeps that start coordinate: {0, 1, 0} from (3, 0, 5)
// gives (3, 1, 5).
Vector3 SelectableAfterPlaced::CalculateLevitationTargetPos(Vector3 targetPos, Vector3 startPos) const {
    (void)targetPos;
    if (!isLevitatingToWorldPosition) return startPos + levitateAmountLocalOffset;
    const Vector3& w = levitateAmountRealWorldPosition;
    return {w.x == 0 ? startPos.x : w.x, w.y == 0 ? startPos.y : w.y, w.z == 0 ? startPos.z : w.z};
}

void SelectableAfterPlaced::SetOutline(bool activating) {
    if (!outlineWhileSelected) return;
    engine::Transform& t = transform();
    if (t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(activating);
}

engine::Routine SelectableAfterPlaced::Move(Vector3 target) {
    engine::Transform& t = transform();
    // Recorded on the way up only, so a later sink with kNoTarget finds the resting place.
    if (!isLevitating) positionBeforeLevitating = t.position();
    engine::Log::Info("STARTING TO LEVITATE");
    SetOutline(true);

    const bool noTarget = target == kNoTarget;
    const bool goingDown = isLevitating;
    Vector3 destination;
    if (goingDown) {
        destination = noTarget ? positionBeforeLevitating : target;
        SetOutline(false);
    } else {
        destination = noTarget ? CalculateLevitationTargetPos(t.position(), t.position()) : target;
    }

    while (Vector3::Distance(t.position(), destination) > kArrivalDistance) {
        co_await engine::EndOfFrame{};
        t.SetPosition(
            Vector3::MoveTowards(t.position(), destination, levitatingSpeed * engine::Time::deltaTime()));
    }
    t.SetPosition(destination);
    isLevitating = !isLevitating;
    if (goingDown)
        if (const PieceFlight* flight = GetComponent<PieceFlight>())
            t.SetLocalRotation(engine::Quaternion::Euler(flight->ForcedLocalRotation()));
    canLevitate = true;
}

void SelectableAfterPlaced::SinkIntoSlot(Vector3 offset) {
    if (const PieceCell* cell = GetComponentInParent<PieceCell>()) {
        // Marked as lifted first, so that Move takes its downward branch and ends with the flag
        // cleared.
        SetLevitating(true);
        ChangeLevitation(cell->GetPos(transform().GetSiblingIndex() + 1) + offset);
    }
}

void SelectableAfterPlaced::OnPointerDown(const engine::PointerEventData& /*e*/) {
    if (!canSelect) return;
    engine::Log::Info("clickedOn");
    auto* cell = GetComponentInParent<PieceCell>();
    if (cell) cell->HandlePieceTap();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::SelectableAfterPlaced);
