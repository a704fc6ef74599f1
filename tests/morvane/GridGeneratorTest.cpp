/*
 * Builds grids with a real engine and checks where the generator puts its cells, when it rebuilds
 * them and how its value setters behave. Cells become children of the generator's object, so
 * counting those children and reading their local positions is how the layout tests see a result.
 * Some tests call UpdateGrid directly and look at once, while others raise a request and step a
 * frame to go through the component's own lifecycle. The generator takes its templates from a
 * shared GridTypes object, which has to be set before anything is built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "morvane/GridGenerator.h"
#include "morvane/OccupiedGrid.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The engine owns the objects and the component; the raw pointers here are only valid while this
// Board lives. Each test makes its own Board, so no grid or setting carries over.
struct Board {
    static constexpr float kDt = 1.0f / 60.0f;
    engine::Engine engine;
    GameObject* hexTmpl;
    GameObject* squareTmpl;
    GameObject* root;
    Morvane::GridGenerator* gen;

    Board() {
        // The hexagon template carries both a renderer and a collider because the visual mode test
        // looks at both on a built cell. The square one has only a renderer.
        hexTmpl = &engine.templates().Add("Hex", [](GameObject& c) {
            c.AddComponent<engine::MeshRenderer>();
            c.AddComponent<engine::BoxCollider>();
        });
        squareTmpl =
            &engine.templates().Add("Square", [](GameObject& c) { c.AddComponent<engine::MeshRenderer>(); });
        root = engine.CreateGameObject("Generator");
        gen = root->AddComponent<Morvane::GridGenerator>();
        auto types = std::make_shared<Morvane::GridTypes>();
        // Only these two shapes get a template; the test for missing templates relies on the
        // others staying unset.
        types->gridPrefabHexagon = hexTmpl;
        types->gridPrefabSquare = squareTmpl;
        gen->gridTypesScriptableObject = types;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    // Counts direct children only, so a piece placed under a cell doesn't change it.
    int Count() const { return root->transform().childCount(); }
    Vector3 Local(int i) const { return root->transform().GetChild(i)->localPosition(); }
    // Type, pattern and ring count are set before the template is assigned and the grid built.
    // UpdateGrid builds straight away, so no frame is needed. centerPivot is left as it is, and a
    // test that wants raw positions must clear it before calling this.
    void Rings(int r) {
        gen->gridType = Morvane::GridTypes::GridType::Hexagon;
        gen->spawnPattern = Morvane::GridGenerator::SpawnPattern::Circular;
        gen->outerRings = r;
        gen->TryToAssignSpawnablePrefabs();
        gen->UpdateGrid();
    }
};

class RingLayout : public ::testing::TestWithParam<int> {};

TEST_P(RingLayout, BuildsEveryLatticePointWithinRRingsOnce) {
    Board b;
    const int r = GetParam();
    // Uncentred, the first cell stays at the origin, so every position can be checked against
    // fixed lattice coordinates.
    b.gen->centerPivot = false;
    b.Rings(r);
    // Ring k adds 6k cells around the centre one: for r = 2 that is 1 + 6 + 12 = 19, the same as 3
    // * 2 * 3 + 1.
    ASSERT_EQ(b.Count(), 3 * r * (r + 1) + 1);

    // For a hexagon of width w the height is w * sqrt(3) / 2. Columns are 0.75w apart and a
    // neighbouring column is shifted by half a height, so x / 0.75w and z / 0.5h are whole numbers
    // for every cell.
    const float w = 1.f, h = w * 1.7320508f * 0.5f;
    std::set<std::pair<int, int>> points;
    for (int i = 0; i < b.Count(); ++i) {
        const Vector3 p = b.Local(i);
        const int a = static_cast<int>(std::lround(p.x / (0.75f * w)));
        const int bb = static_cast<int>(std::lround(p.z / (0.5f * h)));
        EXPECT_NEAR(p.x, 0.75f * w * a, 1e-4f);
        EXPECT_NEAR(p.z, 0.5f * h * bb, 1e-4f);
        // Cells in one column are two z units apart and the next column is shifted by one, so the
        // sum is even: (0, -2) and (1, -1) are cells, (1, -2) is not.
        EXPECT_EQ((a + bb) % 2, 0);
        EXPECT_TRUE(points.insert({a, bb}).second) << "two cells at " << a << "," << bb;
        // Ring distance from the centre cell at (0, -2r). Each step sideways also covers one z
        // unit, and what is left costs one step per two units. For r = 1, cell (0, 0) has da = 0
        // and db = 2, which gives 1; cell (1, -1) has da = 1 and db = 1, also 1.
        const int da = std::abs(a), db = std::abs(bb + 2 * r);
        EXPECT_LE(da + std::max(0, (db - da) / 2), r) << a << "," << bb;
    }
    EXPECT_EQ(b.Local(0), Vector3::zero) << "the first cell is the top of the centre column";
    EXPECT_TRUE(points.count({0, -2 * r})) << "centre cell at (0, 0, -R*h)";
}

// Zero rings is the smallest layout: the formula leaves just the centre cell.
INSTANTIATE_TEST_SUITE_P(Rings, RingLayout, ::testing::Values(0, 1, 2, 3, 4, 5));

TEST(GridGenerator, RecentringPutsTheMeanAtTheOriginAndIsStable) {
    Board b;
    b.Rings(2);
    // The sum stands in for the mean: with 19 cells, a sum near zero means a mean even nearer.
    Vector3 sum = Vector3::zero;
    for (int i = 0; i < b.Count(); ++i) sum = sum + b.Local(i);
    EXPECT_LT(sum.Magnitude(), 1e-3f);
    const Vector3 first = b.Local(0);
    // Centring a grid that is already centred must not move it, not even by a rounding step, hence
    // the exact comparison.
    b.gen->CenterPivot();
    EXPECT_EQ(b.Local(0), first);
}

TEST(GridGenerator, HexagonRowsShiftOddRowsByHalfAColumn) {
    Board b;
    b.gen->gridType = Morvane::GridTypes::GridType::Hexagon;
    b.gen->rows = 2;
    b.gen->columns = 3;
    b.gen->centerPivot = false;
    b.gen->TryToAssignSpawnablePrefabs();
    b.gen->UpdateGrid();
    ASSERT_EQ(b.Count(), 6);
    // Columns run along x and rows along z, filled row by row; the second row starts at x = 0.5.
    const std::vector<Vector3> expected = {{0, 0, 0},    {1, 0, 0},    {2, 0, 0},
                                           {0.5f, 0, 1}, {1.5f, 0, 1}, {2.5f, 0, 1}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.Local(i), expected[i]) << i;
    EXPECT_EQ(b.root->transform().GetChild(0)->gameObject().name(), "Hex(Clone)");
}

TEST(GridGenerator, EmptyLayoutsAndMissingTemplatesBuildNothing) {
    Board b;
    // Either factor being zero gives no cells, even when the other one isn't.
    for (auto [rows, cols] : {std::pair{0, 4}, std::pair{3, 0}}) {
        b.gen->rows = rows;
        b.gen->columns = cols;
        b.gen->UpdateGrid();
        EXPECT_EQ(b.Count(), 0);
        // Recentring with no cells has no mean to work from; the call just has to come through it.
        b.gen->CenterPivot();
    }
    b.gen->gridType = Morvane::GridTypes::GridType::Coin;  // no coin template anywhere
    b.gen->rows = b.gen->columns = 2;
    b.gen->TryToAssignSpawnablePrefabs();
    b.gen->UpdateGrid();
    EXPECT_EQ(b.Count(), 0);
}

TEST(GridGenerator, RequestRebuildsNextFrameDiscardingEveryOldCell) {
    Board b;
    b.gen->rows = 2;
    b.gen->columns = 2;
    b.gen->SpawnGrid();
    // SpawnGrid only leaves a request; the cells appear during the next step.
    EXPECT_EQ(b.Count(), 0);
    b.Step();
    ASSERT_EQ(b.Count(), 4);
    // A Ref tests false once its object is destroyed, so it shows that the old cell is really gone
    // and not just detached.
    engine::Ref<GameObject> old(&b.root->transform().GetChild(0)->gameObject());
    b.gen->rows = 1;
    // Setting the flag directly works like calling SpawnGrid. One row of two columns gives 2
    // cells; had the old four stayed, there would be 6.
    b.gen->spawnGrid = true;
    b.Step();
    EXPECT_EQ(b.Count(), 2);
    EXPECT_FALSE(old);
}

TEST(GridGenerator, SpecificTemplateReplacesEveryShape) {
    Board b;
    GameObject* special = &b.engine.templates().Add("Special", [](GameObject&) {});
    b.gen->isSpawningSpecificPrefab = true;
    b.gen->specificGridPrefab = special;
    b.gen->TryToAssignSpawnablePrefabs();
    EXPECT_EQ(b.gen->gridPrefabSquare.get(), special);
    EXPECT_EQ(b.gen->gridPrefabHexagon.get(), special);
    EXPECT_EQ(b.gen->gridPrefabRectangle.get(), special);
    EXPECT_EQ(b.gen->gridPrefabCoin.get(), special);
}

TEST(GridGenerator, StartBuildsWhenAskedTo) {
    Board b;
    // Has to be set before the first step, since that is when the component starts.
    b.gen->spawnGridAtStart = true;
    b.gen->rows = b.gen->columns = 3;
    b.Step();
    EXPECT_EQ(b.Count(), 9);
}

// Switching the cells' own looks off happens right after a rebuild, not every frame: pieces
// stacked on the cells later stay visible and keep their colliders.
TEST(GridGenerator, VisualModeSwitchesOffTheBuiltCellsOnly) {
    Board b;
    b.gen->isUsingVisualInsteadOfOwnMesh = true;
    b.gen->gridType = Morvane::GridTypes::GridType::Hexagon;
    b.gen->rows = b.gen->columns = 1;
    b.gen->SpawnGrid();
    b.Step();
    GameObject* cell = &b.root->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(cell->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(cell->GetComponent<engine::BoxCollider>()->enabled());

    GameObject* piece = b.engine.CreateGameObject("Piece", &cell->transform());
    auto* r = piece->AddComponent<engine::MeshRenderer>();
    auto* col = piece->AddComponent<engine::BoxCollider>();
    b.Step(3);
    EXPECT_TRUE(r->enabled());
    EXPECT_TRUE(col->enabled());
}

struct SliderCase {
    float value;
    int rounded;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SliderCase. Without it, failing cases would be printed as raw bytes.
void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.value;
}

class GeneratorSliders : public ::testing::TestWithParam<SliderCase> {};

// A half goes to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4. Rounding halves up would
// fail on 2.5 and 0.5.
TEST_P(GeneratorSliders, RoundHalvesToEven) {
    Board b;
    b.gen->OverwriteValue_Columns(GetParam().value);
    b.gen->OverwriteValue_Rows(GetParam().value);
    b.gen->OverwriteValue_Outer_Rings(GetParam().value);
    EXPECT_EQ(b.gen->columns, GetParam().rounded);
    EXPECT_EQ(b.gen->rows, GetParam().rounded);
    EXPECT_EQ(b.gen->outerRings, GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(Values, GeneratorSliders,
                         ::testing::Values(SliderCase{2.5f, 2}, SliderCase{3.5f, 4}, SliderCase{0.5f, 0},
                                           SliderCase{4.4f, 4}, SliderCase{4.6f, 5}));

TEST(GridGenerator, SettersRaiseTheEventOnlyWhenAllowedAndNeverRebuild) {
    Board b;
    int raised = 0;
    b.gen->OnOverwriteValue.AddListener([&] { ++raised; });
    b.gen->OverwriteValue_Distance_Column(1.5f);
    b.gen->OverwriteValue_Distance_Row(2.5f);
    // The dropdown passes an index that maps onto the enum, here 1 for Hexagon and 1 for Circular
    // in the next call.
    b.gen->OverwriteValue_GridType(1);
    b.gen->OverwriteValue_SpawnPattern(1);
    EXPECT_EQ(raised, 4);
    EXPECT_FLOAT_EQ(b.gen->columnDistance, 1.5f);
    EXPECT_FLOAT_EQ(b.gen->rowDistance, 2.5f);
    EXPECT_EQ(b.gen->gridType, Morvane::GridTypes::GridType::Hexagon);
    EXPECT_EQ(b.gen->spawnPattern, Morvane::GridGenerator::SpawnPattern::Circular);
    EXPECT_FALSE(b.gen->spawnGrid);
    // With overwriting disallowed the setter drops the value as well as the event: columns keeps
    // its initial 1 and the count stays at 4.
    b.gen->canOverwriteValuesByUI = false;
    b.gen->OverwriteValue_Columns(7);
    EXPECT_EQ(b.gen->columns, 1);
    EXPECT_EQ(raised, 4);
}

TEST(GridGenerator, LockTypeDropdownReachesEveryActiveCellState) {
    Board b;
    GameObject* c1 = b.engine.CreateGameObject("C1", &b.root->transform());
    GameObject* c2 = b.engine.CreateGameObject("C2", &b.root->transform());
    auto* g1 = c1->AddComponent<Morvane::OccupiedGrid>();
    auto* g2 = c2->AddComponent<Morvane::OccupiedGrid>();
    // Inactive children are passed over, so g2 keeps the Occupied it started with while g1 takes
    // index 0, Locked.
    c2->SetActive(false);
    b.gen->OverwriteOccupiedLockTypeInChildren(0);
    EXPECT_EQ(g1->lockType, Morvane::OccupiedGrid::LockType::Locked);
    EXPECT_EQ(g2->lockType, Morvane::OccupiedGrid::LockType::Occupied);
}

}  // namespace
