/*
 * Builds a stack of fixed height and paints it from a colour list. Setting spawn makes the next
 * Update replace all pieces, then fit the colour list to the new piece count and apply it.
 */
#include "morvane/StackContainer.h"

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"
#include "morvane/ColorManager.h"
#include "morvane/ParabolicJump.h"

namespace Morvane {

StackContainer::StackContainer() {
    // Invoke finds the method by this string, so the two spellings must match.
    RegisterMethod("SetBackSpawnCountToDefault", [this] { SetBackSpawnCountToDefault(); });
}

// Saves the normal count before overwriting it and schedules its return. The rebuild has to run
// before that, or it uses the normal count.
void StackContainer::SetFixedSpawnCountOnce(int spawnCount) {
    spawnAtStart = countOfStackToSpawn;
    Invoke("SetBackSpawnCountToDefault", 2.f);
    countOfStackToSpawn = spawnCount;
}

void StackContainer::AssignMissingPrefabs() {
    if (!gridTypesScriptableObject) return;
    if (!gridPrefabSquare) gridPrefabSquare = gridTypesScriptableObject->gridPrefabSquare;
    if (!gridPrefabHexagon) gridPrefabHexagon = gridTypesScriptableObject->gridPrefabHexagon;
}

void StackContainer::Update() {
    if (!spawn) return;
    spawn = false;
    Rebuild();
}

void StackContainer::Rebuild() {
    AssignMissingPrefabs();
    auto& t = transform();
    // The old pieces must be gone at once, because the placement below counts the children.
    for (int i = t.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&t.GetChild(i)->gameObject());

    engine::GameObject* prefab = nullptr;
    if (gridType == GridTypes::GridType::Hexagon)
        prefab = gridPrefabHexagon.get();
    else if (gridType == GridTypes::GridType::Square)
        prefab = gridPrefabSquare.get();
    if (prefab) {
        for (int i = 0; i < countOfStackToSpawn; ++i) {
            engine::GameObject* piece = engine::Instantiate(*prefab, &t, false);
            // The count includes the new piece: with a spacing of 0.2 the pieces stand 0.2, 0.4
            // and 0.6 above the origin.
            const float k = static_cast<float>(t.childCount());
            piece->transform().SetPosition(t.position() +
                                           engine::Vector3{0, 1, 0} * distanceOfStackedObjects * k);
            if (auto* jump = piece->GetComponent<ParabolicJump>()) {
                const engine::Vector3& e = jump->localRotationForced;
                piece->transform().SetLocalRotation(engine::Quaternion::Euler(e.x, e.y, e.z));
            }
            if (setStackToDefaultLayer) piece->SetLayer(0);
        }
    }

    // One colour entry per piece: pad with Blue, drop surplus entries from the end.
    const size_t n = static_cast<size_t>(t.childCount());
    while (stackColorsList.size() < n) stackColorsList.push_back(StackColors::StackColor::Blue);
    stackColorsList.resize(n);
    // Without a palette the list is still resized, but the pieces keep their prefab colours.
    if (!stackColorsScriptableObject) return;
    auto pieces = gameObject().GetComponentsInChildren<ColorManager>(false);
    for (size_t i = 0; i < pieces.size() && i < stackColorsList.size(); ++i)
        pieces[i]->ChangeColor(stackColorsScriptableObject->ColorOf(stackColorsList[i]));
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::StackContainer);
