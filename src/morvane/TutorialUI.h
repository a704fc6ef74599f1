#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace Morvane {

// A timed hint panel: shown (with its flashing hints) when its set-up is focused, hidden again
// after `tutorialDuration` seconds.
class TutorialUI : public engine::ComponentT<TutorialUI> {
  public:
    bool showTutorialOnFocused = true;
    float tutorialDuration = 3;
    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<engine::Animation>> flashingAnimationsUI;

    TutorialUI();
    void Start() override;
    void ShowTutorial(bool isHidingAfterTimeIsUp);
    void HideTutorial();

    ENGINE_FIELDS(showTutorialOnFocused, tutorialDuration, panel, flashingAnimationsUI)
};

}  // namespace Morvane
