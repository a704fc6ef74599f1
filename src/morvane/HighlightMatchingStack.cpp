/*
 * Creates one hidden marker at the cell's position plus an offset and switches it on request,
 * holding a reference so that it can be removed together with the cell.
 */
#include "morvane/HighlightMatchingStack.h"

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"
#include "morvane/ShowcaseParent.h"

namespace Morvane {

void HighlightMatchingStack::Start() {
    SpawnHighlightPrefab();
}

void HighlightMatchingStack::OnDestroy() {
    // The marker is not our child; without this it would outlive the cell it marks.
    if (engine::GameObject* marker = currentHighlightObject.get()) engine::Destroy(marker);
}

void HighlightMatchingStack::SpawnHighlightPrefab() {
    const engine::GameObject* prefab = highlightPrefab.get();
    // The existing marker blocks a second one, so repeated calls are harmless.
    if (!prefab || currentHighlightObject) return;
    engine::GameObject* marker =
        engine::Instantiate(*prefab, transform().position() + positionOffset, engine::Quaternion::identity);
    // Without a showcase root above the cell, the marker is left where Instantiate put it.
    if (ShowcaseParent* root = gameObject().GetComponentInParent<ShowcaseParent>())
        marker->transform().SetParent(&root->transform(), true);
    marker->SetActive(false);
    currentHighlightObject = marker;
}

void HighlightMatchingStack::Highlight(bool setOn) {
    if (engine::GameObject* marker = currentHighlightObject.get()) marker->SetActive(setOn);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::HighlightMatchingStack);
