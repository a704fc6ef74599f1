#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/math/Color.h"

// The outline of a chosen cell (the swap power-up's first pick): tints the cell's own renderer
// while on and puts its colour back when switched off.
class CellHighlight : public engine::ComponentT<CellHighlight> {
  public:
    engine::Color highlightColor{1.0f, 0.85f, 0.2f, 1.0f};

    void SetHighlight(bool on);
    bool isOn() const { return on_; }

    ENGINE_FIELDS(highlightColor)

  private:
    bool on_ = false;
    engine::Color saved_{1, 1, 1, 1};
    ENGINE_RUNTIME(on_, saved_)
};
