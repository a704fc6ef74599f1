#pragma once

#include <memory>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "morvane/GridTypes.h"
#include "morvane/StackColors.h"

namespace Morvane {

// The hand-coloured container: countOfStackToSpawn pieces coloured by stackColorsList, bottom
// first. Only square and hexagon pieces.
class StackContainer : public engine::ComponentT<StackContainer> {
  public:
    bool spawn = false;
    bool setStackToDefaultLayer = true;
    GridTypes::GridType gridType = GridTypes::GridType::Square;
    int countOfStackToSpawn = 0;           // designer range 1..10
    float distanceOfStackedObjects = 0.f;  // designer range 0.05..1
    engine::Ref<engine::GameObject> gridPrefabSquare;
    engine::Ref<engine::GameObject> gridPrefabHexagon;
    std::shared_ptr<GridTypes> gridTypesScriptableObject;
    std::shared_ptr<StackColors> stackColorsScriptableObject;
    std::vector<StackColors::StackColor> stackColorsList;
    int spawnAtStart = 0;  // the saved count while a fixed count is in force

    StackContainer();

    void SetFixedSpawnCountOnce(int spawnCount);
    void SetBackSpawnCountToDefault() { countOfStackToSpawn = spawnAtStart; }

    void Start() override { AssignMissingPrefabs(); }
    void Update() override;

  private:
    void AssignMissingPrefabs();
    void Rebuild();

    ENGINE_FIELDS(spawn, setStackToDefaultLayer, gridType, countOfStackToSpawn, distanceOfStackedObjects,
                  gridPrefabSquare, gridPrefabHexagon, gridTypesScriptableObject, stackColorsScriptableObject,
                  stackColorsList, spawnAtStart)
};

}  // namespace Morvane
