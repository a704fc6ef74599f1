#pragma once

#include <memory>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "morvane/StackColors.h"

namespace Morvane {

// The pie container of an offer: makes a pie (a copy of piePrefabs[pieSlicesCount]) with a random
// number of slices, never a full one, coloured in runs of at least
// minConsequentColorsAboveEachOther slices.
class StackContainerRandomSpawnSlices : public engine::ComponentT<StackContainerRandomSpawnSlices> {
  public:
    bool spawn = false;
    bool spawnAtStart = false;
    bool rotateRandomlyAfterSpawned = true;
    bool setStackToDefaultLayer = true;
    int pieSlicesCount = 0;
    std::vector<engine::Ref<engine::GameObject>> piePrefabs;  // indexed by slot count
    int countOfStackToSpawnMin = 0;
    int countOfStackToSpawnMax = 0;
    int countOfStackToSpawn = 0;
    float distanceOfStackedObjects = 0.0f;
    engine::Vector3 rotateAfterSpawn{0, 0, 0};
    engine::Vector3 localPosAfterSpawn{0, 0, 0};
    engine::Vector3 localScaleAfterSpawn{0, 0, 0};
    std::shared_ptr<StackColors> stackColorsScriptableObject;
    int maxDifferentColorsInStack = 0;  // no rule here reads it
    int minConsequentColorsAboveEachOther = 0;
    int minSpawnAtStart = 0;
    int maxSpawnAtStart = 0;

    StackContainerRandomSpawnSlices();

    void SpawnChildren();
    void DestroyAllChildren();
    void TryToAddAnimation();
    void ColorizeStack();
    void SetFixedSpawnCountOnce(int spawnCount);
    void SetBackSpawnCountToDefault();

    void Start() override;
    void Update() override;
    ENGINE_FIELDS(spawn, spawnAtStart, rotateRandomlyAfterSpawned, setStackToDefaultLayer, pieSlicesCount,
                  piePrefabs, countOfStackToSpawnMin, countOfStackToSpawnMax, countOfStackToSpawn,
                  distanceOfStackedObjects, rotateAfterSpawn, localPosAfterSpawn, localScaleAfterSpawn,
                  stackColorsScriptableObject, maxDifferentColorsInStack, minConsequentColorsAboveEachOther,
                  minSpawnAtStart, maxSpawnAtStart)

  private:
    engine::Color DrawColor() const;
    // Whether a redraw can give a colour different from the current one.
    bool CanDrawAnother() const;
};

}  // namespace Morvane
