#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class Camera;
}  // namespace engine

namespace Morvane {

class OfferRefill;
class CheckNeighboursQueue;
class SphereCaster;

// The player's one move, on every offered container: pick the stack up, carry it over the board
// while the free cell under it lights up, and let go. Released over a free cell the stack glides
// onto it, its pieces become the cell's stack and the cell asks for a neighbour check; released
// anywhere else it glides back to its slot.
class Draggable : public engine::ComponentT<Draggable> {
  public:
    engine::Vector3 dragOffset{0, 0, 0};
    // Touch only: the carried stack rides this fraction of the screen height above the finger, so
    // that the finger hides neither the stack nor the cell under it (0: right under the finger).
    float fingerClearance = 0;
    bool cannotDragWhileCheckingNeighbours = false;
    bool cannotDragWhileStackPieceIsJumping = false;
    bool onlyCanDragIfHasChildren = false;
    bool disableMeshRendererOnDrag = false;
    bool destroyAfterDragFinished = true;
    bool snapBackToStartPosAfterDragFinished = false;
    bool isSnappingToGrid = false;
    bool startMovingAtMouseClick = true;
    bool canPlaceAnywhere = false;
    float movementSpeed = 5.0f;
    engine::Vector3 originalPosition{0, 0, 0};
    engine::Vector3 mousePosition{0, 0, 0};
    bool isMovingBack = false;
    engine::Ref<engine::Camera> mainCam;
    bool isHeightRelativeToStartPos = true;
    float fixedHeight = 1.0f;
    engine::Ref<engine::BoxCollider> thisCollider;
    engine::Ref<SphereCaster> sphereCaster;
    engine::Ref<engine::GameObject> tempCollidingGrid;
    engine::Color gridHighlightedColor{0, 0, 0, 0};
    engine::Ref<engine::GameObject> gridHighlightPrefab;
    engine::Ref<engine::GameObject> tempGridHighlightObj;
    engine::Vector3 gridHighlightPlacementOffset{0, 0, 0};
    bool canDrag = true;
    engine::Ref<OfferRefill> tempSpawnerParent;
    engine::Ref<CheckNeighboursQueue> neighboursCheckingQueue;

    // The layer of the ground under the board that the pointer ray looks for.
    static constexpr int kGroundLayerMask = 1 << 7;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;

    // The container's position on screen.
    engine::Vector3 GetMousePos() const;
    void FollowCursor();
    void HighlightGrid(bool isSettingOn);
    // The nearest of the objects that have no children (the first of equally near ones).
    static engine::GameObject* FindClosestObject(engine::Vector3 pos1,
                                                 const std::vector<engine::GameObject*>& objectsToCheck);
    static engine::GameObject* FindClosestObject(const engine::Transform& obj1,
                                                 const std::vector<engine::GameObject*>& objectsToCheck);
    engine::Routine MoveToPosition(engine::Vector3 targetPos);
    engine::Routine MoveBackToOriginalPosition();
    // Released over a cell and gliding onto it: no longer on offer, though still in its slot
    // until it lands. (Not a flight: IsAnyStackJumping() does not count it.)
    bool IsGlidingToCell() const { return glidingToCell_; }

  private:
    // The pick-up refusal shared by press, drag and release.
    bool Refused() const;
    void PlaceOnTarget();
    // A release that may not place the stack still returns it to its slot rather than leaving it
    // hanging where it was let go.
    void ReturnIfDisplaced();
    // The gesture was broken off (focus lost, touch cancelled): nothing is placed.
    void CancelCarry();
    void SetOwnMeshVisible(bool visible);
    void ResetCellColor(engine::GameObject* cell);
    engine::Vector3 PointerPosition() const;

    // The pointer as the last event of the gesture saw it (screen pixels, depth 0), and whether
    // the gesture is a finger's.
    engine::Vector2 pointer_;
    bool pointerTouch_ = false;
    bool glidingToCell_ = false;

    ENGINE_FIELDS(dragOffset, fingerClearance, cannotDragWhileCheckingNeighbours,
                  cannotDragWhileStackPieceIsJumping, onlyCanDragIfHasChildren, disableMeshRendererOnDrag,
                  destroyAfterDragFinished, snapBackToStartPosAfterDragFinished, isSnappingToGrid,
                  startMovingAtMouseClick, canPlaceAnywhere, movementSpeed, originalPosition, mousePosition,
                  isMovingBack, mainCam, isHeightRelativeToStartPos, fixedHeight, thisCollider, sphereCaster,
                  tempCollidingGrid, gridHighlightedColor, gridHighlightPrefab, tempGridHighlightObj,
                  gridHighlightPlacementOffset, canDrag, tempSpawnerParent, neighboursCheckingQueue, pointer_,
                  pointerTouch_, glidingToCell_)
};

}  // namespace Morvane
