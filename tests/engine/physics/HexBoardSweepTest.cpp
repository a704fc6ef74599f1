// The board's neighbour search is a sphere sweep of radius 1.27 from each cell's centre. With
// the cell spacing and cell collider chosen for the board, it must find exactly the adjacent
// cells, for every cell of the 37-cell board, whatever the board's own pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Board numbers (docs/engine.md, "Physics"): centre distance 2.0 on pointy-top rows,
// cell box collider 1.7 x 0.2 x 1.3, cells on layer 1.
constexpr float kSpacing = 2.0f;
const Vector3 kCellBox{1.7f, 0.2f, 1.3f};
constexpr int kCellLayer = 1;
constexpr float kSweepRadius = 1.27f;

// Axial (q, r) of cells 0..36: centre, then three rings.
const std::pair<int, int> kCells[37] = {
    {0, 0},  {-1, 1}, {0, 1},  {1, 0},  {1, -1},  {0, -1},  {-1, 0}, {-2, 1},  {-2, 2}, {-1, 2},
    {0, 2},  {1, 1},  {2, 0},  {2, -1}, {2, -2},  {1, -2},  {0, -2}, {-1, -1}, {-2, 0}, {-3, 1},
    {-3, 2}, {-3, 3}, {-2, 3}, {-1, 3}, {0, 3},   {1, 2},   {2, 1},  {3, 0},   {3, -1}, {3, -2},
    {3, -3}, {2, -3}, {1, -3}, {0, -3}, {-1, -2}, {-2, -1}, {-3, 0}};

Vector3 CellLocalPosition(int q, int r) {
    return {kSpacing * (q + r * 0.5f), 0.0f, -kSpacing * 0.8660254f * r};
}

std::set<int> AxialNeighbours(int cell) {
    static const int dirs[6][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
    std::set<int> out;
    for (const auto& d : dirs)
        for (int i = 0; i < 37; ++i)
            if (kCells[i].first == kCells[cell].first + d[0] &&
                kCells[i].second == kCells[cell].second + d[1])
                out.insert(i);
    return out;
}

struct Pose {
    const char* name;
    Vector3 position;
    Quaternion rotation;
};
void PrintTo(const Pose& p, std::ostream* os) {
    *os << p.name;
}

class HexBoardSweep : public ::testing::TestWithParam<Pose> {};

TEST_P(HexBoardSweep, SweepFromEachCellFindsExactlyItsNeighbours) {
    Engine engine;
    GameObject* board = engine.CreateGameObject("MainGrid");
    board->transform().SetPosition(GetParam().position);
    board->transform().SetRotation(GetParam().rotation);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 37; ++i) {
        GameObject* cell = engine.CreateGameObject("Grid" + std::to_string(i), &board->transform());
        cell->transform().SetLocalPosition(CellLocalPosition(kCells[i].first, kCells[i].second));
        cell->SetLayer(kCellLayer);
        cell->AddComponent<BoxCollider>()->size = kCellBox;
        // A stack of pieces on another layer sits on every cell and must not be found.
        for (int k = 0; k < 3; ++k) {
            GameObject* piece = engine.CreateGameObject("piece", &cell->transform());
            piece->transform().SetLocalPosition({0, 0.2f + 0.104f * k, 0});
            piece->AddComponent<BoxCollider>()->size = {1.6f, 0.1f, 1.6f};
        }
        cells.push_back(cell);
    }

    for (float radius : {1.2f, kSweepRadius, 1.35f}) {  // the numbers have margin on both sides
        for (int i = 0; i < 37; ++i) {
            SCOPED_TRACE(testing::Message() << "cell " << i << " radius " << radius);
            GameObject* cell = cells[i];
            const Vector3 up = cell->transform().TransformDirection(Vector3::up);
            std::vector<int> found;
            for (const RaycastHit& h :
                 Physics::SphereCastAll(cell->transform().position(), radius, up, 0.04f, 1 << kCellLayer)) {
                const auto it = std::find(cells.begin(), cells.end(), h.gameObject());
                ASSERT_NE(it, cells.end()) << h.gameObject()->name();
                if (*it != cell) found.push_back(static_cast<int>(it - cells.begin()));
            }
            EXPECT_EQ(std::set<int>(found.begin(), found.end()), AxialNeighbours(i));
            if (i <= 18) {
                EXPECT_EQ(found.size(), 6u);  // centre and the two inner rings
            }
            // All neighbours overlap at the start at the same centre distance: round-off must
            // not reorder them, so they come in creation (cell number) order.
            EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, HexBoardSweep,
                         ::testing::Values(Pose{"identity", Vector3::zero, Quaternion::identity},
                                           Pose{"turned", {3.3f, -1.7f, 12.9f}, Quaternion::Euler(0, 30, 0)},
                                           Pose{"tilted", {-0.4f, 2.0f, 5.5f}, Quaternion::Euler(35, 0, 0)}),
                         [](const testing::TestParamInfo<Pose>& p) { return std::string(p.param.name); });

}  // namespace
