/*
 * Fills an offer slot by instantiating a container template under it and raising the copy's spawn
 * flag. Pieces are not built here: a random stack container builds them in its own Update and then
 * calls back into AddSpawnAnim to animate the slot. Replacing a container takes two steps, delete
 * and then spawn, because Spawn itself removes nothing. The on-screen editing handlers write into
 * whichever random container is in the slot at that moment, so their edits to a container are lost
 * when it is replaced.
 */
#include "morvane/SpawnerOfStackContainer.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/log/Log.h"
#include "morvane/Draggable.h"
#include "morvane/PositionAnimation.h"
#include "morvane/RotationAnimation.h"
#include "morvane/SpaceChildrenEvenly.h"
#include "morvane/StackContainer.h"
#include "morvane/StackContainerRandomSpawn.h"
#include "morvane/StackContainerRandomSpawnSlices.h"

namespace Morvane {

namespace {

// Ties go to the even neighbour under the default floating-point rounding mode: 2.5 gives 2 and
// 3.5 gives 4.
int RoundHalfToEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

// Clearing the flag first makes one request yield one container. This path does not look for a
// gliding stack as RefreshContainer does.
void SpawnerOfStackContainer::Update() {
    if (!spawn) return;
    spawn = false;
    DeleteCurrentContainer();
    SpawnContainer(0);
}

void SpawnerOfStackContainer::RefreshContainer() {
    // A stack released over a cell is on its way there: it lands, and this slot offers nothing
    // new until the next refill.
    auto& t = transform();
    // The whole scan comes before the delete, so a gliding child at any position leaves every
    // child in place.
    for (int i = 0; i < t.childCount(); ++i)
        if (const Draggable* drag = t.GetChild(i)->gameObject().GetComponent<Draggable>();
            drag && drag->IsGlidingToCell())
            return;
    DeleteCurrentContainer();
    SpawnContainer(0);
}

void SpawnerOfStackContainer::DeleteCurrentContainer() {
    auto& t = transform();
    // Counts down because an immediate destroy shortens the child list at once; counting up would
    // skip the child that moves into the freed index.
    for (int i = t.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&t.GetChild(i)->gameObject());
}

void SpawnerOfStackContainer::SpawnContainer(int countOfFixedSpawns) {
    Spawn(countOfFixedSpawns, nullptr);
}

void SpawnerOfStackContainer::SpawnContainer(int countOfFixedSpawns, const engine::Color& chooseColor) {
    Spawn(countOfFixedSpawns, &chooseColor);
}

// Shared body of both overloads; a null chooseColor means that no colour was requested. The colour
// takes effect only for a StackContainerRandomSpawn with a non-zero count. A missing template
// leaves the slot as it is.
void SpawnerOfStackContainer::Spawn(int countOfFixedSpawns, const engine::Color* chooseColor) {
    if (isSpawningRandomContainer) {
        engine::GameObject* tmpl = stackContainerRandom.get();
        if (!tmpl) return;
        engine::GameObject* copy = engine::Instantiate(*tmpl, &transform(), false);
        if (auto* random = copy->GetComponent<StackContainerRandomSpawn>()) {
            // The container reads its count and colour in its own Update, after this call has set
            // them. Both are one-time overrides that the container schedules to be undone, so a
            // later rebuild returns to its own settings.
            if (countOfFixedSpawns != 0) {
                random->SetFixedSpawnCountOnce(countOfFixedSpawns);
                if (chooseColor) random->SetFixedSpawnColorOnce(*chooseColor);
            }
            random->spawn = true;
        } else if (auto* pie = copy->GetComponentInChildren<StackContainerRandomSpawnSlices>(true)) {
            if (countOfFixedSpawns != 0) pie->SetFixedSpawnCountOnce(countOfFixedSpawns);
            pie->spawn = true;
        }
        // A template with neither kind of random container stays a bare copy without pieces.
        return;
    }
    engine::GameObject* tmpl = stackContainerManual.get();
    if (!tmpl) return;
    engine::GameObject* copy = engine::Instantiate(*tmpl, &transform(), false);
    if (auto* manual = copy->GetComponent<StackContainer>()) {
        // The manual container has one count instead of a range, and its colours come from its own
        // list, so chooseColor is not passed on.
        if (countOfFixedSpawns != 0) manual->SetFixedSpawnCountOnce(countOfFixedSpawns);
        manual->spawn = true;
    }
}

// tempContainer matters only while the slot has no children; otherwise child 0 is animated and the
// argument is ignored.
void SpawnerOfStackContainer::AddSpawnAnim(engine::GameObject* tempContainer) {
    if (transform().childCount() == 0) {
        engine::Log::Info("Trying To Add Animation at Spawn");
        engine::AnimationClipPtr clip;
        // The first clip with a matching name wins, and null entries in the list are skipped.
        for (const auto& c : chooseableAnimations)
            if (c && c->name == spawnAnimationName) {
                clip = c;
                break;
            }
        if (!clip) {
            engine::Log::Info("No Spawn Animation Has Been Found.");
            return;
        }
        if (!tempContainer) return;
        auto* anim = tempContainer->GetComponent<engine::Animation>();
        // Templates need not carry an Animation; one is added on demand.
        if (!anim) anim = tempContainer->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        anim->clip = spawnAnimationName;
        // The clip is registered under spawnAnimationName before Play asks for it by that same
        // name.
        anim->AddClip(clip, spawnAnimationName);
        anim->Play(spawnAnimationName);
        return;
    }
    // The usual case: the new container is already the slot's child and wobbles with its own
    // rotation and position animations, when it carries them.
    engine::GameObject& first = transform().GetChild(0)->gameObject();
    if (auto* shake = first.GetComponent<RotationAnimation>()) shake->PlaySelectedAnimation();
    if (auto* move = first.GetComponent<PositionAnimation>()) move->PlaySelectedAnimation();
}

// Keeps the container and replaces its pieces: its next Update destroys the old ones and draws a
// new stack. Does nothing when no random container is found.
void SpawnerOfStackContainer::SpawnStackPieces() {
    if (auto* c = Container()) c->spawn = true;
}

// Repaints the standing pieces at once with newly drawn colours; their number and positions stay.
void SpawnerOfStackContainer::ColorizeChildrenStack() {
    if (auto* c = Container()) c->ColorizeStack();
}

// Looked up on each call because containers are destroyed and replaced, and a stored pointer would
// dangle. The result is null for an empty slot, so callers test it.
StackContainerRandomSpawn* SpawnerOfStackContainer::Container() const {
    return gameObject().GetComponentInChildren<StackContainerRandomSpawn>(false);
}

void SpawnerOfStackContainer::OverwriteValue_HorizontalDistance(float v) {
    if (!canOverwriteValuesByUI) return;
    // The slot spacing belongs to the even-spacing component above the slots.
    if (auto* spacing = gameObject().GetComponentInParent<SpaceChildrenEvenly>()) {
        // Spacing runs along x; any y or z part set before is dropped.
        spacing->distance = {v, 0, 0};
        // Needed because the spacing component lays itself out again in Update only when
        // checkAlways is set. All slots in the row move, not just this one.
        spacing->OrderChildren();
    }
    OnOverwriteValue.Invoke();
}

void SpawnerOfStackContainer::OverwriteValue_PiecesDistance(float v) {
    if (!canOverwriteValuesByUI) return;
    // Stored for the next spawn. Standing pieces keep their places, since the spacing is read when
    // a piece is created.
    if (auto* c = Container()) c->distanceOfStackedObjects = v;
    OnOverwriteValue.Invoke();
}

void SpawnerOfStackContainer::OverwriteValue_SpawnDirection_X(float v) {
    if (!canOverwriteValuesByUI) return;
    // The direction is not normalised when pieces are placed, so a larger component also widens
    // the gap between them.
    if (auto* c = Container()) c->spawnDirection.x = v;
    OnOverwriteValue.Invoke();
}

void SpawnerOfStackContainer::OverwriteValue_SpawnDirection_Y(float v) {
    if (!canOverwriteValuesByUI) return;
    if (auto* c = Container()) c->spawnDirection.y = v;
    OnOverwriteValue.Invoke();
}

void SpawnerOfStackContainer::OverwriteValue_SpawnDirection_Z(float v) {
    if (!canOverwriteValuesByUI) return;
    if (auto* c = Container()) c->spawnDirection.z = v;
    OnOverwriteValue.Invoke();
}

void SpawnerOfStackContainer::OverwriteValue_CountOfPieces_Min(float v) {
    if (!canOverwriteValuesByUI) return;
    // A slider at 2.5 stores a minimum of 2. The new bound applies when the container next spawns.
    if (auto* c = Container()) c->countOfStackToSpawnMin = RoundHalfToEven(v);
    OnOverwriteValue.Invoke();
}

void SpawnerOfStackContainer::OverwriteValue_CountOfPieces_Max(float v) {
    if (!canOverwriteValuesByUI) return;
    // The maximum is inclusive: the container adds one to it before drawing from a range with an
    // exclusive end.
    if (auto* c = Container()) c->countOfStackToSpawnMax = RoundHalfToEven(v);
    OnOverwriteValue.Invoke();
}

void SpawnerOfStackContainer::OverwriteValue_MaxDifferentColorsInStack(float v) {
    if (!canOverwriteValuesByUI) return;
    if (auto* c = Container()) {
        c->maxDifferentColorsInStack = RoundHalfToEven(v);
        c->ColorizeStack();
    }
}

// A run of equal colours must reach this length before the colour may change. The stack is
// recoloured immediately, and OnOverwriteValue is not raised.
void SpawnerOfStackContainer::OverwriteValue_MinColorsNextToEachOther(float v) {
    if (!canOverwriteValuesByUI) return;
    if (auto* c = Container()) {
        c->minConsequentColorsAboveEachOther = RoundHalfToEven(v);
        c->ColorizeStack();
    }
}

void SpawnerOfStackContainer::OverwriteValue_StackType(int selectedIndex) {
    if (!canOverwriteValuesByUI) return;
    // A dropdown with more entries than stackTypes must not pick past its end.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(stackTypes.size())) return;
    // Swaps the template for later random spawns; the flag then makes Update replace the current
    // container with a copy of it.
    stackContainerRandom = stackTypes[selectedIndex];
    spawn = true;
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::SpawnerOfStackContainer);
