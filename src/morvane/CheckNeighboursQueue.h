#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace Morvane {

class CheckNeighbours;
class ShowcaseParent;

// One per board: every neighbour-check request of the board goes through this first-in-first-out
// queue, so only one cell examines its neighbours at a time. The entry being served stays at the
// head until its pass ends. When a pass ends with nothing left, the board is quiet: "No One To
// Jump" is logged and the host runs its clearing pass and full-board test.
class CheckNeighboursQueue : public engine::ComponentT<CheckNeighboursQueue> {
  public:
    std::vector<engine::Ref<CheckNeighbours>> queue;
    engine::Ref<CheckNeighbours> currentlyChecking;
    engine::Ref<ShowcaseParent> showcaseParent;

    void Start() override;
    void Update() override;

    // Request a turn (no duplicate test); dropped when the camera is not on this board.
    void AddToQueue(CheckNeighbours* newCheck);
    // End of a queued pass.
    void RemoveFromQueue(CheckNeighbours* removableCheck);
    void TryToDoCheck();
    const std::vector<engine::Ref<CheckNeighbours>>& GetQueue() const { return queue; }

    // End of a pass started outside the queue (the swap power-up). It never touches the queue's
    // entries or the pass being served; it only reports a quiet board when the queue is idle.
    void OutsidePassEnded();

    bool IsIdle() const { return !serving_ && queue.empty(); }
    // The main camera sits under this board's showcase root (or there is no camera to ask).
    bool IsFocused() const;

  private:
    // Set while a queued pass runs, so a pass whose cell died or was switched off in the middle
    // can be noticed and the queue moved on instead of waiting for good.
    bool serving_ = false;
    void DropUnservable();
    ShowcaseParent* Root();

    ENGINE_FIELDS(queue, currentlyChecking, showcaseParent, serving_)
};

}  // namespace Morvane
