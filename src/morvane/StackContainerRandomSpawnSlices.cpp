/*
 * Rebuilds a pie under this object whenever spawn is set. Update clears the flag, removes the old
 * children, makes the new pie, asks the enclosing OfferSlot for a spawn animation and then colours
 * the slices. Colouring has to follow spawning, because it looks up the ColorManager components of
 * the slices left active by SpawnChildren. The slice count comes from a min/max range, which can
 * be pinned to one value for two seconds.
 */
#include "morvane/StackContainerRandomSpawnSlices.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "morvane/ColorManager.h"
#include "morvane/OfferSlot.h"
#include "morvane/Slice.h"
#include "morvane/UnlockedColors.h"

namespace Morvane {

using engine::Color;
using engine::Vector3;

namespace {
// Bounds the redraw loop in ColorizeStack: a palette with several entries of the same colour would
// never yield a different one.
constexpr int kMaxRedraws = 1000;
}  // namespace

StackContainerRandomSpawnSlices::StackContainerRandomSpawnSlices() {
    // The Invoke in SetFixedSpawnCountOnce refers to the method by this exact string, so the two
    // must match.
    RegisterMethod("SetBackSpawnCountToDefault", [this] { SetBackSpawnCountToDefault(); });
}

void StackContainerRandomSpawnSlices::Start() {
    if (spawnAtStart) spawn = true;
}

void StackContainerRandomSpawnSlices::Update() {
    if (!spawn) return;
    spawn = false;
    DestroyAllChildren();
    SpawnChildren();
    TryToAddAnimation();
    ColorizeStack();
}

void StackContainerRandomSpawnSlices::DestroyAllChildren() {
    engine::Transform& t = transform();
    // Counts down because each immediate destroy shortens the child list, while the lower indices
    // stay valid.
    for (int i = t.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&t.GetChild(i)->gameObject());
}

void StackContainerRandomSpawnSlices::SpawnChildren() {
    // The + 1 lets the maximum itself be drawn: a range of 2 to 4 gives 2, 3 or 4.
    int n = engine::Random::Global().Range(countOfStackToSpawnMin, countOfStackToSpawnMax + 1);
    // With 6 slots, a drawn 0 becomes 1 slice and a drawn 6 becomes 5.
    if (n == 0) n = 1;
    if (n == pieSlicesCount) n = n - 1;  // a new pie is never full
    countOfStackToSpawn = n;

    // The template list is designer data: a slot count without a template makes no pie.
    if (pieSlicesCount < 0 || pieSlicesCount >= static_cast<int>(piePrefabs.size()) ||
        !piePrefabs[static_cast<size_t>(pieSlicesCount)]) {
        engine::Log::Warning("No pie template for " + std::to_string(pieSlicesCount) + " slices.");
        return;
    }
    const engine::GameObject& tmpl = *piePrefabs[static_cast<size_t>(pieSlicesCount)];
    engine::GameObject* pie =
        engine::Instantiate(tmpl, transform().position(), engine::Quaternion::identity, &transform());
    if (setStackToDefaultLayer) pie->SetLayer(0);
    engine::Transform& p = pie->transform();
    // Switches off the leading slots: with 6 slots and n = 4, children 0 and 1 are hidden and 2 to
    // 5 stay visible.
    for (int i = 0; i < pieSlicesCount - n && i < p.childCount(); ++i)
        p.GetChild(i)->gameObject().SetActive(false);
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play();
    p.Rotate(rotateAfterSpawn, engine::Space::Self);
    p.SetLocalPosition(localPosAfterSpawn);
    p.SetLocalScale(localScaleAfterSpawn);
    // Turns by whole slots, so the slices still line up with the slot positions: with 6 slots, k =
    // 2 adds 120 degrees.
    if (rotateRandomlyAfterSpawned && pieSlicesCount > 0) {
        const int k = engine::Random::Global().Range(0, 6);
        p.Rotate(Vector3::up, static_cast<float>(k) * 360.0f / static_cast<float>(pieSlicesCount),
                 engine::Space::Self);
    }
    for (int i = 0; i < p.childCount(); ++i) {
        engine::Transform* slot = p.GetChild(i);
        if (slot->childCount() == 0) continue;
        engine::Transform* slice = slot->GetChild(0);
        // The shift is in the slot's own space, so slots that are turned differently move their
        // slices in different directions.
        slice->SetLocalPosition(slice->localPosition() + Vector3(-distanceOfStackedObjects, 0, 0));
    }
}

void StackContainerRandomSpawnSlices::TryToAddAnimation() {
    if (auto* slot = GetComponentInParent<OfferSlot>())
        if (slot->transform().childCount() > 0)
            slot->AddSpawnAnim(&slot->transform().GetChild(0)->gameObject());
}

Color StackContainerRandomSpawnSlices::DrawColor() const {
    if (!stackColorsScriptableObject) return Color::white;
    if (auto* unlocked = GetComponentInParent<UnlockedColors>())
        return stackColorsScriptableObject->GetRandomColor(unlocked->unlockedColorsAtStart);
    return stackColorsScriptableObject->GetRandomColor();
}

// ColorizeStack asks this before redrawing, since with a single colour to draw from the loop would
// only repeat itself.
bool StackContainerRandomSpawnSlices::CanDrawAnother() const {
    if (!stackColorsScriptableObject || stackColorsScriptableObject->colors.size() < 2) return false;
    if (auto* unlocked = GetComponentInParent<UnlockedColors>()) return unlocked->unlockedColorsAtStart > 1;
    return true;
}

void StackContainerRandomSpawnSlices::ColorizeStack() {
    Color current = DrawColor();
    const auto slices = GetComponentsInChildren<ColorManager>(false);
    const int active = static_cast<int>(slices.size());
    int run = 0;
    int j = 0;
    for (ColorManager* slice : slices) {
        const int r = engine::Random::Global().Range(0, 3);
        // A change needs a one in three chance, a current run that is long enough, and enough
        // slices left for the next run. With 5 slices and a minimum of 2, a change can come at j =
        // 2 or j = 3; at j = 4 the test 5 >= 6 fails, so the last slice never stands alone.
        if (r == 0 && run >= minConsequentColorsAboveEachOther &&
            active >= minConsequentColorsAboveEachOther + j) {
            Color next = DrawColor();
            // One colour to draw from: the single draw stands (with no palette to speak of the
            // colour stays as it is).
            if (CanDrawAnother()) {
                for (int k = 0; k < kMaxRedraws && next == current; ++k) next = DrawColor();
            } else if (next == Color::white) {
                next = current;
            }
            current = next;
            run = 0;
        }
        slice->ChangeColor(current);
        ++run;
        ++j;
    }
}

// Pins both ends of the range to spawnCount and brings the saved range back after 2 seconds, so
// the spawn has to happen within that time. SpawnChildren still adjusts the value: 6 on a 6-slot
// pie gives 5.
void StackContainerRandomSpawnSlices::SetFixedSpawnCountOnce(int spawnCount) {
    minSpawnAtStart = countOfStackToSpawnMin;
    maxSpawnAtStart = countOfStackToSpawnMax;
    Invoke("SetBackSpawnCountToDefault", 2.0f);
    countOfStackToSpawnMin = spawnCount;
    countOfStackToSpawnMax = spawnCount;
}

void StackContainerRandomSpawnSlices::SetBackSpawnCountToDefault() {
    countOfStackToSpawnMin = minSpawnAtStart;
    countOfStackToSpawnMax = maxSpawnAtStart;
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::StackContainerRandomSpawnSlices);
