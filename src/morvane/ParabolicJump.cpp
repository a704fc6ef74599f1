/*
 * Moves a piece along a sine arc or in a straight glide, one step per frame. SimpleJump and
 * SimpleMove start JumpToTarget, which stores the target and the starting rotation in fields,
 * places a marker and moves the piece until it is close enough or, for a jump, out of time.
 * FinishJumping is the landing for both the routine and the marker: it stops the routines, snaps
 * the piece and lets ReCheckNeighbours queue the cell checks. flights_ links the two by holding
 * the ids of running jumps and their markers.
 */
#include "morvane/ParabolicJump.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "morvane/FlightCell.h"
#include "morvane/FlightList.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/ParabolicJumpEnd.h"
#include "morvane/RotateAndMoveAround.h"
#include "morvane/RotateConstantly.h"
#include "morvane/SelectableAfterPlaced.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SoundsManagerForTemplate.h"

namespace Morvane {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kArrivalDistance = 0.1f;
// Compared with a squared length, so it stands for a distance of about 0.00001.
constexpr float kSamePointSqr = 9.99999944e-11f;
}  // namespace

Vector3 ParabolicJump::CalculateJumpArc(Vector3 start, Vector3 target, float height, float time) {
    // The sine is zero at time 0 and 1, so the arc meets both ends; at 0.5 the piece is midway and
    // a full height above the straight line.
    const float tc = engine::Mathf::Clamp01(time);
    return start + (target - start) * tc + Vector3(0, std::sin(time * engine::Mathf::PI) * height, 0);
}

float ParabolicJump::JumpHeight(Vector3 start, Vector3 target) const {
    const float dx = target.x - start.x, dz = target.z - start.z;
    const float h = std::sqrt(dx * dx + dz * dz);
    // With heights 1 and 4, a horizontal distance of 5 gives 1 + 0.5 * 3 = 2.5, and anything from
    // 10 up gives 4. A rise or drop of 8 gives 4 by the other rule and wins over the 2.5.
    const float byDistance = minJumpHeight + std::min(h / 10.0f, 1.0f) * (maxJumpHeight - minJumpHeight);
    const float byRise = std::fabs(target.y - start.y) * 0.5f;
    return std::max(byDistance, byRise);
}

void ParabolicJump::SimpleJump(Vector3 targetPos, bool isLocalPos) {
    ShowcaseParent::CheckProgressBarsAbove(*this);
    // A piece that idles (orbits or spins) stops doing so when it leaves.
    if (RotateAndMoveAround* orbit = GetComponent<RotateAndMoveAround>()) orbit->StopRotatingAndMoving();
    if (RotateConstantly* spin = GetComponent<RotateConstantly>(); spin && spin->IsRotating())
        spin->StopRotating();
    // One flag switches off both the arc and the turning, so a glide keeps its rotation on the
    // way.
    const bool jump = !simplyMovingWithoutJump;
    StartRoutine(JumpToTarget(targetPos + targetPositionOffset, isLocalPos, jump, jump));
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Stack_StartedToJump();
}

void ParabolicJump::SimpleMove(Vector3 targetPos, bool isLocalPos) {
    StartRoutine(JumpToTarget(targetPos + targetPositionOffset, isLocalPos, false, false));
}

// Ids leave the list only when FinishJumping clears it, so a marker left from a finished jump gets
// false here.
bool ParabolicJump::IsRunningJump(uint32_t jumpId) const {
    return std::find(flights_.running.begin(), flights_.running.end(), jumpId) != flights_.running.end();
}

