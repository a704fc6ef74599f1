#include "morvane/HideColor.h"

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

namespace Morvane {

void HideColor::ApplyCover() {
    if (auto* cover = hideColorObject.get()) cover->SetActive(isHidingColor);
}

void HideColor::ShowColor() {
    if (!isHidingColor) return;
    isHidingColor = false;
    engine::GameObject* cover = hideColorObject.get();
    if (!cover) return;
    // The cover's own clip uncovers the colour; a cover without one simply goes away.
    auto* anim = cover->GetComponent<engine::Animation>();
    if (!anim || !anim->Play()) cover->SetActive(false);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::HideColor);
