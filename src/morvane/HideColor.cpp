#include "morvane/HideColor.h"

namespace Morvane {

void HideColor::ApplyCover() {
    if (auto* cover = hideColorObject.get()) cover->SetActive(isHidingColor);
}

void HideColor::ShowColor() {
    if (!isHidingColor) return;
    isHidingColor = false;
    engine::GameObject* cover = hideColorObject.get();
    if (!cover) return;
    // The cover goes away and the colour shows.
    cover->SetActive(false);
}

}  // namespace Morvane
