/*
 * Finds the showcase root above the button and starts the forced matching test on each cell found
 * beneath it.
 */
#include "morvane/MergeStackButton.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/ShowcaseParent.h"

namespace Morvane {

MergeStackButton::MergeStackButton() {
    RegisterMethod("MergeStack", [this] { MergeStack(); });
}

void MergeStackButton::Start() {
    if (!showcaseParent) showcaseParent = GetComponentInParent<ShowcaseParent>();
}

void MergeStackButton::MergeStack() {
    // Looks again when Start found no root, or when the button is used before Start.
    if (!showcaseParent) showcaseParent = GetComponentInParent<ShowcaseParent>();
    ShowcaseParent* root = showcaseParent.get();
    // A press during dealing is dropped, not kept for later.
    if (!root || root->IsDealing()) return;
    for (CheckNeighbours* cell : root->gameObject().GetComponentsInChildren<CheckNeighbours>())
        cell->StartCheckMatchingColorsInStack(true);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::MergeStackButton);
