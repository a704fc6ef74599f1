/*
 * Builds a board of cells as children of this object, replacing whatever children it had. A
 * rebuild starts with the spawnGrid flag, which Update consumes: it fills the template slots,
 * clears the old children, runs the generator chosen by shape and pattern, then centres the
 * result. Square, rectangle, coin and linear hexagon boards share one row-and-column loop, while
 * ring boards go through a lattice that remembers occupied points. The handlers for on-screen
 * editing store a value and raise OnOverwriteValue; they don't set the flag themselves.
 */
#include "morvane/GridGenerator.h"

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "morvane/LockTypeSetting.h"
#include "morvane/RenderAccess.h"

namespace Morvane {

namespace {

// Hexagon lattice coordinates: a counts steps of three quarters of a hexagon width along x, b
// counts half heights along z. Neighbouring cells differ by (0, ±2) or (±1, ±1), so a + b is even
// at each point used here.
struct Point {
    int a, b;
};

// Fill-in points of each ring of the ring layout, in creation order (rings 1 to 5).
const std::vector<std::vector<Point>> kFillIns = {
    {{0, -2}},
    {{0, -6}, {-1, -5}, {1, -5}},
    {{0, -10}, {-2, -8}, {2, -8}, {-1, -9}, {1, -9}},
    {{0, -14}, {-3, -11}, {3, -11}, {-2, -12}, {2, -12}, {-1, -13}, {1, -13}},
    {{0, -18}, {-4, -14}, {4, -14}, {-3, -15}, {3, -15}, {-2, -16}, {2, -16}, {-1, -17}, {1, -17}},
};

// Slider values become integers with halves going to the even neighbour.
int RoundHalfToEven(float v) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4; std::round would give 3 and 4.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

void GridGenerator::Start() {
    TryToAssignSpawnablePrefabs();
    // Only raises the request; the cells appear in the next Update.
    if (spawnGridAtStart) spawnGrid = true;
}

void GridGenerator::Update() {
    if (!spawnGrid) return;
    TryToAssignSpawnablePrefabs();
    // Cleared before building, so a request raised during the rebuild survives until the next
    // Update.
    spawnGrid = false;
    UpdateGrid();
    // Only right after a rebuild: doing it every frame would also hide the pieces later stacked
    // on the cells and switch off their colliders.
    if (isUsingVisualInsteadOfOwnMesh) SwitchOffMeshesAndColliders(gameObject());
}

// The asset fills only empty slots, so templates set on the component take precedence over it. The
// specific prefab is written last and replaces all four, whichever shape is selected.
void GridGenerator::TryToAssignSpawnablePrefabs() {
    if (gridTypesScriptableObject) {
        const GridTypes& t = *gridTypesScriptableObject;
        if (!gridPrefabSquare) gridPrefabSquare = t.gridPrefabSquare;
        if (!gridPrefabHexagon) gridPrefabHexagon = t.gridPrefabHexagon;
        if (!gridPrefabRectangle) gridPrefabRectangle = t.gridPrefabRectangle;
        if (!gridPrefabCoin) gridPrefabCoin = t.gridPrefabCoin;
    }
    if (isSpawningSpecificPrefab && specificGridPrefab) {
        gridPrefabSquare = specificGridPrefab;
        gridPrefabHexagon = specificGridPrefab;
        gridPrefabRectangle = specificGridPrefab;
        gridPrefabCoin = specificGridPrefab;
    }
}

void GridGenerator::UpdateGrid() {
    auto& t = transform();
    // Destroyed at once, so CenterPivot doesn't average old cells with new ones. Each removal
    // shortens the child list, hence the walk from the end.
    for (int i = t.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&t.GetChild(i)->gameObject());

    switch (gridType) {
        case GridTypes::GridType::Square:
            GenerateSquareGrid_Linear();
            break;
        case GridTypes::GridType::Hexagon:
            // Only hexagons look at spawnPattern; the other shapes are laid out in rows whatever
            // it says.
            if (spawnPattern == SpawnPattern::Linear)
                GenerateHexagonGrid_Linear();
            else
                GenerateHexagonGrid_Circular();
            break;
        case GridTypes::GridType::Rectangle:
            GenerateRectangleGrid_Linear();
            break;
        case GridTypes::GridType::Coin:
            GenerateCoinGrid_Linear();
            break;
    }
    // The generators have already centred the board; the mean is then zero, so this repeat moves
    // nothing beyond rounding.
    CenterPivot();
}

void GridGenerator::GenerateSquareGrid_Linear() {
    GenerateRowsAndColumns(gridPrefabSquare.get(), false);
}
void GridGenerator::GenerateRectangleGrid_Linear() {
    GenerateRowsAndColumns(gridPrefabRectangle.get(), false);
}
void GridGenerator::GenerateCoinGrid_Linear() {
    GenerateRowsAndColumns(gridPrefabCoin.get(), false);
}
void GridGenerator::GenerateHexagonGrid_Linear() {
    GenerateRowsAndColumns(gridPrefabHexagon.get(), true);
}

// Column c runs along x and row r along z, in the parent's local space. Zero rows or columns, or a
// missing template, leave the board empty.
void GridGenerator::GenerateRowsAndColumns(engine::GameObject* prefab, bool offsetOddRows) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!prefab) continue;
            engine::GameObject* cell = engine::Instantiate(*prefab, &transform(), false);
            ApplyMaterial(*cell);
            // Odd hexagon rows move half a column so that they nest between their neighbours: with
            // columnDistance 1, row 0 starts at x = 0 and row 1 at x = 0.5.
            const float shift = offsetOddRows && (r % 2 == 1) ? 0.5f * columnDistance : 0.f;
            cell->transform().SetLocalPosition({c * columnDistance + shift, 0.f, r * rowDistance});
        }
    }
    CenterPivot();
}

