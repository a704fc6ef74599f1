/*
 * Turns a colour into its palette position and puts the symbol at that position on every sprite
 * renderer found from this object down, inactive ones included.
 */
#include "morvane/MatchSymbolWithColor.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "morvane/ColorManager.h"

namespace Morvane {

// Gives the first equal entry when a colour is listed twice, and -1 without a palette.
int MatchSymbolWithColor::PaletteIndex(const engine::Color& color) const {
    if (!possibleColors) return -1;
    for (size_t i = 0; i < possibleColors->colors.size(); ++i)
        if (possibleColors->colors[i] == color) return static_cast<int>(i);
    return -1;
}

void MatchSymbolWithColor::ShowSymbol(int index) {
    // A palette position without a symbol leaves the sprites as they are.
    if (index < 0 || index >= static_cast<int>(symbols.size())) return;
    for (auto* s : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        s->SetSprite(symbols[index]);
}

void MatchSymbolWithColor::SetUpSymbolBasedOnColor() {
    auto* cm = gameObject().GetComponent<ColorManager>();
    if (!cm) return;
    const int index = PaletteIndex(cm->GetColor());
    if (index >= 0) ShowSymbol(index);
}

void MatchSymbolWithColor::SetUpSymbolBasedOnColor(const engine::Color& color) {
    const int index = PaletteIndex(color);
    // With an empty symbols list even the fallback 0 is out of range and changes nothing.
    ShowSymbol(index >= 0 ? index : 0);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::MatchSymbolWithColor);
