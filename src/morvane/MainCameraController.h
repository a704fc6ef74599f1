#pragma once

#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "morvane/CameraFocus.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace Morvane {

class ShowcaseParent;

// The showcase camera. Focusing on a cam holder makes the camera its child and glides it into
// the holder's origin over `transitionDuration` seconds while the orthographic size settles at
// `minCamSize`; then only the focused set-up's tutorial, money display (and optionally board)
// are shown and the captions name it. Keyboard: arrows step between set-ups and categories,
// W/A/S/D move, E/Q zoom, C flips the projection; with no key held it re-focuses the nearest.
class MainCameraController : public engine::ComponentT<MainCameraController, CameraFocus> {
  public:
    engine::Ref<engine::GameObject> TheGameBoard;
    std::vector<engine::Ref<engine::Button>> focusButtons;
    bool isDeactivatingNonFocusedTemplates = false;
    float minCamSize = 5;
    float maxCamSize = 12;
    float movementSpeed = 10;
    float movementSpeedFast = 15;
    float tempSpeed = 10;
    engine::Ref<engine::Camera> mainCam;
    bool isFocusingOnObject = false;
    bool isView2D = true;
    float transitionDuration = 2;
    float elapsedTime = 0;
    engine::Ref<engine::GameObject> tutorialMovement;
    std::vector<engine::Ref<engine::GameObject>> gamesCamHolders;
    engine::Ref<engine::Text> templateCountText;
    engine::Ref<engine::Text> templateNameText;

    // The first live controller (a later one does not replace it); null when there is none.
    static MainCameraController* Instance();

    MainCameraController();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void FocusOnObject(engine::GameObject* camHolder) override;
    void FocusOnOGameByIndexOfObject(engine::GameObject* board);
    void Focus();
    void SwitchCameraPerspective();
    bool IsFocusingOnTemplate(const ShowcaseParent* showcase) const;

    void DisableNonFocusedTutorials();
    void DisableNonFocusedMoneyUIs();
    void DisableNonFocusedTemplates();
    void UpdateViewInfoTexts();

    // The showcase root above the camera, inactive ones included; null when there is none.
    ShowcaseParent* FocusedTemplate() const;

    ENGINE_FIELDS(TheGameBoard, focusButtons, isDeactivatingNonFocusedTemplates, minCamSize, maxCamSize,
                  movementSpeed, movementSpeedFast, tempSpeed, mainCam, isFocusingOnObject, isView2D,
                  transitionDuration, elapsedTime, tutorialMovement, gamesCamHolders, templateCountText,
                  templateNameText)

  private:
    bool StepKeys();
    void Glide();
    void FreeMove();
    bool TutorialMoverActive() const;
    bool AtRest() const;
};

}  // namespace Morvane
