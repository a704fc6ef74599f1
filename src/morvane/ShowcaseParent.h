#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/math/Color.h"
#include "morvane/SelectAndJumpRoot.h"

namespace Morvane {

class GridChildrenAreSelectable;

// The root above one board: its cells, offer slots, check queue and counters. The template's
// components of one board find each other through it; its operations are read-only queries over
// the objects beneath it.
class ShowcaseParent : public engine::ComponentT<ShowcaseParent, SelectAndJumpRoot> {
  public:
    bool ifFailedThenSelectOtherStack = false;

    bool SelectsOtherStackIfFailed() const override { return ifFailedThenSelectOtherStack; }

    // Any piece beneath this root in flight.
    bool IsAnyStackJumping() const override;
    // Any active shrink-and-destroy component anywhere in the scene (cleared pieces are detached
    // from their cell, so they are no longer beneath any root).
    bool IsAnyStackDestroying() const;
    // Pieces of this board in flight right now.
    int CountJumpingStacks() const;
    // Every progress bar beneath this root re-reads its cell (pieces arrived, left or cleared).
    void CheckProgressBars() const;
    // The root above `c`, when there is one, checks its progress bars.
    static void CheckProgressBarsAbove(const engine::Component& c);

    // Any idle spin (RotateConstantly) beneath this root switched on.
    bool IsAnyStackRotating() const override;

    // The tap-to-sort variant's lifted pieces.
    bool IsSelectableLevitating() const override;
    void SetLevitatingToFalseInAllChildren();
    engine::Color GetLevitatingColor() const override;
    GridChildrenAreSelectable* GetTempSelectedGridStack() const override;
    // Select-and-jump cells not blocked by a marker, in hierarchy order; the second list keeps
    // only those that accept dealt pieces.
    std::vector<GridChildrenAreSelectable*> GetActiveGrids() const;
    std::vector<GridChildrenAreSelectable*> GetActiveGridsWhichCanBeDealtCardToo() const;
    // The board's dealing button is dealing; a board without one never is.
    bool IsDealing() const override;

    ENGINE_FIELDS(ifFailedThenSelectOtherStack)
};

}  // namespace Morvane
