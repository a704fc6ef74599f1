/*
 * Moves the camera between set-ups by making it a child of a cam holder and then easing its local
 * pose to zero. FocusOnObject starts this and adjusts what is shown; Update then runs Glide until
 * isFocusingOnObject is cleared, and FreeMove in the frames after that. FreeMove calls Focus while
 * its keys are up, which leads back to FocusOnObject unless the camera is at rest on the nearest
 * holder. The focused set-up is not stored anywhere: FocusedTemplate looks it up from the camera's
 * parents, so it follows from the parenting.
 */
#include "morvane/MainCameraController.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "morvane/FocusableObject.h"
#include "morvane/MoneyChooserUI.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/TutorialHandManager.h"
#include "morvane/TutorialMovement.h"
#include "morvane/TutorialUI.h"

namespace Morvane {

namespace {

using engine::Input;
using engine::KeyCode;

// Compares object names, not pointers, so two roots with the same name count as one set-up. A null
// on either side matches nothing, not even another null.
bool SameTemplate(const ShowcaseParent* a, const ShowcaseParent* b) {
    return a && b && a->gameObject().name() == b->gameObject().name();
}

}  // namespace

MainCameraController* MainCameraController::Instance() {
    return static_cast<MainCameraController*>(CameraFocus::Instance());
}

MainCameraController::MainCameraController() {
    RegisterMethod("Focus", [this] { Focus(); });
    RegisterMethod("SwitchCameraPerspective", [this] { SwitchCameraPerspective(); });
}

void MainCameraController::Awake() {
    if (!instance_) instance_ = this;
}

void MainCameraController::OnDestroy() {
    // A later controller that never took the slot must not clear it for the first one.
    if (instance_.get() == this) instance_ = nullptr;
}

void MainCameraController::Start() {
    if (auto* mover = engine::Engine::Current().FindObjectOfType<TutorialMovement>(true))
        tutorialMovement = &mover->gameObject();
    mainCam = GetComponent<engine::Camera>();
    FocusOnOGameByIndexOfObject(TheGameBoard.get());
}

void MainCameraController::FocusOnObject(engine::GameObject* camHolder) {
    if (!camHolder) return;
    elapsedTime = 0;
    isFocusingOnObject = true;
    // Parenting comes before the calls below, which find the focused set-up through the camera's
    // parents and would otherwise act for the one just left.
    transform().SetParent(&camHolder->transform(), true);
    DisableNonFocusedTutorials();
    DisableNonFocusedMoneyUIs();
    DisableNonFocusedTemplates();
    UpdateViewInfoTexts();
}

void MainCameraController::FocusOnOGameByIndexOfObject(engine::GameObject* board) {
    if (!board) return;
    // The board's place among its siblings selects the holder: a board at index 2 uses
    // gamesCamHolders[2], so both orders must agree.
    const int index = board->transform().GetSiblingIndex();
    if (index < 0 || index >= static_cast<int>(gamesCamHolders.size())) return;
    FocusOnObject(gamesCamHolders[static_cast<std::size_t>(index)].get());
}

void MainCameraController::Focus() {
    FocusableObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    const engine::Vector3 here = transform().position();
    for (FocusableObject* f : FocusableObject::Active()) {
        // An object of another engine instance is no candidate, however near.
        if (&f->gameObject().engine() != &gameObject().engine()) continue;
        const float d = engine::Vector3::Distance(here, f->transform().position());
        if (d <= best) {  // on a tie the one found later wins
            best = d;
            nearest = f;
        }
    }
    if (!nearest) return;
    engine::GameObject* holder = nearest->GetCurrentCamHolder();
    // Resting on that holder already: focusing again would change nothing but restart a glide of
    // length zero (and walk the whole scene to show and hide set-ups that are already so).
    if (holder && transform().parent() == &holder->transform() && AtRest()) return;
    FocusOnObject(holder);
}

bool MainCameraController::AtRest() const {
    const auto& t = transform();
    const engine::Camera* cam = mainCam.get();
    // Exact comparison works because Glide ends by assigning these very values. Rotation does not
    // count while the tutorial mover is active, as Glide leaves it alone then.
    return t.localPosition() == engine::Vector3::zero &&
           (TutorialMoverActive() || t.localRotation() == engine::Quaternion::identity) &&
           (!cam || cam->orthographicSize() == minCamSize);
}

void MainCameraController::SwitchCameraPerspective() {
    isView2D = !isView2D;
    if (auto* cam = mainCam.get()) cam->SetOrthographic(isView2D);
}

bool MainCameraController::IsFocusingOnTemplate(const ShowcaseParent* showcase) const {
    if (!showcase) return false;
    return SameTemplate(GetComponentInParent<ShowcaseParent>(false), showcase);
}

ShowcaseParent* MainCameraController::FocusedTemplate() const {
    return GetComponentInParent<ShowcaseParent>(true);
}

void MainCameraController::DisableNonFocusedTutorials() {
    ShowcaseParent* own = FocusedTemplate();
    if (!own) return;
    for (TutorialHandManager* hand : engine::Engine::Current().FindObjectsOfType<TutorialHandManager>(true))
        if (!SameTemplate(hand->GetComponentInParent<ShowcaseParent>(true), own)) hand->HideTutorial(false);
    // The camera's own set-up may have been switched off by an earlier focus elsewhere.
    own->gameObject().SetActive(true);
}

void MainCameraController::DisableNonFocusedMoneyUIs() {
    ShowcaseParent* own = FocusedTemplate();
    if (!own) return;
    for (MoneyChooserUI* money : engine::Engine::Current().FindObjectsOfType<MoneyChooserUI>(true))
        if (!SameTemplate(money->GetComponentInParent<ShowcaseParent>(true), own))
            money->gameObject().SetActive(false);
    if (auto* mine = own->GetComponentInChildren<MoneyChooserUI>(true)) mine->gameObject().SetActive(true);
}

void MainCameraController::DisableNonFocusedTemplates() {
    ShowcaseParent* own = FocusedTemplate();
    if (!own || !isDeactivatingNonFocusedTemplates) return;
    // Compares pointers, so here a same-named set-up is switched off too.
    for (ShowcaseParent* other : engine::Engine::Current().FindObjectsOfType<ShowcaseParent>(true))
        if (other != own) other->gameObject().SetActive(false);
}

void MainCameraController::UpdateViewInfoTexts() {
    engine::Text* count = templateCountText.get();
    engine::Text* name = templateNameText.get();
    if (!count || !name) return;
    ShowcaseParent* own = FocusedTemplate();
    if (!own) {
        name->text = "Tutorial";
        count->text.clear();
        return;
    }
    engine::Transform* parent = own->transform().parent();
    name->text = parent ? parent->gameObject().name() : own->gameObject().name();
    const int siblings = parent ? parent->childCount() : 1;
    // Sibling indexes start at 0, so the third of eight children reads 3/8.
    count->text = std::to_string(own->transform().GetSiblingIndex() + 1) + "/" + std::to_string(siblings);
}

bool MainCameraController::TutorialMoverActive() const {
    const engine::GameObject* mover = tutorialMovement.get();
    return mover && mover->activeInHierarchy();
}

void MainCameraController::Update() {
    if (Input::GetKeyUp(KeyCode::C)) SwitchCameraPerspective();
    // A handled arrow key uses up the frame; neither gliding nor free movement runs in it.
    if (StepKeys()) return;
    if (isFocusingOnObject)
        Glide();
    else
        FreeMove();
}

bool MainCameraController::StepKeys() {
    const bool right = Input::GetKeyUp(KeyCode::RightArrow);
    const bool left = Input::GetKeyUp(KeyCode::LeftArrow);
    const bool up = Input::GetKeyUp(KeyCode::UpArrow);
    const bool down = Input::GetKeyUp(KeyCode::DownArrow);
    if (!right && !left && !up && !down) return false;
    FocusableObject* current = GetComponentInParent<FocusableObject>(false);
    if (!current) return false;
    if (right || left) {
        // A null neighbour is ignored by FocusOnObject, yet the key counts as handled.
        FocusOnObject(right ? current->GetNextFocusableObject() : current->GetPreviousFocusableObject());
        return true;
    }
    // Up is one category back, down one forward. From category 0, up gives -1, which presses
    // nothing but still counts as handled.
    const int k = current->categoryIndex + (up ? -1 : 1);
    if (k >= 0 && k < static_cast<int>(focusButtons.size()))
        if (engine::Button* b = focusButtons[static_cast<std::size_t>(k)].get()) b->Press();
    return true;
}

void MainCameraController::Glide() {
    auto& t = transform();
    engine::Camera* cam = mainCam.get();
    const bool keepRotation = TutorialMoverActive();
    // A transitionDuration of 0 fails this test at once, so there is no division by zero and the
    // camera jumps to its place.
    if (elapsedTime < transitionDuration) {
        // Each blend starts from the current pose, not the first one, so the steps compound: after
        // a = 0.1 and then 0.2, 0.9 * 0.8 = 72% of the way is left.
        const float a = engine::Mathf::Clamp01(elapsedTime / transitionDuration);
        t.SetLocalPosition(engine::Vector3::Lerp(t.localPosition(), engine::Vector3::zero, a));
        if (!keepRotation)
            t.SetLocalRotation(engine::Quaternion::Slerp(t.localRotation(), engine::Quaternion::identity, a));
        if (cam) cam->SetOrthographicSize(engine::Mathf::Lerp(cam->orthographicSize(), minCamSize, a));
        const bool placed = t.localPosition().SqrMagnitude() < 1e-10f;
        const bool turned = keepRotation || engine::Quaternion::Dot(t.localRotation(),
                                                                    engine::Quaternion::identity) > 0.999999f;
        const bool sized = !cam || cam->orthographicSize() == minCamSize;
        // Everything has arrived early: skipping the remaining time lets the next frame finish the
        // glide and give the keys back.
        if (placed && turned && sized) elapsedTime = transitionDuration;
        elapsedTime += engine::Time::deltaTime();
        return;
    }
    // Removes what the tolerances above leave over, so that AtRest can compare exactly.
    t.SetLocalPosition(engine::Vector3::zero);
    if (!keepRotation) t.SetLocalRotation(engine::Quaternion::identity);
    if (cam) cam->SetOrthographicSize(minCamSize);
    isFocusingOnObject = false;
    // The hint waits for arrival; FocusOnObject does not show it.
    if (ShowcaseParent* own = FocusedTemplate())
        if (auto* hint = own->GetComponentInChildren<TutorialUI>(true)) hint->gameObject().SetActive(true);
}

void MainCameraController::FreeMove() {
    tempSpeed = (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)) ? movementSpeedFast
                                                                                          : movementSpeed;
    const float step = tempSpeed * engine::Time::deltaTime();
    auto& t = transform();
    // World axes, so the camera's tilt does not bend the movement; opposite keys cancel out.
    if (Input::GetKey(KeyCode::W)) t.Translate(engine::Vector3::forward * step, engine::Space::World);
    if (Input::GetKey(KeyCode::S)) t.Translate(engine::Vector3::back * step, engine::Space::World);
    if (Input::GetKey(KeyCode::A)) t.Translate(engine::Vector3::left * step, engine::Space::World);
    if (Input::GetKey(KeyCode::D)) t.Translate(engine::Vector3::right * step, engine::Space::World);
    const bool anyMoveKey = Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::A) ||
                            Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::D) ||
                            Input::GetKey(KeyCode::E) || Input::GetKey(KeyCode::Q);
    // E and Q count as move keys, since a focus started while zooming would pull the size back to
    // minCamSize.
    if (!anyMoveKey) Focus();
    if (engine::Camera* cam = mainCam.get()) {
        // Zoom uses the movement step as size units: at speed 10, going from 5 to 12 takes 0.7
        // seconds.
        float size = cam->orthographicSize();
        if (Input::GetKey(KeyCode::E)) size += step;
        if (Input::GetKey(KeyCode::Q)) size -= step;
        if (Input::GetKey(KeyCode::E) || Input::GetKey(KeyCode::Q))
            cam->SetOrthographicSize(engine::Mathf::Clamp(size, minCamSize, maxCamSize));
    }
    if (Input::GetKey(KeyCode::F)) Focus();
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::MainCameraController);
