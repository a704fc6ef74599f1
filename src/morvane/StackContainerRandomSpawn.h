#pragma once

#include <memory>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "morvane/GridTypes.h"
#include "morvane/RespawnableStack.h"
#include "morvane/StackColors.h"

namespace Morvane {

// The random container: fills itself with a random number of pieces, coloured bottom up in runs
// of at least minConsequentColorsAboveEachOther pieces. The pieces are its children, child 0 the
// bottom one.
class StackContainerRandomSpawn : public engine::ComponentT<StackContainerRandomSpawn, RespawnableStack> {
  public:
    bool spawn = false;
    bool spawnAtStart = false;
    bool doesHaveOnEnableMethod = true;
    bool setStackToDefaultLayer = true;
    bool isSpawningSpecificPrefab = false;
    engine::Ref<engine::GameObject> specificPrefab;
    GridTypes::GridType gridType = GridTypes::GridType::Square;
    std::shared_ptr<GridTypes> gridTypesScriptableObject;
    int countOfStackToSpawnMin = 0;  // designer range 1..10
    int countOfStackToSpawnMax = 0;  // designer range 1..10
    int countOfStackToSpawn = 0;
    engine::Vector3 spawnDirection{0, 1, 0};  // world space, not normalised: its length scales the spacing
    float distanceOfStackedObjects = 0.f;     // designer range 0.05..1
    engine::Ref<engine::GameObject> gridPrefabSquare;
    engine::Ref<engine::GameObject> gridPrefabHexagon;
    engine::Ref<engine::GameObject> gridPrefabRectangle;
    engine::Ref<engine::GameObject> gridPrefabCoin;
    std::shared_ptr<StackColors> stackColorsScriptableObject;
    bool updateColorsManually = false;
    std::vector<StackColors::StackColor> stackColorsList;
    int maxDifferentColorsInStack = 0;  // shown on a slider; no colouring rule reads it
    int minConsequentColorsAboveEachOther = 0;
    engine::Color fixColor = engine::Color::white;
    bool addChildrenToGridAtStart = false;
    bool isOrderReversed = false;
    bool getGridParentFromFollowerScript = false;
    engine::Ref<engine::GameObject> gridAsParentOfChildren;
    int minSpawnAtStart = 0;
    int maxSpawnAtStart = 0;

    StackContainerRandomSpawn();

    void RequestSpawn() override { spawn = true; }
    void TryToAssignSpawnablePrefabs();
    void DestroyAllChildren();
    void SpawnChildren();
    void ColorizeStack();
    void TryToAddAnimation();
    void SetFixedSpawnCountOnce(int spawnCount);
    void SetBackSpawnCountToDefault();
    void SetFixedSpawnColorOnce(const engine::Color& spawnColor);
    void SetBackSpawnColorToDefault() { fixColor = engine::Color::white; }
    void TryToAddChildrenToGrid();
    void ColorizeStackManually();
    void UpdateStackCoolorsListCount();

    // Builds exactly these pieces (bottom first), replacing any: used by authored set-ups.
    void SpawnExactly(const std::vector<engine::Color>& colorsBottomFirst);

    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void RegisterMethods();
    engine::GameObject* PrefabForType() const;
    engine::GameObject* CreatePiece(engine::GameObject& prefab);
    // The colour source of random colouring: the unlocked colours above, else the palette.
    engine::Color DrawColor();
    bool DrawFromUnlocked() const;
    engine::Routine StartRoutineBody();

    ENGINE_FIELDS(spawn, spawnAtStart, doesHaveOnEnableMethod, setStackToDefaultLayer,
                  isSpawningSpecificPrefab, specificPrefab, gridType, gridTypesScriptableObject,
                  countOfStackToSpawnMin, countOfStackToSpawnMax, countOfStackToSpawn, spawnDirection,
                  distanceOfStackedObjects, gridPrefabSquare, gridPrefabHexagon, gridPrefabRectangle,
                  gridPrefabCoin, stackColorsScriptableObject, updateColorsManually, stackColorsList,
                  maxDifferentColorsInStack, minConsequentColorsAboveEachOther, fixColor,
                  addChildrenToGridAtStart, isOrderReversed, getGridParentFromFollowerScript,
                  gridAsParentOfChildren, minSpawnAtStart, maxSpawnAtStart)
};

}  // namespace Morvane