void ParabolicJump::PlaceMarker(Vector3 at, uint32_t jumpId) {
    // Without the resource the flight still ends, by the arrival test or when its time is up.
    const engine::GameObject* prefab = gameObject().engine().templates().Get("ParabolicJumpEnd");
    if (!prefab) return;
    engine::GameObject* marker = engine::Instantiate(*prefab, at, Quaternion::identity);
    for (engine::Renderer* r : marker->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(false);
    if (ParabolicJumpEnd* end = marker->GetComponent<ParabolicJumpEnd>()) {
        end->objectToPosition = &gameObject();
        end->jumpId = jumpId;
    }
    // This field holds just the latest marker; the list below keeps each one, so that overlapping
    // jumps leave none behind.
    jumpEndObject = marker;
    flights_.markers.emplace_back(marker);
}

void ParabolicJump::RemoveMarkers() {
    for (auto& m : flights_.markers)
        if (engine::GameObject* marker = m.get()) engine::Destroy(marker);
    flights_.markers.clear();
}

void ParabolicJump::EnterFlightList() {
    Morvane::EnterFlightList(*this, isJumping);
}

void ParabolicJump::Awake() {
    // A copy of a piece in flight is in flight too.
    if (isJumping) EnterFlightList();
}

void ParabolicJump::OnDestroy() {
    // A piece destroyed in flight takes its markers with it.
    RemoveMarkers();
    LeaveFlightList(*this);
}

// The part before the loop runs once per jump. Each pass of the loop then either lands the piece
// and ends, or moves it one step and waits for the next frame.
engine::Routine ParabolicJump::JumpToTarget(Vector3 target, bool isLocalPos, bool canJump, bool canRotate) {
    engine::Transform& t = transform();
    isJumping = true;
    EnterFlightList();
    const Quaternion rotationAtStart = t.rotation();
    // Ids start at 1, so a marker's default jumpId of 0 does not match the first jump.
    const uint32_t id = ++flights_.lastId;
    flights_.running.push_back(id);
    PlaceMarker(target, id);

    const SelectableAfterPlaced* selectable = GetComponent<SelectableAfterPlaced>();
    const float fixedHeight = selectable ? selectable->levitateAmountRealWorldPosition.y : 0.0f;
    if (yMovementIsFixed) target.y = fixedHeight;

    // Taken in the same space as the target, since the arc interpolates directly between the two.
    startPosition = isLocalPos ? t.localPosition() : t.position();
    previousPosition = startPosition;

    const float jumpHeight = canJump ? JumpHeight(startPosition, target) : 0.0f;

    startTime = engine::Time::time();
    // Kept in fields because FinishJumping takes no arguments and may be called by the marker from
    // outside this routine.
    currentRotationAtStart = rotationAtStart;
    currentTarget = target;
    currentIsLocalPos = isLocalPos;

    // Whether the piece left a board cell is looked up once: the flight turns every frame.
    const engine::Ref<OccupiedGrid> leftCell =
        parentAtStartOfJump ? parentAtStartOfJump->GetComponent<OccupiedGrid>() : nullptr;
    if (engine::GameObject* left = parentAtStartOfJump.get())
        if (FlightCell* checker = left->GetComponent<FlightCell>()) checker->TryToDisableHighlight();

    bool flightStarted = false;
    for (;;) {
        if (yMovementIsFixed) {
            bool preMoved = false;
            // Only y changes in this loop: at speed 5 a frame of 0.02 seconds moves the piece by
            // at most 0.1. It ends within the arrival distance, not exactly at the height.
            while (std::fabs(t.position().y - fixedHeight) > kArrivalDistance) {
                const Vector3 p = t.position();
                t.SetPosition(Vector3::MoveTowards(p, Vector3(p.x, fixedHeight, p.z),
                                                   simpleMovementSpeed * engine::Time::deltaTime()));
                preMoved = true;
                co_await engine::NextFrame{};
            }
            // The arc's clock starts once the piece is at its flight height, so the vertical move
            // does not eat the flight time.
            if (preMoved && !flightStarted) startTime = engine::Time::time();
        }
        flightStarted = true;

        if (Vector3::Distance(t.position(), target) <= kArrivalDistance) {
            FinishJumping();
            co_return;
        }

        const float elapsed = engine::Time::time() - startTime;
        // With a duration of 0.5, 0.2 seconds give 0.4. A duration of zero or less counts as time
        // used up, which avoids the division and lands a jump on this pass.
        const float time = jumpDuration > 0.0f ? elapsed / jumpDuration : 1.0f;
        // Past its time the sine would carry the piece below the target (through the board) and
        // the small arrival window is easily missed: the jump lands when its time is up.
        if (canJump && time >= 1.0f) {
            FinishJumping();
            co_return;
        }
        const Vector3 arc = CalculateJumpArc(startPosition, target, jumpHeight, time);

        if (canJump) {
            if (isLocalPos)
                t.SetLocalPosition(arc);
            else
                t.SetPosition(arc);
        } else {
            // A glide ignores the clock: its speed sets how long it takes, and it has no time
            // limit.
            t.SetPosition(
                Vector3::MoveTowards(t.position(), target, simpleMovementSpeed * engine::Time::deltaTime()));
        }

        // On the first pass the arc point can equal the start, which gives no direction to look
        // in, so the turn waits until the point has really moved.
        if (canRotate && (arc - previousPosition).SqrMagnitude() >= kSamePointSqr) {
            const Vector3 here = isLocalPos ? t.localPosition() : t.position();
            // The piece already stands on the new point, so this direction runs back to the
            // previous one and the forward axis faces where the piece came from.
            t.SetRotation(Quaternion::LookRotation(previousPosition - here, Vector3::up, t.rotation()));
            const bool fromOutsideBoard = !leftCell;
            const Vector3 offset =
                fromOutsideBoard ? applyRotationOffsetAtDealing : applyRotationOffsetAtStackChanging;
            // Zero means no offset was set and gives a quarter turn about the piece's own z axis;
            // any other offset replaces that turn instead of adding to it.
            if (offset == Vector3::zero)
                t.Rotate(Vector3(0, 0, 90), engine::Space::Self);
            else
                t.Rotate(offset, engine::Space::Self);
        }

        previousPosition = arc;
        co_await engine::NextFrame{};
    }
}

void ParabolicJump::FinishJumping() {
    // This ends every routine of the component, including other jumps of the piece, which is why
    // the whole id list and all markers go with it.
    StopAllRoutines();
    flights_.running.clear();
    RemoveMarkers();

    engine::Transform& t = transform();
    t.SetPosition(currentTarget);
    // Zero means no rotation is forced. The piece then returns to its rotation at take-off,
    // dropping the turns made in flight, before the dealing offset is applied.
    if (localRotationForced == Vector3::zero) {
        t.SetRotation(currentRotationAtStart);
        if (applyRotationOffsetAtDealing != Vector3::zero)
            t.Rotate(applyRotationOffsetAtDealing, engine::Space::Self);
    } else {
        t.SetLocalRotation(Quaternion::Euler(localRotationForced));
    }
    // A local target was written above as a world position, so it is set again here in the
    // parent's space.
    if (currentIsLocalPos) t.SetLocalPosition(currentTarget);

    ReCheckNeighbours();

    if (simulatingLevitateDownAtEnd)
        if (SelectableAfterPlaced* selectable = GetComponent<SelectableAfterPlaced>())
            selectable->SinkIntoSlot(targetPositionOffset);

    // This comes last among the rotations and replaces whichever one was chosen above.
    if (changeRotationAtFinishedJump) {
        t.SetLocalRotation(Quaternion::identity);
        t.Rotate(applyRotationAtFinishedJump, engine::Space::Self);
    }
    isJumping = false;
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Stack_Jumped();
    ShowcaseParent::CheckProgressBarsAbove(*this);
}

void ParabolicJump::ReCheckNeighbours() {
    engine::Transform& t = transform();
    engine::Transform* parent = t.parent();
    if (!parent) return;
    // Of a run travelling to one stack only the last to land re-queues. Being the top is not the
    // test: in a long frame the next run may already have put a piece above this one, and the
    // cell this run uncovered would never be checked again.
    engine::GameObject* from = parentAtStartOfJump.get();
    // If three pieces go from one cell to another, the first two to land find a sibling still
    // jumping from the same start and return; the third queues the checks. Only siblings are seen,
    // so a piece counts only once it is under the receiving parent.
    for (const engine::Transform* sibling : parent->children()) {
        if (sibling == &t) continue;
        const ParabolicJump* other = sibling->gameObject().GetComponent<ParabolicJump>();
        if (other && other->isJumping && other->parentAtStartOfJump.get() == from) return;
    }
    if (engine::GameObject* left = from)
        if (FlightCell* checker = left->GetComponentInParent<FlightCell>())
            checker->StartCheckNeighbourColorsCoroutine(0, false);
    if (FlightCell* checker = parent->gameObject().GetComponentInParent<FlightCell>())
        checker->StartCheckNeighbourColorsCoroutine(0, false);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::ParabolicJump);
