/*
 * Drives a tutorial hand that is placed on screen by projecting world positions through the main
 * camera. OnEnable picks one of two modes: a glide between two targets run by the Move routine, or
 * a list of click targets stepped through by index. In both, a second routine polls the watched
 * objects every 0.2 seconds and compares them with recorded values, to end the glide or advance to
 * the next target. Completion and key presses both stop all routines and hide the holder, but only
 * completion sets tutorialIsCompleted.
 */
#include "morvane/TutorialHandManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Morvane {

TutorialHandManager::TutorialHandManager() {
    RegisterMethod("SwitchTargets", [this] { SwitchTargets(); });
    RegisterMethod("TryToShowNextTarget", [this] { TryToShowNextTarget(); });
    RegisterMethodWithArg<float>("MoveBackAfterSeconds", [this](float d) { MoveBackAfterSeconds(d); });
    RegisterMethodWithArg<float>("RestartMovementAfterSeconds",
                                 [this](float d) { RestartMovementAfterSeconds(d); });
}

void TutorialHandManager::OnEnable() {
    if (showTutorialOnlyOnce) canShowTutorial = false;
    tutorialRectTransform = GetComponent<engine::RectTransform>();
    cam = engine::Camera::main();
    if (tutorialType == TutorialType::ClickOnAthenB) {
        // The index is not reset here, so enabling the object again resumes at the target reached
        // before. An index outside the list leaves tempTargetToShow as it was.
        const int i = tempTargetToClickOnIndex;
        if (i >= 0 && i < static_cast<int>(targetsToClickOn.size()))
            tempTargetToShow = targetsToClickOn[static_cast<std::size_t>(i)];
        TryToShowOnlyClickableTarget();
        if (auto* t = tempTargetToShow.get()) MoveToCanvasPosition(t->position());
        StartRoutine(CheckIfShouldHideTutorial_Click());
    } else {
        StartRoutine(Move(0));
        StartRoutine(CheckIfShouldHideTutorial_Move());
    }
}

// Without a camera the hand stays where it is. The depth of the projected point is dropped.
void TutorialHandManager::MoveToCanvasPosition(engine::Vector3 worldPos) {
    engine::Camera* c = cam.get();
    if (!c) return;
    const engine::Vector3 screen = c->WorldToScreenPoint(worldPos);
    // A UI object's world position is its pivot in screen pixels; the next layout pass takes the
    // move back into its anchored position.
    transform().SetPosition({screen.x, screen.y, 0});
}

void TutorialHandManager::PlaceBetweenTargets(float fraction) {
    engine::Transform* a = startTarget.get();
    engine::Transform* b = endTarget.get();
    if (a && b) MoveToCanvasPosition(engine::Vector3::Lerp(a->position(), b->position(), fraction));
}

// Glides the hand once from start to end, fires OnReachedEndTarget, then holds it there. The
// duration is fixed after the delay as distance over speed: 20 units at speed 10 take 2 seconds,
// and after 0.5 seconds the fraction is 0.25. The end positions are read again each frame, so
// moving targets are followed within that fixed time.
engine::Routine TutorialHandManager::Move(float startDelay) {
    co_await engine::WaitForSeconds{startDelay};
    engine::Transform* a = startTarget.get();
    engine::Transform* b = endTarget.get();
    const float length = (a && b) ? engine::Vector3::Distance(a->position(), b->position()) : 0.0f;
    // A missing target or a speed of zero or less gives a journey of 0, which skips the glide and
    // fires the event straight after the delay. It also keeps the division by journey below from
    // seeing zero.
    const float journey = speed > 0 ? length / speed : 0.0f;
    float elapsed = 0;
    while (elapsed < journey) {
        elapsed += engine::Time::deltaTime();
        PlaceBetweenTargets(engine::Mathf::Clamp01(elapsed / journey));
        co_await engine::NextFrame{};
    }
    OnReachedEndTarget.Invoke();
    // Keeps the hand on the end target (which may move) until the routine is stopped.
    for (;;) {
        PlaceBetweenTargets(1.0f);
        co_await engine::NextFrame{};
    }
}

// The comparison is strict, so an unchanged count never ends a step. From a recorded 3, a count of
// 2 meets the condition when a decrease is wanted, and 4 when it is not.
bool TutorialHandManager::ConditionMet(int recorded, int now) const {
    return childCountNeedToDecrease ? now < recorded : now > recorded;
}

engine::Routine TutorialHandManager::CheckIfShouldHideTutorial_Move() {
    std::vector<int> counts;
    // The baseline is taken before the first wait. A missing object gets 0 to keep the indices of
    // both lists aligned, and is skipped when polling.
    for (auto& o : conditionObjects) counts.push_back(o ? o->childCount() : 0);
    for (;;) {
        co_await engine::WaitForSeconds{0.2f};
        for (std::size_t i = 0; i < conditionObjects.size() && i < counts.size(); ++i) {
            engine::Transform* o = conditionObjects[i].get();
            if (o && ConditionMet(counts[i], o->childCount())) {
                HideTutorial(true);
                StopAllRoutines();
                co_return;
            }
        }
    }
}

