/*
 * Shows or hides a panel together with its flashing animations, using a delayed call by name to
 * hide them again.
 */
#include "morvane/TutorialUI.h"

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Morvane {

namespace {
constexpr const char* kHide = "HideTutorial";

void SetShown(TutorialUI& ui, bool shown) {
    if (auto* p = ui.panel.get()) p->SetActive(shown);
    for (auto& a : ui.flashingAnimationsUI)
        if (auto* anim = a.get()) anim->gameObject().SetActive(shown);
}
}  // namespace

TutorialUI::TutorialUI() {
    RegisterMethod(kHide, [this] { HideTutorial(); });
    RegisterMethod("ShowTutorial", [this] { ShowTutorial(true); });
}

void TutorialUI::Start() {
    if (showTutorialOnFocused) ShowTutorial(true);
}

void TutorialUI::ShowTutorial(bool isHidingAfterTimeIsUp) {
    // Drops a pending hide so that the time starts afresh: with a duration of 3, showing at 0 and
    // again at 2 seconds hides at 5, not at 3.
    CancelInvoke(kHide);
    SetShown(*this, true);
    if (isHidingAfterTimeIsUp) Invoke(kHide, tutorialDuration);
}

void TutorialUI::HideTutorial() {
    SetShown(*this, false);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::TutorialUI);
