/*
 * Declares a slot that can be driven in two ways: by setting the spawn flag, which Update turns
 * into a delete and a spawn, or by calling the refresh and spawn methods directly. Both ways end
 * in the private Spawn, which picks the manual or the random template. The editing handlers change
 * the slot's current container, its template or the row spacing.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "morvane/OfferSlot.h"

namespace Morvane {

class StackContainerRandomSpawn;

// An offer slot: holds one container at a time and makes a new one on request.
class SpawnerOfStackContainer : public engine::ComponentT<SpawnerOfStackContainer, OfferSlot> {
  public:
    // One-shot request, cleared by the Update that serves it.
    bool spawn = false;
    // Chooses between the two templates below; only the chosen one has to be set.
    bool isSpawningRandomContainer = true;
    engine::Ref<engine::GameObject> stackContainerManual;
    engine::Ref<engine::GameObject> stackContainerRandom;
    // Matched against the clip names in chooseableAnimations.
    std::string spawnAnimationName;
    std::vector<engine::AnimationClipPtr> chooseableAnimations;
    // When false, every OverwriteValue_ handler returns without doing anything.
    bool canOverwriteValuesByUI = true;
    // Raised by the distance, direction and piece-count handlers, even when they found no
    // component to change.
    engine::Event<> OnOverwriteValue;
    std::vector<engine::Ref<engine::GameObject>> stackTypes;

    void RefreshContainer();
    // Removes all children of the slot, including a stack that is still gliding.
    void DeleteCurrentContainer();
    // countOfFixedSpawns 0 keeps the container's own piece range.
    void SpawnContainer(int countOfFixedSpawns);
    // chooseColor is ignored when the count is 0.
    void SpawnContainer(int countOfFixedSpawns, const engine::Color& chooseColor);
    void AddSpawnAnim(engine::GameObject* tempContainer) override;
    void SpawnStackPieces();
    void SpawnStacks() {}
    void ColorizeChildrenStack();

    // On-screen editing: sliders pass their value, dropdowns their selected index.
    void OverwriteValue_HorizontalDistance(float sliderValue);
    void OverwriteValue_PiecesDistance(float sliderValue);
    void OverwriteValue_SpawnDirection_X(float sliderValue);
    void OverwriteValue_SpawnDirection_Y(float sliderValue);
    void OverwriteValue_SpawnDirection_Z(float sliderValue);
    void OverwriteValue_CountOfPieces_Min(float sliderValue);
    void OverwriteValue_CountOfPieces_Max(float sliderValue);
    void OverwriteValue_MaxDifferentColorsInStack(float sliderValue);
    void OverwriteValue_MinColorsNextToEachOther(float sliderValue);
    void OverwriteValue_StackType(int selectedIndex);

    void Update() override;

  private:
    void Spawn(int countOfFixedSpawns, const engine::Color* chooseColor);
    StackContainerRandomSpawn* Container() const;

    ENGINE_FIELDS(spawn, isSpawningRandomContainer, stackContainerManual, stackContainerRandom,
                  spawnAnimationName, chooseableAnimations, canOverwriteValuesByUI, OnOverwriteValue,
                  stackTypes)
};

}  // namespace Morvane
