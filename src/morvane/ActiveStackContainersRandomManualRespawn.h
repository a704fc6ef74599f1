#pragma once

#include "engine/core/ComponentT.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace Morvane {

// The alternative refill controller: its slots each follow one board cell, and it drops new
// stacks straight onto randomly chosen empty cells.
class ActiveStackContainersRandomManualRespawn
    : public engine::ComponentT<ActiveStackContainersRandomManualRespawn> {
  public:
    bool spawnAtStart = true;
    int countToSpawnAtStart = 5;
    bool canRespawn = true;
    int minimumEmptyGridsNeededToSpawn = 15;
    int minCountOfRespawns = 1;  // designer range 1..30
    int maxCountOfRespawns = 2;  // designer range 1..30; exclusive bound of the draw
    float timeBetweenRespawnOfPieces = 0.1f;

    // Positive arguments replace the range for this and every later call.
    void TryToRespawn(int newMinSpawn, int newMaxSpawn);
    void RespawnAtPosition(engine::GameObject* targetGrid, int countOfStacksToSpawn,
                           const engine::Color& colorToChoose);

    void Start() override {
        if (spawnAtStart) TryToRespawn(countToSpawnAtStart, countToSpawnAtStart);
    }

  private:
    engine::Routine Respawn();

    ENGINE_FIELDS(spawnAtStart, countToSpawnAtStart, canRespawn, minimumEmptyGridsNeededToSpawn,
                  minCountOfRespawns, maxCountOfRespawns, timeBetweenRespawnOfPieces)
};

}  // namespace Morvane
