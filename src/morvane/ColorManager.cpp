/*
 * Reads and writes a colour through the renderer's material, with ChangeColor as the common path
 * for random, dropdown and reset colours. An object set to appear only after a colour is chosen is
 * hidden in Awake and shown again by ChangeColor. The number text is separate: ChangeColor leaves
 * it alone, and callers use SetUpNumberInStackBasedOnColor for it.
 */
#include "morvane/ColorManager.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/TextMesh.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/ColorSymbol.h"
#include "morvane/RenderAccess.h"
#include "morvane/UnlockedColors.h"

namespace Morvane {

engine::MeshRenderer* ColorManager::Renderer() {
    if (!thisRenderer) thisRenderer = gameObject().GetComponent<engine::MeshRenderer>();
    return thisRenderer.get();
}

void ColorManager::Awake() {
    thisRenderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (visibleOnlyAfterSelectedColor) SetVisibility(false);
}

void ColorManager::Start() {
    thisRenderer = gameObject().GetComponent<engine::MeshRenderer>();
    // The default is read before the random pick, so it holds the colour the material had until
    // then.
    defaultColor = MaterialColor(thisRenderer.get());
    if (chooseColorRandomlyAtStartFromStackColors && stackColors && !stackColors->colors.empty()) {
        const int n = static_cast<int>(stackColors->colors.size());
        ChangeColor(stackColors->colors[engine::Random::Global().Range(0, n)]);
    }
}

engine::Color ColorManager::GetColor() const {
    // A const method cannot fill the cached reference, so the renderer is looked up for this call
    // only. This lets the colour be read before Awake has run.
    const engine::MeshRenderer* r =
        thisRenderer ? thisRenderer.get() : gameObject().GetComponent<engine::MeshRenderer>();
    return MaterialColor(r);
}

void ColorManager::ChangeColor(const engine::Color& newColor) {
    engine::MeshRenderer* r = Renderer();
    if (isStack && stackColors) {
        // Every matching index is visited, the last one wins; indexes without a material are
        // skipped rather than read past the end of the list.
        for (size_t i = 0; i < stackColors->colors.size(); ++i)
            if (stackColors->colors[i] == newColor && i < MaterialsToUse.size() && MaterialsToUse[i])
                SetMaterial(r, MaterialsToUse[i]);
    }
    // The colour is written after the material swap so that it lands on the new material. With
    // five colours and three materials, a match at index 4 keeps the current material but still
    // gets the colour.
    SetMaterialColor(r, newColor);
    if (auto* symbol = gameObject().GetComponent<ColorSymbol>()) symbol->SetUpSymbolBasedOnColor(newColor);
    if (visibleOnlyAfterSelectedColor) SetVisibility(true);
}

void ColorManager::SetUpNumberInStackBasedOnColor(const engine::Color& color) {
    if (!canSetUpNumberTextIfFound) return;
    auto texts = gameObject().GetComponentsInChildren<engine::TextMesh>(false);
    if (texts.empty()) return;
    // Index 2 shows "3"; without a palette the index is -1 and the text is "0".
    const int index = stackColors ? stackColors->GetIndexOfColor(color) : -1;
    const std::string number = std::to_string(index + 1);
    for (auto* t : texts) t->SetText(number);
}

void ColorManager::SetVisibility(bool isVisible) {
    if (auto* r = Renderer()) r->SetEnabled(isVisible);
    for (auto* t : gameObject().GetComponentsInChildren<engine::TextMesh>(true)) t->SetEnabled(isVisible);
    for (auto* m : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) m->SetEnabled(isVisible);
    // Up the hierarchy too (a piece's holder), but never a board cell: cells stay visible.
    for (engine::Transform* t = &transform(); t; t = t->parent()) {
        engine::GameObject& obj = t->gameObject();
        if (obj.GetComponent<CheckNeighbours>()) continue;
        for (auto* m : obj.GetComponents<engine::MeshRenderer>()) m->SetEnabled(isVisible);
    }
}

void ColorManager::ColorizeBasedOnDropdownColor() {
    auto* unlocked = gameObject().GetComponentInParent<UnlockedColors>();
    if (!unlocked) return;
    const engine::Color c = unlocked->GetSelectedDropdownColor();
    defaultColor = c;
    ChangeColor(c);
    SetUpNumberInStackBasedOnColor(c);
    if (auto* symbol = gameObject().GetComponent<ColorSymbol>()) symbol->SetUpSymbolBasedOnColor(c);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::ColorManager);
