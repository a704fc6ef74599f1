/*
 * Turns pointer events into a carried stack and, on release, a glide. FollowCursor moves the
 * container and keeps tempCollidingGrid on the nearest free cell under it; PlaceOnTarget reads
 * that reference and starts MoveToPosition, or MoveBackToOriginalPosition when there is no usable
 * cell. Both glides are routines that raise isMovingBack, which press, drag and release test so
 * that a second glide does not start over the first. HighlightGrid repaints the cells of the whole
 * board, so containers under one ShowcaseParent share that state. Landing reparents the pieces,
 * asks the cell for its check and then lets the refill respawn.
 */
#include "morvane/Draggable.h"

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/ColorManager.h"
#include "morvane/Host.h"
#include "morvane/OfferRefill.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SoundsManagerForTemplate.h"
#include "morvane/SphereCaster.h"

namespace Morvane {

using engine::GameObject;
using engine::Vector3;

// The slot position and the refill are captured while the container still sits in its slot.
// MoveToPosition may detach the container before it calls the refill, so looking the refill up at
// that point would come too late.
void Draggable::Start() {
    GameObject& go = gameObject();
    thisCollider = go.GetComponent<engine::BoxCollider>();
    if (ShowcaseParent* root = go.GetComponentInParent<ShowcaseParent>())
        neighboursCheckingQueue = root->gameObject().GetComponentInChildren<CheckNeighboursQueue>();
    mainCam = engine::Camera::main();
    sphereCaster = go.GetComponent<SphereCaster>();
    originalPosition = transform().position();
    tempSpawnerParent = go.GetComponentInParent<OfferRefill>();
    if (const GameObject* prefab = gridHighlightPrefab.get()) {
        GameObject* marker = engine::Instantiate(*prefab);
        marker->SetActive(false);
        tempGridHighlightObj = marker;
    }
}

void Draggable::OnDestroy() {
    // The marker sits at the top of the scene, not under the container: it goes with the
    // container instead of piling up, one per offered stack.
    if (GameObject* marker = tempGridHighlightObj.get()) engine::Destroy(marker);
}

void Draggable::Update() {
    if (engine::Input::GetMouseButtonUp(0) && !Host::Get().AnyPowerUpActive()) HighlightGrid(false);
}

// A missing queue or board root refuses nothing: the checks that need them are passed over.
bool Draggable::Refused() const {
    if (Host::Get().AnyPowerUpActive() || !canDrag) return true;
    if (onlyCanDragIfHasChildren && transform().childCount() == 0) return true;
    // A board the camera is not looking at takes no moves from the player.
    if (const CheckNeighboursQueue* q = neighboursCheckingQueue.get(); q && !q->IsFocused()) return true;
    if (cannotDragWhileCheckingNeighbours)
        if (const CheckNeighboursQueue* q = neighboursCheckingQueue.get(); q && !q->GetQueue().empty())
            return true;
    if (cannotDragWhileStackPieceIsJumping)
        if (const ShowcaseParent* root = gameObject().GetComponentInParent<ShowcaseParent>();
            root && root->IsAnyStackJumping())
            return true;
    return false;
}

Vector3 Draggable::PointerPosition() const {
    // With fingerClearance 0.1 on a screen 2000 pixels high, a touch at y 500 counts as y 700; a
    // mouse gets no lift.
    const float lift =
        pointerTouch_ ? fingerClearance * static_cast<float>(engine::Camera::screenHeight()) : 0.0f;
    return Vector3(pointer_.x, pointer_.y + lift, 0.0f);
}

Vector3 Draggable::GetMousePos() const {
    const engine::Camera* cam = mainCam.get();
    return cam ? cam->WorldToScreenPoint(transform().position()) : Vector3::zero;
}

void Draggable::OnPointerDown(const engine::PointerEventData& e) {
    pointer_ = e.position;
    pointerTouch_ = e.touch;
    // A stack gliding onto its cell (or back to its slot) is on its way: lifting it would aim it
    // at another cell while its pieces land on the first.
    if (Refused() || isMovingBack) return;
    // Stores the grab offset, with the container's screen z negated. Pointer (500, 300, 0) and
    // container (480, 310, 12) give (20, -10, -12); FollowCursor subtracts this from the pointer
    // and gets (480, 310, 12) back, so the unprojection starts from the container's own place and
    // depth.
    mousePosition = PointerPosition() - GetMousePos();
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Stack_Selected();
    if (startMovingAtMouseClick) FollowCursor();
}

void Draggable::OnDrag(const engine::PointerEventData& e) {
    pointer_ = e.position;
    pointerTouch_ = e.touch;
    if (Refused() || isMovingBack) return;
    if (disableMeshRendererOnDrag) SetOwnMeshVisible(false);
    FollowCursor();
}

void Draggable::ReturnIfDisplaced() {
    // canDrag is false once a container has settled on a cell, so a late release cannot pull it
    // off again; a running glide is left to finish.
    if (!canDrag || isMovingBack) return;
    if (transform().position() == originalPosition) return;
    StartRoutine(MoveBackToOriginalPosition());
}

void Draggable::PlaceOnTarget() {
    GameObject* cell = tempCollidingGrid.get();
    CheckNeighbours* checker = cell ? cell->GetComponent<CheckNeighbours>() : nullptr;
    if (checker) {
        Host::Get().StackPlaced();
        ResetCellColor(cell);
        StartRoutine(MoveToPosition(checker->GetNextPosition()));
    } else {
        StartRoutine(MoveBackToOriginalPosition());
    }
}

void Draggable::CancelCarry() {
    HighlightGrid(false);
    if (GameObject* cell = tempCollidingGrid.get()) ResetCellColor(cell);
    tempCollidingGrid = nullptr;
    if (disableMeshRendererOnDrag) SetOwnMeshVisible(true);
    ReturnIfDisplaced();
}

void Draggable::OnPointerUp(const engine::PointerEventData& e) {
    pointer_ = e.position;
    pointerTouch_ = e.touch;
    if (e.cancelled) {
        CancelCarry();
        return;
    }
    if (Refused()) {
        ReturnIfDisplaced();
        return;
    }
    // One release may also end the drag gesture; only one glide may run.
    if (isMovingBack) return;
    if (canPlaceAnywhere)
        StartRoutine(MoveToPosition(transform().position() - Vector3::up * fixedHeight));
    else
        PlaceOnTarget();
    if (SoundsManagerForTemplate* sounds = SoundsManagerForTemplate::Find(*this))
        sounds->PlaySound_Stack_Moved();
    HighlightGrid(false);
}

void Draggable::OnEndDrag(const engine::PointerEventData& e) {
    pointer_ = e.position;
    pointerTouch_ = e.touch;
    if (e.cancelled) {
        CancelCarry();
        return;
    }
    if (Host::Get().AnyPowerUpActive() || !canDrag) {
        ReturnIfDisplaced();
        return;
    }
    if (isMovingBack) return;
    PlaceOnTarget();
}

void Draggable::ResetCellColor(GameObject* cell) {
    if (!cell) return;
    if (ColorManager* cm = cell->GetComponent<ColorManager>()) cm->ResetColorToDefault();
}

void Draggable::FollowCursor() {
    engine::Camera* cam = mainCam.get();
    if (!cam) return;
    const Vector3 pointer = PointerPosition();
    const Vector3 w = cam->ScreenToWorldPoint(pointer - mousePosition);

    // The unprojected point is the fallback for x and z: a ray that hits the ground layer replaces
    // both with the hit point plus dragOffset. The height is set apart from the pointer below.
    float x = w.x, z = w.z;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(cam->ScreenPointToRay(pointer), hit, std::numeric_limits<float>::infinity(),
                                 kGroundLayerMask)) {
        x = hit.point.x + dragOffset.x;
        z = hit.point.z + dragOffset.z;
    }
    const float y = isHeightRelativeToStartPos ? originalPosition.y + fixedHeight : fixedHeight;
    Vector3 next(x, y, z);

