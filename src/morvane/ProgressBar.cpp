/*
 * Keeps a progress value between 0 and 1 and draws it as the fill and colour of an image. Changes
 * from the registered methods and from the watched cell pass through SetProgress, which clamps the
 * value and raises the events. Update then moves the displayed fill toward that value frame by
 * frame, so the image can lag behind currentProgress.
 */
#include "morvane/ProgressBar.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "morvane/CheckNeighbours.h"

namespace Morvane {

ProgressBar::ProgressBar() {
    RegisterMethod("CheckProgress", [this] { CheckProgress(); });
    RegisterMethodWithArg<float>("SetProgress", [this](float v) { SetProgress(v); });
    RegisterMethodWithArg<float>("IncreaseProgressBar", [this](float d) { IncreaseProgressBar(d); });
    RegisterMethodWithArg<bool>("SetVisibility", [this](bool b) { SetVisibility(b); });
}

void ProgressBar::Start() {
    SetProgress(currentProgress);
}

// Raises the change event even when the value stays the same, then the full or zero event, so
// repeated calls at 1 raise OnFullProgress each time. While canChangeProgress is false nothing
// changes and no event fires. A positive value shows the bar, but zero does not hide it.
void ProgressBar::SetProgress(float value) {
    if (!canChangeProgress) return;
    if (value > 0) SetVisibility(true);
    currentProgress = engine::Mathf::Clamp01(value);
    OnProgressChanged.Invoke();
    if (currentProgress >= 1) OnFullProgress.Invoke();
    if (currentProgress <= 0) OnZeroProgress.Invoke();
}

void ProgressBar::IncreaseProgressBar(float delta) {
    SetProgress(currentProgress + delta);
}

void ProgressBar::CheckProgress() {
    const CheckNeighbours* cell = gridToCheck.get();
    if (!cell || cell->countOfStacksNeededToMatch == 0) return;
    // The child count stands for the stack height: 4 children of 10 needed give 0.4, and more than
    // 10 clamp to 1.
    SetProgress(static_cast<float>(cell->transform().childCount()) /
                static_cast<float>(cell->countOfStacksNeededToMatch));
}

void ProgressBar::SetVisibility(bool visible) {
    for (engine::Image* image : GetComponentsInChildren<engine::Image>(true)) image->SetEnabled(visible);
}

void ProgressBar::Update() {
    engine::Image* image = progressBar.get();
    if (!image) return;
    // Easing covers a share of the remaining gap: speed 10 and a 0.02 s frame close 20 percent of
    // it. The clamp keeps a long frame from overshooting.
    if (isInstantlyUpdating)
        image->fillAmount = currentProgress;
    else
        image->fillAmount += (currentProgress - image->fillAmount) *
                             engine::Mathf::Clamp01(updateSpeed * engine::Time::deltaTime());
    // The colour follows the displayed fill, not the target, and stays as it is while progress is
    // locked.
    if (isUsingDynamicColorIndicator && canChangeProgress)
        image->color = dynamicColorIndicator.Evaluate(image->fillAmount);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::ProgressBar);
