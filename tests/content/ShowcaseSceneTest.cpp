/*
 * Loads the "Showcase" scene straight into an engine, with no sim runner or pointer input, and
 * checks what was built: cells, neighbour sweeps, offers, camera framing and piece placement. The
 * fixture owns the engine, and the tests reach the scene's objects through the fixture's root. A
 * board set-up has to be pending before the scene loads, since it is not passed to the load
 * itself. Cell contents can be read right after construction, while the offers need a few stepped
 * frames first. Stack colours are mostly compared as palette indices, the same numbers a set-up is
 * written in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/BoardBuilders.h"
#include "content/BoardFile.h"
#include "content/BoardLayout.h"
#include "content/Palette.h"
#include "content/ShowcaseScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/Draggable.h"
#include "morvane/Host.h"
#include "morvane/RenderAccess.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SphereCaster.h"

namespace content {
namespace {

using engine::GameObject;

// Fixture holding one engine with the scene loaded. The object pointers it hands out belong to
// that engine, so they must not be used after the fixture is gone.
struct Showcase {
    engine::Engine engine;
    GameObject* root = nullptr;

    // The order matters: the set-up is made pending, the load consumes it, and it is then cleared
    // so that a later load in the same process does not start from this board. With no argument
    // the pending board is empty and the cells start bare.
    explicit Showcase(std::optional<BoardSetup> setup = std::nullopt) {
        SetPendingBoard(std::move(setup));
        RegisterShowcaseScene(engine);
        EXPECT_TRUE(engine.scenes().LoadSceneNow(kShowcaseScene));
        SetPendingBoard(std::nullopt);
        for (GameObject* r : engine.roots())
            if (r->name() == "Showcase") root = r;
    }
    // The destructor body runs before the engine member is destroyed, so the host is uninstalled
    // while the scene's objects still exist.
    ~Showcase() { Morvane::Host::Install(nullptr); }

    // The lookup results are dereferenced unchecked, so n must be within 0 to kBoardCells - 1 and
    // root must have been found.
    GameObject* Cell(int n) const {
        return &root->transform().Find("Board")->Find("Cell " + std::to_string(n))->gameObject();
    }
    // Takes k from 0 to 2, with the same unchecked lookup as Cell.
    GameObject* Slot(int k) const {
        return &root->transform().Find("Offers")->Find("Slot " + std::to_string(k))->gameObject();
    }
    // Advances by fixed 60 Hz frames, so results do not depend on how fast the test runs.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    // Reads a stack back as palette indices in child order, which is bottom piece first. A cell
    // set up as {0, 0, 1} therefore gives 0, 0, 1, and a holder without children gives an empty
    // list.
    static std::vector<int> Palette(const GameObject& holder) {
        std::vector<int> out;
        const auto palette = GamePalette();
        for (int i = 0; i < holder.transform().childCount(); ++i) {
            const auto* r = holder.transform().GetChild(i)->gameObject().GetComponent<engine::MeshRenderer>();
            out.push_back(palette->GetIndexOfColor(Morvane::MaterialColor(r)));
        }
        return out;
    }
};

// Searching backwards from position 0 makes rfind a prefix test. "Cell 12" gives 12 and "Slot 1"
// gives -1, so a hit on something other than a cell shows up as a negative number.
int CellNumber(const GameObject* g) {
    const std::string& n = g->name();
    return n.rfind("Cell ", 0) == 0 ? std::stoi(n.substr(5)) : -1;
}

// The neighbour sweep of every cell finds exactly its adjacent cells: the board's spacing and
// collider size are chosen for the sweep's radius of 1.27.
TEST(ShowcaseScene, EveryCellsSweepFindsExactlyItsAdjacentCells) {
    Showcase s;
    for (int n = 0; n < kBoardCells; ++n) {
        GameObject* cell = s.Cell(n);
        auto* caster = cell->GetComponent<Morvane::SphereCaster>();
        ASSERT_NE(caster, nullptr);
        // Sets make the comparison independent of hit order and of repeated hits, while a stray
        // object still adds -1 and breaks the match.
        std::set<int> found;
        for (GameObject* hit : caster->CastSphere(cell->transform().position()))
            found.insert(CellNumber(hit));
        std::set<int> expected;
        for (int m = 0; m < kBoardCells; ++m)
            if (AreAdjacent(n, m)) expected.insert(m);
        EXPECT_EQ(found, expected) << "cell " << n;
    }
}

TEST(ShowcaseScene, SweepIgnoresPiecesAndOffers) {
    BoardSetup setup;
    setup.cells[0] = {0, 1, 2};
    setup.cells[3] = {4};
    Showcase s(setup);
    s.Step(4);  // the offers fill
    auto* caster = s.Cell(0)->GetComponent<Morvane::SphereCaster>();
    for (GameObject* hit : caster->CastSphere(s.Cell(0)->transform().position()))
        EXPECT_GE(CellNumber(hit), 0) << hit->name();
    // An offered container carried over a cell finds that cell first.
    GameObject* container = &s.Slot(1)->transform().GetChild(0)->gameObject();
    auto* drag = container->GetComponent<Morvane::SphereCaster>();
    // The container itself stays in its slot; just the sweep's origin is moved, to one unit above
    // cell 12.
    const auto hits = drag->CastSphere(s.Cell(12)->transform().position() + engine::Vector3{0, 1, 0});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0], s.Cell(12));
    for (GameObject* hit : hits) EXPECT_GE(CellNumber(hit), 0) << hit->name();
}

TEST(ShowcaseScene, BuildsTheBoardOffersCameraAndResources) {
    Showcase s;
    ASSERT_NE(s.root, nullptr);
    EXPECT_NE(s.root->GetComponent<Morvane::ShowcaseParent>(), nullptr);
    EXPECT_EQ(s.root->transform().Find("Board")->childCount(), kBoardCells);
    for (int n = 0; n < kBoardCells; ++n) {
        GameObject* c = s.Cell(n);
        EXPECT_EQ(c->layer(), kCellLayer);
        EXPECT_NE(c->GetComponent<Morvane::CheckNeighbours>(), nullptr);
        EXPECT_EQ(c->transform().childCount(), 0);
    }
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->transform().IsChildOf(s.root->transform())) << "the board accepts checks only then";
    EXPECT_NE(engine::Resources::Load("ParabolicJumpEnd"), nullptr);

    // The refill controller's start fills the three slots, one per frame.
    s.Step(4);
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(s.Slot(k)->transform().childCount(), 1) << k;
        const GameObject& offer = s.Slot(k)->transform().GetChild(0)->gameObject();
        EXPECT_NE(offer.GetComponent<Morvane::Draggable>(), nullptr);
        EXPECT_GE(offer.transform().childCount(), 2);
        EXPECT_LE(offer.transform().childCount(), 6);
        // Level 0 of the default host: the first seven colours only.
        for (int idx : Showcase::Palette(offer)) EXPECT_TRUE(idx >= 0 && idx < 7) << idx;
    }
}

TEST(ShowcaseScene, EveryCellAndOfferIsOnScreenAndTheGroundIsUnderThePointer) {
    Showcase s;
    s.Step(4);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto onScreen = [&](const GameObject* g) {
        // A positive z means the point lies in front of the camera; without that test, a point
        // behind it could still project inside the pixel bounds.
        const engine::Vector3 p = cam->WorldToScreenPoint(g->transform().position());
        return p.z > 0 && p.x > 0 && p.x < cam->pixelWidth() && p.y > 0 && p.y < cam->pixelHeight();
    };
    for (int n = 0; n < kBoardCells; ++n) EXPECT_TRUE(onScreen(s.Cell(n))) << n;
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(onScreen(s.Slot(k))) << k;
    // The drag follows the ground: a ray through any cell's screen point hits it on layer 7.
    for (int n : {0, 21, 30, 36, 27}) {
        const engine::Vector3 sp = cam->WorldToScreenPoint(s.Cell(n)->transform().position());
        engine::RaycastHit hit;
        // The mask has the ground layer's bit alone, so a collider on the cell layer cannot stop
        // the ray first.
        ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay(sp), hit, engine::Mathf::Infinity,
                                             1 << kGroundLayer));
        EXPECT_NEAR(hit.point.x, s.Cell(n)->transform().position().x, 0.2f);
    }
}

TEST(ShowcaseScene, BoardSetUpPlacesPiecesBottomFirstAndFillsGivenSlots) {
    BoardSetup setup;
    setup.cells[5] = {0, 0, 1};
    setup.cells[36] = {8};
    // Engaging the optional supplies offers for all three slots at once; slots 1 and 2 are left
    // without pieces.
    auto& offers = setup.offers.emplace();
    offers[0] = PieceColors{3, 3, 2};
    Showcase s(setup);
    // No frame has been stepped yet, so this also shows that the cells are filled during the load.
    EXPECT_THAT(Showcase::Palette(*s.Cell(5)), ::testing::ElementsAre(0, 0, 1));
    ASSERT_EQ(s.Cell(36)->transform().childCount(), 1);
    // Compares the actual colour with the named one, which ties index 8 in the set-up to SkyBlue.
    EXPECT_EQ(Morvane::MaterialColor(
                  s.Cell(36)->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>()),
              PaletteColor(Morvane::StackColors::StackColor::SkyBlue));
    // Piece k sits k + 1 spacings above the cell: the bottom one is one spacing up and the third
    // is three, with no piece at the cell's own height.
    const engine::Vector3 base = s.Cell(5)->transform().position();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(s.Cell(5)->transform().GetChild(k)->position(),
                  (base + engine::Vector3{0, kPieceSpacing * (k + 1), 0}));

    // One frame more than the four in which a full refill completes, so a refill that wrongly
    // started would show in slots 1 and 2.
    s.Step(5);
    ASSERT_EQ(s.Slot(0)->transform().childCount(), 1);
    EXPECT_THAT(Showcase::Palette(s.Slot(0)->transform().GetChild(0)->gameObject()),
                ::testing::ElementsAre(3, 3, 2));
    // The other slots stay empty: an offer is still waiting, so the refill waits too.
    EXPECT_EQ(s.Slot(1)->transform().childCount(), 0);
    EXPECT_EQ(s.Slot(2)->transform().childCount(), 0);
}

}  // namespace
}  // namespace content