    if (next != transform().position()) {
        std::vector<GameObject*> hits;
        if (SphereCaster* caster = sphereCaster.get()) hits = caster->CastSphere(next);
        if (!hits.empty()) {
            // The result is null when every cell hit already has children; tempCollidingGrid then
            // becomes null too, and a release sends the stack back.
            GameObject* target = FindClosestObject(next, hits);
            // The cell left behind goes dark even when no other container resets the board (the
            // last offer) and it is out of reach already.
            if (GameObject* previous = tempCollidingGrid.get(); previous && previous != target)
                ResetCellColor(previous);
            tempCollidingGrid = target;
            // Clearing comes before HighlightGrid(true); the other way round it would wipe the
            // colour just given to the target.
            for (GameObject* h : hits) ResetCellColor(h);
            HighlightGrid(true);
        } else if (GameObject* cell = tempCollidingGrid.get()) {
            ResetCellColor(cell);
            tempCollidingGrid = nullptr;
        }
    }
    // Snapping is applied after the search, which used the position derived from the pointer, so
    // moving the pointer can still pull the stack away. The cell's full position, height included,
    // replaces the computed one.
    if (isSnappingToGrid)
        if (GameObject* cell = tempCollidingGrid.get()) next = cell->transform().position();
    transform().SetPosition(next);
}