// Steps through the click targets. counts and places run parallel to the two watched lists, so
// each erase from a list needs the matching erase or a new record() before the next index is used.
engine::Routine TutorialHandManager::CheckIfShouldHideTutorial_Click() {
    std::vector<int> counts;
    std::vector<engine::Vector3> places;
    auto record = [&] {
        counts.clear();
        places.clear();
        for (auto& o : conditionObjects) counts.push_back(o ? o->childCount() : 0);
        for (auto& o : conditionObjectsToCheckMovement)
            places.push_back(o ? o->position() : engine::Vector3::zero);
    };
    record();
    for (;;) {
        co_await engine::WaitForSeconds{0.2f};
        // Every watched object that met its condition is dropped from its list and moves the hand
        // on by one target, in list order.
        for (std::size_t i = 0; i < conditionObjects.size();) {
            engine::Transform* o = conditionObjects[i].get();
            if (!o || !ConditionMet(counts[i], o->childCount())) {
                ++i;
                continue;
            }
            conditionObjects.erase(conditionObjects.begin() + static_cast<std::ptrdiff_t>(i));
            counts.erase(counts.begin() + static_cast<std::ptrdiff_t>(i));
            // Takes new baselines for all objects still watched, so the next step is measured from
            // the state at this moment and not from the start of the tutorial.
            record();
            TryToShowNextTarget();
            if (tutorialIsCompleted) co_return;
        }
        for (std::size_t i = 0; i < conditionObjectsToCheckMovement.size();) {
            engine::Transform* o = conditionObjectsToCheckMovement[i].get();
            // Compares squared lengths, which saves a square root: the limit matches a move of
            // about 0.00001 units, enough to ignore rounding noise.
            if (!o || (o->position() - places[i]).SqrMagnitude() < 9.99999944e-11f) {
                ++i;
                continue;
            }
            conditionObjectsToCheckMovement.erase(conditionObjectsToCheckMovement.begin() +
                                                  static_cast<std::ptrdiff_t>(i));
            places.erase(places.begin() + static_cast<std::ptrdiff_t>(i));
            record();
            TryToShowNextTarget();
            // TryToShowNextTarget sets the flag once the targets run out; leaving here keeps the
            // loop from polling a finished tutorial.
            if (tutorialIsCompleted) co_return;
        }
    }
}

// Advances first and checks after: with 3 targets, going from index 2 to 3 finds no target and
// completes the tutorial. An empty entry within the list still counts as a step, but leaves the
// hand in place.
void TutorialHandManager::TryToShowNextTarget() {
    ++tempTargetToClickOnIndex;
    const int i = tempTargetToClickOnIndex;
    if (i >= 0 && i < static_cast<int>(targetsToClickOn.size())) {
        tempTargetToShow = targetsToClickOn[static_cast<std::size_t>(i)];
        if (auto* t = tempTargetToShow.get()) MoveToCanvasPosition(t->position());
        TryToShowOnlyClickableTarget();
        return;
    }
    HideTutorial(true);
    StopAllRoutines();
}

// Activates the current target and deactivates the others. If the current target is missing, none
// matches and all the remaining ones are switched off.
void TutorialHandManager::TryToShowOnlyClickableTarget() {
    if (!onlyShowTempClickableTargetObject) return;
    engine::Transform* current = tempTargetToShow.get();
    for (auto& t : targetsToClickOn)
        if (auto* target = t.get()) target->gameObject().SetActive(target == current);
}

void TutorialHandManager::HideTutorial(bool isHidingBecauseCompleted) {
    if (isHidingBecauseCompleted) tutorialIsCompleted = true;
    if (auto* holder = tutorialHolder.get()) holder->SetActive(false);
}

void TutorialHandManager::SwitchTargets() {
    std::swap(startTarget, endTarget);
}

// The ends are swapped at once; only the new glide waits for the delay.
void TutorialHandManager::MoveBackAfterSeconds(float delay) {
    SwitchTargets();
    StartRoutine(Move(delay));
}

void TutorialHandManager::RestartMovementAfterSeconds(float delay) {
    StartRoutine(Move(delay));
}

bool TutorialHandManager::IsUserPressingAnyOfTheRequiredKeys() const {
    using engine::Input;
    using engine::KeyCode;
    for (KeyCode k : {KeyCode::A, KeyCode::W, KeyCode::S, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow,
                      KeyCode::UpArrow, KeyCode::DownArrow})
        if (Input::GetKeyDown(k)) return true;
    return false;
}

// Hiding by key press passes false, so the tutorial is not marked as completed.
void TutorialHandManager::Update() {
    if (!IsUserPressingAnyOfTheRequiredKeys()) return;
    StopAllRoutines();
    HideTutorial(false);
}

// Projects the target again after the frame's updates, so the hand keeps up when the target or the
// camera moves.
void TutorialHandManager::LateUpdate() {
    if (tutorialType != TutorialType::ClickOnAthenB) return;
    if (auto* t = tempTargetToShow.get()) MoveToCanvasPosition(t->position());
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::TutorialHandManager);
