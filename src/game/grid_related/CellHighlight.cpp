/*
 * Swaps a renderer's colour for the highlight and back, keeping one saved colour.
 */
#include "game/grid_related/CellHighlight.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "morvane/RenderAccess.h"

void CellHighlight::SetHighlight(bool on) {
    // A second switch-on would otherwise save the highlight as the colour to restore.
    if (on == on_) return;
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (on) saved_ = Morvane::MaterialColor(renderer);
    Morvane::SetMaterialColor(renderer, on ? highlightColor : saved_);
    on_ = on;
}

ENGINE_FIELD_CODE(CellHighlight);
