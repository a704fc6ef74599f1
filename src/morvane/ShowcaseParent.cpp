/*
 * Answers questions about one board by searching the objects beneath the root at the moment of the
 * call, so no list has to be kept up to date as pieces come and go. The lifted run is found
 * through the first piece whose isLevitating is set; its colour and its cell are both derived from
 * that piece. The destroying test is the exception, as it covers the whole scene.
 */
#include "morvane/ShowcaseParent.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "morvane/ColorManager.h"
#include "morvane/DealingButton.h"
#include "morvane/FlightList.h"
#include "morvane/GridChildrenAreSelectable.h"
#include "morvane/OccupiedGrid.h"
#include "morvane/ProgressBar.h"
#include "morvane/RotateConstantly.h"
#include "morvane/ScaleDownAndDestroy.h"
#include "morvane/SelectableAfterPlaced.h"

namespace Morvane {

bool ShowcaseParent::IsAnyStackJumping() const {
    // One flight settles the answer, whereas CountJumpingStacks needs the full number.
    return CountFlightsUnder(gameObject(), 1) > 0;
}

void ShowcaseParent::CheckProgressBars() const {
    for (ProgressBar* bar : gameObject().GetComponentsInChildren<ProgressBar>()) bar->CheckProgress();
}

void ShowcaseParent::CheckProgressBarsAbove(const engine::Component& c) {
    if (const ShowcaseParent* root = c.GetComponentInParent<ShowcaseParent>()) root->CheckProgressBars();
}

bool ShowcaseParent::IsAnyStackRotating() const {
    for (RotateConstantly* spin : gameObject().GetComponentsInChildren<RotateConstantly>())
        if (spin->IsRotating()) return true;
    return false;
}

int ShowcaseParent::CountJumpingStacks() const {
    return CountFlightsUnder(gameObject());
}

bool ShowcaseParent::IsAnyStackDestroying() const {
    return ScaleDownAndDestroy::AnyActive();
}

namespace {

// The levitation queries share this search, so they agree on the piece as long as nothing changes
// between the calls.
SelectableAfterPlaced* FirstLevitating(const engine::GameObject& root) {
    for (SelectableAfterPlaced* s : root.GetComponentsInChildren<SelectableAfterPlaced>())
        if (s->isLevitating) return s;
    return nullptr;
}

}  // namespace

bool ShowcaseParent::IsSelectableLevitating() const {
    return FirstLevitating(gameObject()) != nullptr;
}

// Clears the flag alone: positions, outlines and canLevitate stay as they are.
void ShowcaseParent::SetLevitatingToFalseInAllChildren() {
    for (SelectableAfterPlaced* s : gameObject().GetComponentsInChildren<SelectableAfterPlaced>(true))
        s->SetLevitating(false);
}

// White is also the answer when nothing is lifted or the piece has no ColorManager, so use
// IsSelectableLevitating to tell whether a run is up.
engine::Color ShowcaseParent::GetLevitatingColor() const {
    const SelectableAfterPlaced* s = FirstLevitating(gameObject());
    const ColorManager* cm = s ? s->gameObject().GetComponentInChildren<ColorManager>() : nullptr;
    return cm ? cm->GetColor() : engine::Color::white;
}

GridChildrenAreSelectable* ShowcaseParent::GetTempSelectedGridStack() const {
    const SelectableAfterPlaced* s = FirstLevitating(gameObject());
    return s ? s->gameObject().GetComponentInParent<GridChildrenAreSelectable>() : nullptr;
}

std::vector<GridChildrenAreSelectable*> ShowcaseParent::GetActiveGrids() const {
    std::vector<GridChildrenAreSelectable*> out;
    for (GridChildrenAreSelectable* g : gameObject().GetComponentsInChildren<GridChildrenAreSelectable>()) {
        // A cell without an OccupiedGrid counts as free.
        const OccupiedGrid* state = g->GetComponent<OccupiedGrid>();
        if (!state || !state->IsOccupied()) out.push_back(g);
    }
    return out;
}

// Narrows GetActiveGrids and keeps its order. Of three cells, one without a marker, one occupied
// and one free but refusing cards, the first list holds two and this one holds only the first
// cell.
std::vector<GridChildrenAreSelectable*> ShowcaseParent::GetActiveGridsWhichCanBeDealtCardToo() const {
    std::vector<GridChildrenAreSelectable*> out;
    for (GridChildrenAreSelectable* g : GetActiveGrids()) {
        const OccupiedGrid* state = g->GetComponent<OccupiedGrid>();
        if (!state || state->CanDealCard()) out.push_back(g);
    }
    return out;
}

bool ShowcaseParent::IsDealing() const {
    const DealingButton* button = gameObject().GetComponentInChildren<DealingButton>(true);
    return button && button->IsDealingCards();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::ShowcaseParent);
