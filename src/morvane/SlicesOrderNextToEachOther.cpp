/*
 * Closes the gaps between the lit slots of a pie, where a slot's sibling index is its place in the
 * circle. TryToOrderSlices starts OrderSlices, which waits until the slices have landed and then
 * works in passes. In each pass AreSlicesNextToEachOther looks for a gap and leaves its choice in
 * the temp fields, and the chosen slot trades places with the dark one before it.
 * ordering_.running stays set until the final layout is done.
 */
#include "morvane/SlicesOrderNextToEachOther.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "morvane/Slice.h"

namespace Morvane {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
constexpr float kArrivalDistance = 0.01f;
// With six slots one place is 60 degrees, so a turn takes about 0.1 s.
constexpr float kTurnDegreesPerSecond = 610.0f;
}  // namespace

void SlicesOrderNextToEachOther::Start() {
    StartRoutine(StoreRestingPosition());
}

// The first slice's local position stands for all of them, so the slices must sit alike in their
// slots.
engine::Routine SlicesOrderNextToEachOther::StoreRestingPosition() {
    co_await engine::WaitForSeconds{0.1f};
    if (Slice* first = GetComponentInChildren<Slice>(true))
        startLocalPosOfSlice = first->transform().localPosition();
}

void SlicesOrderNextToEachOther::TryToOrderSlices() {
    if (ordering_.running) StopRoutine(ordering_.handle);
    // Set before the start, so that a routine which ends at once can still clear it.
    ordering_.running = true;
    ordering_.handle = StartRoutine(OrderSlices());
}

bool SlicesOrderNextToEachOther::IsOrdering() const {
    return ordering_.running;
}

bool SlicesOrderNextToEachOther::IsAnySliceMoving() const {
    for (const Slice* s : GetComponentsInChildren<Slice>())
        if (s->isMoving) return true;
    return false;
}

bool SlicesOrderNextToEachOther::AreAllSlicesArrivedToStartPos() const {
    for (const Slice* s : GetComponentsInChildren<Slice>())
        if (Vector3::Distance(s->transform().localPosition(), startLocalPosOfSlice) > kArrivalDistance)
            return false;
    return true;
}

int SlicesOrderNextToEachOther::GetActiveSlicesCount() const {
    int n = 0;
    // Slots are counted by activity in the hierarchy, so an inactive pie counts as 0.
    for (const Transform* slot : transform().children())
        if (slot->gameObject().activeInHierarchy()) ++n;
    return n;
}

void SlicesOrderNextToEachOther::SetUpVariables(int prevIndex, int tempIndex) {
    (void)prevIndex;
    const Transform& t = transform();
    // Slot 0 has no slot before it to trade with; an index out of range leaves the temp fields
    // unchanged.
    if (tempIndex < 1 || tempIndex >= t.childCount()) return;
    tempMovingChild = &t.GetChild(tempIndex)->gameObject();
    tempSwitchingDisabledChild = &t.GetChild(tempIndex - 1)->gameObject();
    tempTargetLocalRot = t.GetChild(tempIndex - 1)->localRotation();
}

// With slots 0, 2 and 3 of six lit, slot 2 stands after a gap and slot 5 is dark, so 2 is picked.
// With 0, 4 and 5 lit the group wraps and the answer is true.
bool SlicesOrderNextToEachOther::AreSlicesNextToEachOther() {
    const Transform& t = transform();
    const int n = t.childCount();
    int previous = -1;
    for (int i = 0; i < n; ++i) {
        if (!t.GetChild(i)->gameObject().activeInHierarchy()) continue;
        if (previous >= 0 && i >= previous + 2) {
            // A gap after slot 0 is the group wrapping round from the last slot.
            const bool wraps = previous == 0 && t.GetChild(n - 1)->gameObject().activeInHierarchy();
            if (!wraps) {
                SetUpVariables(previous, i);
                return false;
            }
        }
        previous = i;
    }
    return true;
}

void SlicesOrderNextToEachOther::LayOutSlots() {
    Transform& t = transform();
    const int n = t.childCount();
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        Transform* slot = t.GetChild(i);
        slot->SetLocalRotation(Quaternion::identity);
        slot->Rotate(Vector3::up, 360.0f / static_cast<float>(n) * static_cast<float>(i + 1),
                     engine::Space::Self);
    }
}

engine::Routine SlicesOrderNextToEachOther::OrderSlices() {
    Transform& t = transform();
    while (!AreAllSlicesArrivedToStartPos() || IsAnySliceMoving()) co_await engine::WaitForSeconds{0.1f};

    for (;;) {
        // Removes the small offset that the arrival test tolerates.
        for (Slice* s : GetComponentsInChildren<Slice>(true))
            s->transform().SetLocalPosition(startLocalPosOfSlice);
        // The second test also fills the temp fields used below, so it has to run before they are
        // read.
        if (GetActiveSlicesCount() == 0 || AreSlicesNextToEachOther()) break;

        Transform* moving = tempMovingChild ? &tempMovingChild->transform() : nullptr;
        if (!moving || moving->parent() != &t) break;
        // The lit slot takes the lower index and the dark one moves up; the turn below makes the
        // angles follow.
        moving->SetSiblingIndex(moving->GetSiblingIndex() - 1);

        bool ordered = false;
        for (;;) {
            co_await engine::EndOfFrame{};
            // Fetched again after each wait, because the slot may have been destroyed in the
            // meantime.
            moving = tempMovingChild ? &tempMovingChild->transform() : nullptr;
            if (!moving) break;
            moving->SetLocalRotation(
                Quaternion::RotateTowards(moving->localRotation(), tempTargetLocalRot,
                                          kTurnDegreesPerSecond * engine::Time::deltaTime()));
            // |dot|: q and -q are one rotation, and a signed test could wait for ever.
            if (std::fabs(Quaternion::Dot(moving->localRotation(), tempTargetLocalRot)) > 0.999999f) {
                // The test passes within roughly 0.16 degrees, and this removes the rest. The dark
                // slot then turns one place forward, 60 degrees with six slots, so the two have
                // exchanged angles.
                moving->SetLocalRotation(tempTargetLocalRot);
                if (engine::GameObject* dark = tempSwitchingDisabledChild.get())
                    dark->transform().Rotate(Vector3::up, 360.0f / static_cast<float>(t.childCount()),
                                             engine::Space::Self);
                ordered = AreSlicesNextToEachOther();
                break;
            }
        }
        if (ordered || !moving) break;
    }
    LayOutSlots();
    ordering_.running = false;
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::SlicesOrderNextToEachOther);
