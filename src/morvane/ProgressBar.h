#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"

namespace engine {
class Image;
}

namespace Morvane {

class CheckNeighbours;

// A fill bar for a cell's progress toward its clearing count (or any value 0..1): the fill eases
// toward the value and takes its colour from a gradient.
class ProgressBar : public engine::ComponentT<ProgressBar> {
  public:
    bool isInstantlyUpdating = false;
    float updateSpeed = 10;
    engine::Ref<CheckNeighbours> gridToCheck;
    bool canChangeProgress = true;
    engine::Ref<engine::Image> progressBar;
    float currentProgress = 0;
    bool isUsingDynamicColorIndicator = true;
    engine::Gradient dynamicColorIndicator;
    engine::Event<> OnZeroProgress;
    engine::Event<> OnFullProgress;
    engine::Event<> OnProgressChanged;

    ProgressBar();
    void Start() override;
    void Update() override;
    void SetProgress(float value);
    void IncreaseProgressBar(float delta);
    void CheckProgress();
    void SetVisibility(bool visible);

    ENGINE_FIELDS(isInstantlyUpdating, updateSpeed, gridToCheck, canChangeProgress, progressBar,
                  currentProgress, isUsingDynamicColorIndicator, dynamicColorIndicator, OnZeroProgress,
                  OnFullProgress, OnProgressChanged)
};

}  // namespace Morvane
