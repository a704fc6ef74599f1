#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Morvane {

// Optional, on a cell: a marker that shows while the cell's top run is complete. The marker lives
// under the showcase root, not under the cell, so it never counts as a piece.
class HighlightMatchingStack : public engine::ComponentT<HighlightMatchingStack> {
  public:
    engine::Ref<engine::GameObject> highlightPrefab;
    engine::Vector3 positionOffset{0, 0, 0};
    engine::Ref<engine::GameObject> currentHighlightObject;

    void Start() override;
    void OnDestroy() override;

    void Highlight(bool setOn);
    void SpawnHighlightPrefab();

    ENGINE_FIELDS(highlightPrefab, positionOffset, currentHighlightObject)
};

}  // namespace Morvane