// Switching on first switches the other containers off. That call goes one level deep, because the
// off branch returns before the loop over containers.
void Draggable::HighlightGrid(bool isSettingOn) {
    ShowcaseParent* root = gameObject().GetComponentInParent<ShowcaseParent>();
    if (!isSettingOn) {
        if (root)
            for (CheckNeighbours* cell : root->gameObject().GetComponentsInChildren<CheckNeighbours>())
                if (cell->isActiveAndEnabled()) ResetCellColor(&cell->gameObject());
        if (GameObject* marker = tempGridHighlightObj.get()) marker->SetActive(false);
        return;
    }
    if (root)
        for (Draggable* other : root->gameObject().GetComponentsInChildren<Draggable>())
            if (other != this) other->HighlightGrid(false);
    // Painted after the loop above, since the others' HighlightGrid(false) resets the cells of the
    // same board, this one included.
    GameObject* cell = tempCollidingGrid.get();
    if (cell)
        if (ColorManager* cm = cell->GetComponent<ColorManager>()) cm->ChangeColor(gridHighlightedColor);
    if (GameObject* marker = tempGridHighlightObj.get(); marker && cell) {
        marker->transform().SetPosition(cell->transform().position());
        marker->SetActive(true);
        marker->transform().SetPosition(marker->transform().position() + gridHighlightPlacementOffset);
    }
}

GameObject* Draggable::FindClosestObject(Vector3 pos1, const std::vector<GameObject*>& objectsToCheck) {
    GameObject* best = nullptr;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (GameObject* o : objectsToCheck) {
        // A cell with children is occupied and cannot be a target, however near. Squared distances
        // keep the order of the real ones: a free cell at distance 3 (9) beats one at 4 (16),
        // while an occupied one at 1 is passed over.
        if (!o || o->transform().childCount() > 0) continue;
        const float d = (o->transform().position() - pos1).SqrMagnitude();
        if (d < bestSqr) {
            bestSqr = d;
            best = o;
        }
    }
    return best;
}

// Unlike the overload above, this one also accepts objects that have children.
GameObject* Draggable::FindClosestObject(const engine::Transform& obj1,
                                         const std::vector<GameObject*>& objectsToCheck) {
    GameObject* best = nullptr;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (GameObject* o : objectsToCheck) {
        if (!o) continue;
        const float d = (o->transform().position() - obj1.position()).SqrMagnitude();
        if (d < bestSqr) {
            bestSqr = d;
            best = o;
        }
    }
    return best;
}

