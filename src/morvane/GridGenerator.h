#pragma once

#include <memory>
#include <set>
#include <utility>

#include "engine/core/ComponentT.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "morvane/GridTypes.h"

namespace Morvane {

// Layout tool on a board's parent: builds square, rectangle, coin or hexagon boards (rows and
// columns, or rings) on request. The game's boards are authored in advance; this builds showcase
// boards and is what the designer tools drive.
class GridGenerator : public engine::ComponentT<GridGenerator> {
  public:
    enum class SpawnPattern { Linear = 0, Circular = 1 };

    bool spawnGrid = false;  // "Enable This To Spawn Grid"
    bool isSpawningSpecificPrefab = false;
    engine::Ref<engine::GameObject> specificGridPrefab;
    std::shared_ptr<GridTypes> gridTypesScriptableObject;
    std::shared_ptr<engine::Material> gridMat;
    GridTypes::GridType gridType = GridTypes::GridType::Square;
    SpawnPattern spawnPattern = SpawnPattern::Linear;
    bool centerPivot = true;
    bool spawnGridAtStart = false;
    bool isUsingVisualInsteadOfOwnMesh = false;
    bool isLockedGridClickable = true;
    int outerRings = 1;          // designer range 0..5
    int columns = 1;             // 0..10
    int rows = 1;                // 0..10
    float columnDistance = 1.f;  // 0.7..4; for rings the hexagon width
    float rowDistance = 1.f;     // 0.7..4
    engine::Ref<engine::GameObject> gridPrefabSquare;
    engine::Ref<engine::GameObject> gridPrefabHexagon;
    engine::Ref<engine::GameObject> gridPrefabRectangle;
    engine::Ref<engine::GameObject> gridPrefabCoin;
    bool canOverwriteValuesByUI = true;
    engine::Event<> OnOverwriteValue;

    void SpawnGrid() { spawnGrid = true; }
    void UpdateGrid();
    void TryToAssignSpawnablePrefabs();
    void GenerateSquareGrid_Linear();
    void GenerateRectangleGrid_Linear();
    void GenerateCoinGrid_Linear();
    void GenerateHexagonGrid_Linear();
    void GenerateHexagonGrid_Circular();
    void CenterPivot();
    engine::GameObject* SpawnHexagon(const engine::Vector3& position);
    void SpawnMissingHexagons(float hexWidth, float hexHeight);

    // On-screen editing: sliders pass their value, dropdowns their selected index.
    void OverwriteValue_Columns(float sliderValue);
    void OverwriteValue_Rows(float sliderValue);
    void OverwriteValue_Outer_Rings(float sliderValue);
    void OverwriteValue_Distance_Column(float sliderValue);
    void OverwriteValue_Distance_Row(float sliderValue);
    void OverwriteValue_GridType(int selectedIndex);
    void OverwriteValue_SpawnPattern(int selectedIndex);
    void OverwriteOccupiedLockTypeInChildren(int selectedIndex);

    void Start() override;
    void Update() override;

  private:
    void GenerateRowsAndColumns(engine::GameObject* prefab, bool offsetOddRows);
    // Creates a ring cell at a lattice point unless that point already holds one.
    void SpawnAtLatticePoint(int a, int b, float hexWidth, float hexHeight);
    void ApplyMaterial(engine::GameObject& cell) const;

    // Lattice points that received a cell during the current ring build.
    std::set<std::pair<int, int>> ringPoints_;

    ENGINE_FIELDS(spawnGrid, isSpawningSpecificPrefab, specificGridPrefab, gridTypesScriptableObject, gridMat,
                  gridType, spawnPattern, centerPivot, spawnGridAtStart, isUsingVisualInsteadOfOwnMesh,
                  isLockedGridClickable, outerRings, columns, rows, columnDistance, rowDistance,
                  gridPrefabSquare, gridPrefabHexagon, gridPrefabRectangle, gridPrefabCoin,
                  canOverwriteValuesByUI, OnOverwriteValue, ringPoints_)
};

}  // namespace Morvane
