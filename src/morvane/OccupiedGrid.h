#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "morvane/LockTypeSetting.h"

namespace Morvane {

// Cell state: blocks a board cell with one marker child (occupied or locked). A cell is blocked
// exactly when it has such a child; the component keeps nothing else but two one-frame requests.
class OccupiedGrid : public engine::ComponentT<OccupiedGrid, LockTypeSetting> {
  public:
    enum class LockType { Locked = 0, Occupied = 1 };

    engine::Vector3 occupiedOffset{0, 0, 0};
    bool setGridOccupied = false;
    bool setGridFree = false;
    LockType lockType = LockType::Occupied;
    engine::Ref<engine::GameObject> lockedGridPrefab;
    engine::Ref<engine::GameObject> occupiedGridPrefab;
    bool canDealToThisGrid = true;
    bool canOverwriteValuesByUI = true;
    engine::Event<> OnOverwriteValue;

    // The marker child, found by lower-case substring of the child's name; nullptr when none.
    engine::GameObject* GetOccupiedChildGrid() const;
    bool IsOccupied() const { return GetOccupiedChildGrid() != nullptr; }
    bool CanDealCard() const { return canDealToThisGrid; }
    // Called when the cell is bought: the buyable cover goes at the end of the frame.
    void UnlockThisGrid(engine::GameObject* buyableGrid);
    void ReverseGridOccupy();
    void OverwriteValue_LockType(int selectedIndex) override;

    void Update() override;

  private:
    void CreateMarker();

    ENGINE_FIELDS(occupiedOffset, setGridOccupied, setGridFree, lockType, lockedGridPrefab,
                  occupiedGridPrefab, canDealToThisGrid, canOverwriteValuesByUI, OnOverwriteValue)
};

}  // namespace Morvane
