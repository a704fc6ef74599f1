/*
 * Glides a receiving slice from the giving slice's pose to its own place, then sets off the checks
 * that follow a transfer. MoveSlice notes the giver's holder, darkens the giving slot and starts
 * Move. On arrival Move first has the colours of the receiving pie tested, then has the neighbours
 * of both pies looked at again. parentAtStartOfJump carries the giver across the frames in
 * between.
 */
#include "morvane/Slice.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/ScaleDownAndDestroy.h"
#include "morvane/SoundsManagerForTemplate.h"

namespace Morvane {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kArrivalDistance = 0.01f;
}  // namespace

void Slice::MoveSlice(Slice* targetSlice, Vector3 startPos, Quaternion startRot) {
    // The holder is two levels above the giving slice: slice, slot, holder.
    if (targetSlice)
        if (engine::Transform* slot = targetSlice->transform().parent())
            parentAtStartOfJump = slot->parent() ? &slot->parent()->gameObject() : nullptr;
    if (targetSlice) targetSlice->DisableSlice();
    StartRoutine(Move(startPos, startRot));
}

void Slice::DisableSlice() {
    // The slice is a child of its slot, so it goes inactive together with it.
    if (engine::Transform* slot = transform().parent()) slot->gameObject().SetActive(false);
}

engine::Routine Slice::Move(Vector3 startPos, Quaternion startRot) {
    engine::Transform& t = transform();
    isMoving = true;
    // The slice already stands at its destination, so this pose must be read before the jump to
    // the start; read afterwards, the glide would have no length. The slice therefore has to be at
    // rest when Move begins.
    const Vector3 endPos = t.position();
    const Quaternion endRot = t.rotation();
    t.SetPositionAndRotation(startPos, startRot);
    while (Vector3::Distance(t.position(), endPos) > kArrivalDistance) {
        co_await engine::EndOfFrame{};
        const float dt = engine::Time::deltaTime();
        t.SetPosition(Vector3::MoveTowards(t.position(), endPos, movementSpeed * dt));
        // Turns by a share of the remaining angle, about 0.083 per frame at 60 frames a second and
        // speed 5. The share is capped at 1 for frames longer than 0.2 s. The loop watches
        // distance only, so the pose set after it also completes an unfinished turn.
        t.SetRotation(Quaternion::Slerp(t.rotation(), endRot, std::min(rotationSpeed * dt, 1.0f)));
    }
    t.SetPositionAndRotation(endPos, endRot);
    // Cleared before the checks, so that they find this slice at rest.
    isMoving = false;
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Slices_PieceMoved();
    CheckIfStackHasMatchingColors();
    ReCheckNeighbours();
}

void Slice::CheckIfStackHasMatchingColors() {
    engine::Transform* slot = transform().parent();
    engine::Log::Info("Checking Matching Colors: P2-" + (slot ? slot->gameObject().name() : std::string()));
    if (engine::GameObject* from = parentAtStartOfJump.get()) {
        // The pie that gave its last slice vanishes.
        if (CheckNeighbours* giver = from->GetComponentInParent<CheckNeighbours>(true);
            giver && !giver->HasSlices() && giver->transform().childCount() > 0) {
            engine::GameObject& pie = giver->transform().GetChild(0)->gameObject();
            // Another slice from the same giver may have started the removal already; one such
            // component is enough.
            if (!pie.GetComponent<ScaleDownAndDestroy>()) pie.AddComponent<ScaleDownAndDestroy>();
        }
    }
    if (slot)
        if (CheckNeighbours* cell = slot->GetComponentInParent<CheckNeighbours>())
            cell->StartCheckMatchingSlicesInStack(false);
}

void Slice::ReCheckNeighbours() {
    engine::Transform* slot = transform().parent();
    // Only the last child of a slot goes on: with three children, the one at index 2. The slot is
    // then not checked again for each child.
    if (slot && transform().GetSiblingIndex() != slot->childCount() - 1) return;
    if (engine::GameObject* from = parentAtStartOfJump.get()) {
        engine::Log::Info("Re-Checking parent neighbours: P1-" + from->name());
        if (CheckNeighbours* giver = from->GetComponentInParent<CheckNeighbours>())
            giver->StartCheckNeighbourColorsCoroutine(0, false);
    }
    if (slot) {
        engine::Log::Info("Re-Checking parent neighbours: P2-" + slot->gameObject().name());
        if (CheckNeighbours* cell = slot->GetComponentInParent<CheckNeighbours>())
            cell->StartCheckNeighbourColorsCoroutine(0, false);
    }
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::Slice);
