#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sim/StateReporter.h"
#include "morvane/StackColors.h"

namespace Morvane {

// The colour of one piece or board cell. The colour itself lives only in the renderer's own
// material instance; this component reads and writes it and remembers the default to return to
// after a drag highlight.
class ColorManager : public engine::ComponentT<ColorManager>, public engine::StateReporter {
  public:
    bool visibleOnlyAfterSelectedColor = false;
    bool canSetUpNumberTextIfFound = true;
    bool chooseColorRandomlyAtStartFromStackColors = false;
    std::shared_ptr<StackColors> stackColors;
    engine::Ref<engine::MeshRenderer> thisRenderer;
    engine::Color defaultColor{0, 0, 0, 0};
    std::vector<std::shared_ptr<engine::Material>> MaterialsToUse;  // one per palette index
    bool isStack = false;

    engine::Color GetColor() const;
    void ChangeColor(const engine::Color& newColor);
    void ResetColorToDefault() { ChangeColor(defaultColor); }
    void SetCurrentColorAsDefault() { defaultColor = GetColor(); }
    // Writes the colour's palette number (index + 1, "0" outside the palette) into the active
    // world-space texts among the children.
    void SetUpNumberInStackBasedOnColor(const engine::Color& color);
    void SetVisibility(bool isVisible);
    void ColorizeBasedOnDropdownColor();

    void Awake() override;
    void Start() override;

    // The sim dump lists each piece's and cell's colour.
    void ReportState(engine::ReportedState& out) const override { out.color = GetColor(); }

  private:
    engine::MeshRenderer* Renderer();

    ENGINE_FIELDS(visibleOnlyAfterSelectedColor, canSetUpNumberTextIfFound,
                  chooseColorRandomlyAtStartFromStackColors, stackColors, thisRenderer, defaultColor,
                  MaterialsToUse, isStack)
};

}  // namespace Morvane
