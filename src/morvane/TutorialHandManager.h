#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Morvane {

// A guiding hand on screen: either it glides from one world point to another (MoveFromAtoB) or it
// points at a series of click targets in turn (ClickOnAthenB). A step ends when a watched
// object's child count changes (or a watched object moves); any movement key hides the hand.
class TutorialHandManager : public engine::ComponentT<TutorialHandManager> {
  public:
    enum class TutorialType { MoveFromAtoB = 0, ClickOnAthenB = 1 };

    bool showTutorialOnlyOnce = true;
    engine::Ref<engine::GameObject> tutorialHolder;
    TutorialType tutorialType = TutorialType::MoveFromAtoB;
    engine::Ref<engine::Transform> startTarget;
    engine::Ref<engine::Transform> endTarget;
    engine::Event<> OnReachedEndTarget;
    float speed = 10;
    engine::Ref<engine::RectTransform> tutorialRectTransform;
    engine::Ref<engine::Camera> cam;
    std::vector<engine::Ref<engine::Transform>> conditionObjects;
    bool childCountNeedToDecrease = false;
    bool onlyShowTempClickableTargetObject = true;
    std::vector<engine::Ref<engine::Transform>> targetsToClickOn;
    int tempTargetToClickOnIndex = 0;
    engine::Ref<engine::Transform> tempTargetToShow;
    std::vector<engine::Ref<engine::Transform>> conditionObjectsToCheckMovement;
    bool canShowTutorial = true;
    bool tutorialIsCompleted = false;

    TutorialHandManager();
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    engine::Routine Move(float startDelay);
    engine::Routine CheckIfShouldHideTutorial_Move();
    engine::Routine CheckIfShouldHideTutorial_Click();
    void TryToShowNextTarget();
    void TryToShowOnlyClickableTarget();
    void HideTutorial(bool isHidingBecauseCompleted);
    void MoveToCanvasPosition(engine::Vector3 worldPos);
    void MoveBackAfterSeconds(float delay);
    void SwitchTargets();
    void RestartMovementAfterSeconds(float delay);
    bool IsUserPressingAnyOfTheRequiredKeys() const;

    ENGINE_FIELDS(showTutorialOnlyOnce, tutorialHolder, tutorialType, startTarget, endTarget,
                  OnReachedEndTarget, speed, tutorialRectTransform, cam, conditionObjects,
                  childCountNeedToDecrease, onlyShowTempClickableTargetObject, targetsToClickOn,
                  tempTargetToClickOnIndex, tempTargetToShow, conditionObjectsToCheckMovement,
                  canShowTutorial, tutorialIsCompleted)

  private:
    void PlaceBetweenTargets(float fraction);
    bool ConditionMet(int recorded, int now) const;
};

}  // namespace Morvane