void Draggable::SetOwnMeshVisible(bool visible) {
    if (engine::MeshRenderer* r = gameObject().GetComponent<engine::MeshRenderer>()) r->SetEnabled(visible);
}

engine::Routine Draggable::MoveToPosition(Vector3 targetPos) {
    isMovingBack = true;
    // The cell this glide was aimed at is the one the pieces go to, whatever happens meanwhile.
    const engine::Ref<GameObject> target = tempCollidingGrid;
    // Remembers that there was a cell at all. After the glide, a null target alone could not tell
    // a cell that has gone from a glide that had none.
    const bool towardsCell = static_cast<bool>(target);
    glidingToCell_ = towardsCell;
    // The exact comparison relies on MoveTowards returning the target itself once it is within one
    // step; movementSpeed 5 and a frame of 0.02 s make steps of 0.1. movementSpeed must be above
    // 0, or the loop does not end.
    while (transform().position() != targetPos) {
        transform().SetPosition(Vector3::MoveTowards(transform().position(), targetPos,
                                                     movementSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
    }
    isMovingBack = false;
    glidingToCell_ = false;

    GameObject* cell = target.get();
    // The cell may have been taken while this stack glided (another stack landed first) or be
    // gone altogether: a cell holds one stack, so this one returns to its slot.
    if (towardsCell && (!cell || cell->transform().childCount() > 0)) {
        // canDrag is still true here, so the stack can be picked up again once it is back. The
        // return glide also restores the mesh, which this early exit skips.
        tempCollidingGrid = nullptr;
        StartRoutine(MoveBackToOriginalPosition());
        co_return;
    }
    if (cell) {
        engine::Transform& cellT = cell->transform();
        CheckNeighbours* checker = cell->GetComponent<CheckNeighbours>();
        canDrag = false;
        engine::Transform& self = transform();
        // A container with children, or one without a ColorManager, hands over its children.
        // Otherwise it is a single coloured piece and goes onto the cell itself.
        if (self.childCount() > 0 || !gameObject().GetComponent<ColorManager>()) {
            Host& host = Host::Get();
            std::vector<engine::Transform*> pieces;
            pieces.reserve(static_cast<size_t>(self.childCount()));
            // The children are gathered before any is moved, because reparenting shrinks the list
            // being indexed. Moving pieces A, B, C inside this loop would take A, then find C at
            // index 1 and leave B behind.
            for (int i = 0; i < self.childCount(); ++i) {
                pieces.push_back(self.GetChild(i));
                if (host.PlayerLevel() == 0) host.CheckPointUpdated();
            }
            for (engine::Transform* p : pieces) p->SetParent(&cellT, true);
            if (checker) checker->StartCheckNeighbourColorsCoroutine(0, false);
            // The container leaves its slot before the refill is asked to respawn. With
            // snapBackToStartPosAfterDragFinished it keeps its parent, returns at once without a
            // glide and can be dragged again.
            if (!snapBackToStartPosAfterDragFinished) self.SetParent(nullptr, true);
            if (OfferRefill* refill = tempSpawnerParent.get()) refill->TryToRespawn();
            if (destroyAfterDragFinished) engine::Destroy(&gameObject());
            if (snapBackToStartPosAfterDragFinished) {
                canDrag = true;
                self.SetPosition(originalPosition);
            }
        } else {
            self.SetParent(&cellT, true);
            if (checker) checker->StartCheckNeighbourColorsCoroutine(0, false);
        }
    }
    if (disableMeshRendererOnDrag) SetOwnMeshVisible(true);
}

// Shares isMovingBack with the other glide, so presses and drags are ignored until the slot is
// reached.
engine::Routine Draggable::MoveBackToOriginalPosition() {
    isMovingBack = true;
    while (transform().position() != originalPosition) {
        transform().SetPosition(Vector3::MoveTowards(transform().position(), originalPosition,
                                                     movementSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
    }
    if (disableMeshRendererOnDrag) SetOwnMeshVisible(true);
    isMovingBack = false;
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::Draggable);
