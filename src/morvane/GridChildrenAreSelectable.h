#pragma once

#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "morvane/PieceCell.h"

namespace Morvane {

// A cell of the tap-to-sort variant. Tapping it lifts the run of one colour on top of its stack;
// tapping another cell while a run is lifted sends the run there, one piece every 0.05 s, when
// that cell is empty or shows the same top colour; otherwise the run sinks back and the tapped
// cell plays its refusal clip. Slot k (from 1) is at the cell + axis * distance * k.
class GridChildrenAreSelectable : public engine::ComponentT<GridChildrenAreSelectable, PieceCell> {
  public:
    bool onlyOneCanBeSelectedAtOnce = false;
    engine::Vector3 axisForStackingNextPos{0, 1, 0};
    int leaveEmptyStack = 0;
    float distanceOfStackedObjects = 0.104f;
    std::string paymentFailedAnimName = "NoMatchGridRotate";
    bool ifFailedThenSelectOtherStack = false;

    void Start() override;

    bool CanGetMoreStack(bool areThereLockedSlots) const;
    engine::Vector3 GetNextEmptyPos() const;
    engine::Vector3 GetPos(int posIndex) const override;
    engine::Color GetTopChildColor() const;
    bool IsLevitating() const;
    void LevitateChildren();
    void TryToJump();
    void StartToJump(GridChildrenAreSelectable* targetGrid);
    engine::Routine Jump(engine::Ref<GridChildrenAreSelectable> targetGrid);

    // A tap on the cell or on one of its pieces, once the caller's busy tests have passed: lift or
    // put down this cell's run, or send the lifted run here.
    void HandleTap();
    // A tap on one of this cell's selectable pieces: ignored while the board deals or any of its
    // pieces is in flight (a spin does not block it, unlike a tap on the cell), else HandleTap().
    void HandlePieceTap() override;
    void OnPointerDown(const engine::PointerEventData& e) override;

  private:
    void Refuse(GridChildrenAreSelectable& source);
    void PlayFailedMatchSound();

    ENGINE_FIELDS(onlyOneCanBeSelectedAtOnce, axisForStackingNextPos, leaveEmptyStack,
                  distanceOfStackedObjects, paymentFailedAnimName, ifFailedThenSelectOtherStack)
};

}  // namespace Morvane