// Each ring i is a hexagon outline centred on (0, -2i), so all of them pass through (0, 0) and
// share points there. Ring 1 visits (1,-1), (0,0), (-1,-1), (-1,-3), (0,-4) and (1,-3); (0,0) is
// already taken, and the middle (0,-2) is left for SpawnMissingHexagons.
void GridGenerator::GenerateHexagonGrid_Circular() {
    const float w = columnDistance;
    // Height of a regular hexagon measured across its flat sides, when w is the corner-to-corner
    // width: w * sqrt(3) / 2.
    const float h = w * 1.7320508f * 0.5f;
    const int rings = outerRings;
    ringPoints_.clear();

    SpawnAtLatticePoint(0, 0, w, h);
    static const Point kSteps[6] = {{-1, 1}, {-1, -1}, {0, -2}, {1, -1}, {1, 1}, {0, 2}};
    for (int i = 1; i <= rings; ++i) {
        Point p{i, -i};
        for (const Point& step : kSteps) {
            for (int s = 0; s < i; ++s) {
                SpawnAtLatticePoint(p.a, p.b, w, h);
                p.a += step.a;
                p.b += step.b;
            }
        }
    }
    SpawnMissingHexagons(w, h);
    ringPoints_.clear();
    CenterPivot();
}

// Closes the gaps inside the outlines, giving a full hexagon: 7 cells for one ring, 19 for two.
// The table ends at ring 5, and the clamp keeps larger ring counts from indexing past it.
void GridGenerator::SpawnMissingHexagons(float hexWidth, float hexHeight) {
    const int rings = std::min<int>(outerRings, static_cast<int>(kFillIns.size()));
    for (int r = 1; r <= rings; ++r)
        for (const Point& p : kFillIns[r - 1]) SpawnAtLatticePoint(p.a, p.b, hexWidth, hexHeight);
}

void GridGenerator::SpawnAtLatticePoint(int a, int b, float hexWidth, float hexHeight) {
    if (!ringPoints_.insert({a, b}).second) return;  // a point reached twice keeps its one cell
    // With a width of 1 the height is 0.866, so point (1, -1) lands at x = 0.75, z = -0.433.
    SpawnHexagon({0.75f * hexWidth * a, 0.f, 0.5f * hexHeight * b});
}

engine::GameObject* GridGenerator::SpawnHexagon(const engine::Vector3& position) {
    engine::GameObject* prefab = gridPrefabHexagon.get();
    if (!prefab) return nullptr;
    engine::GameObject* cell = engine::Instantiate(*prefab, position, engine::Quaternion::identity);
    cell->transform().SetParent(&transform(), true);
    ApplyMaterial(*cell);
    return cell;
}

// Shifts the children so that their average local position is the parent's origin: cells at x = 0,
// 1, 2 end at -1, 0, 1. The mean must be complete before any child moves.
void GridGenerator::CenterPivot() {
    if (!centerPivot) return;
    auto& t = transform();
    const int n = t.childCount();
    if (n == 0) return;
    engine::Vector3 sum = engine::Vector3::zero;
    for (int i = 0; i < n; ++i) sum = sum + t.GetChild(i)->localPosition();
    const engine::Vector3 mean = sum / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        engine::Transform* c = t.GetChild(i);
        c->SetLocalPosition(c->localPosition() - mean);
    }
}

// Without gridMat, or without a renderer on the cell object itself, the cell keeps its template's
// material.
void GridGenerator::ApplyMaterial(engine::GameObject& cell) const {
    if (!gridMat) return;
    if (auto* r = cell.GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(gridMat);
}

void GridGenerator::OverwriteValue_Columns(float v) {
    if (!canOverwriteValuesByUI) return;
    columns = RoundHalfToEven(v);
    OnOverwriteValue.Invoke();
}

void GridGenerator::OverwriteValue_Rows(float v) {
    if (!canOverwriteValuesByUI) return;
    rows = RoundHalfToEven(v);
    OnOverwriteValue.Invoke();
}

void GridGenerator::OverwriteValue_Outer_Rings(float v) {
    if (!canOverwriteValuesByUI) return;
    outerRings = RoundHalfToEven(v);
    OnOverwriteValue.Invoke();
}

void GridGenerator::OverwriteValue_Distance_Column(float v) {
    if (!canOverwriteValuesByUI) return;
    columnDistance = v;
    OnOverwriteValue.Invoke();
}

void GridGenerator::OverwriteValue_Distance_Row(float v) {
    if (!canOverwriteValuesByUI) return;
    rowDistance = v;
    OnOverwriteValue.Invoke();
}

// The dropdown order must match the enum values, 0 for Square to 3 for Coin. Any other index
// matches no case in UpdateGrid, which would then clear the board and build nothing.
void GridGenerator::OverwriteValue_GridType(int selectedIndex) {
    if (!canOverwriteValuesByUI) return;
    gridType = static_cast<GridTypes::GridType>(selectedIndex);
    OnOverwriteValue.Invoke();
}

void GridGenerator::OverwriteValue_SpawnPattern(int selectedIndex) {
    if (!canOverwriteValuesByUI) return;
    spawnPattern = static_cast<SpawnPattern>(selectedIndex);
    OnOverwriteValue.Invoke();
}

// Acts directly on the cells present now, without the canOverwriteValuesByUI test or the event.
// Cells made by a later rebuild start from their template again.
void GridGenerator::OverwriteOccupiedLockTypeInChildren(int selectedIndex) {
    for (auto* g : gameObject().GetComponentsInChildren<LockTypeSetting>(false))
        g->OverwriteValue_LockType(selectedIndex);
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::GridGenerator);
