/*
 * Fills the engine's template library with the pie, its draggable offer, the tappable pieces and
 * the deal container, and places pies with chosen colours. Registration runs once per library, and
 * the templates that others point to are added before them. The placing functions copy the
 * registered pie, so they have to run after registration. They also rely on the child order set
 * while building: a pie's children are its slots, and the first child of a slot is its slice.
 */
#include "content/VariantTemplates.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "content/BoardBuilders.h"
#include "content/BoardLayout.h"
#include "content/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "morvane/ColorManager.h"
#include "morvane/Draggable.h"
#include "morvane/MatchSymbolWithColor.h"
#include "morvane/ParabolicJump.h"
#include "morvane/SelectableAfterPlaced.h"
#include "morvane/Slice.h"
#include "morvane/SlicesOrderNextToEachOther.h"
#include "morvane/SphereCaster.h"
#include "morvane/StackContainerRandomSpawn.h"
#include "morvane/StackContainerRandomSpawnSlices.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kPi = 3.14159265f;
constexpr float kSliceRadius = 0.86f;
constexpr float kSliceHeight = 0.22f;
constexpr float kPieceRadius = 0.92f;
constexpr float kPieceHeight = 0.09f;

// A wedge of a pie lying along the slot's -x axis, apex at the origin, a little short of the
// full angle so neighbouring slices show a seam.
engine::MeshPtr SliceMesh() {
    // The mesh is built on the first call and then shared by the slices, so it must stay unchanged
    // afterwards.
    static const engine::MeshPtr mesh = [] {
        std::vector<engine::Vertex> v;
        std::vector<std::uint32_t> idx;
        const int segs = 6;
        // With six slots the half angle is 30 - 2.5 = 27.5 degrees, so a slice spans 55 of its 60
        // degrees and leaves a seam of 5.
        const float half = (180.0f / kPieSlots - 2.5f) * kPi / 180.0f;
        auto rim = [&](int s, float& x, float& z) {
            // Steps run from one edge of the wedge to the other: step 0 is at 152.5 degrees, step
            // 3 at 180, which is the -x axis, and step 6 at 207.5.
            const float a = kPi - half + 2.0f * half * static_cast<float>(s) / segs;
            x = std::cos(a) * kSliceRadius;
            z = std::sin(a) * kSliceRadius;
        };
        // Appends a vertex and returns its index for the triangle list.
        auto add = [&](float x, float y, float z, float nx, float ny, float nz, float u, float w) {
            v.push_back({x, y, z, nx, ny, nz, u, w});
            return static_cast<std::uint32_t>(v.size() - 1);
        };
        // Caps.
        for (int cap = 0; cap < 2; ++cap) {
            const float y = cap ? kSliceHeight : 0.0f;
            const float ny = cap ? 1.0f : -1.0f;
            const std::uint32_t c = add(0, y, 0, 0, ny, 0, 0, 1);
            std::uint32_t prev = 0;
            for (int s = 0; s <= segs; ++s) {
                float x, z;
                rim(s, x, z);
                const std::uint32_t p = add(x, y, z, 0, ny, 0, 0, 0);
                // The first rim point has no predecessor to form a triangle with, so seven points
                // give six triangles per cap.
                if (s > 0) {
                    // The two caps face opposite ways, so their triangles run in opposite order to
                    // keep the front side outwards.
                    if (cap) {
                        idx.insert(idx.end(), {c, prev, p});
                    } else {
                        idx.insert(idx.end(), {c, p, prev});
                    }
                }
                prev = p;
            }
        }
        // Sides: the curved rim and the two flat faces.
        auto quad = [&](Vector3 a, Vector3 b, Vector3 n) {
            // The corners are added anew instead of reusing those of the caps, because a vertex
            // holds one normal and the edge would otherwise lose its sharp shading. The points a
            // and b must follow the outline from apex to first edge, rim, last edge and back to
            // the apex, or the face turns inwards.
            const std::uint32_t i0 = add(a.x, 0, a.z, n.x, n.y, n.z, 1, 0);
            const std::uint32_t i1 = add(b.x, 0, b.z, n.x, n.y, n.z, 1, 0);
            const std::uint32_t i2 = add(b.x, kSliceHeight, b.z, n.x, n.y, n.z, 1, 1);
            const std::uint32_t i3 = add(a.x, kSliceHeight, a.z, n.x, n.y, n.z, 1, 1);
            idx.insert(idx.end(), {i0, i1, i2, i0, i2, i3});
        };
        for (int s = 0; s < segs; ++s) {
            float x0, z0, x1, z1;
            rim(s, x0, z0);
            rim(s + 1, x1, z1);
            // The sum of the two rim points aims at the middle of the segment, which gives one
            // outward normal for the whole flat piece.
            const Vector3 n = Vector3(x0 + x1, 0, z0 + z1).Normalized();
            quad({x0, 0, z0}, {x1, 0, z1}, n);
        }
        float xs, zs, xe, ze;
        rim(0, xs, zs);
        rim(segs, xe, ze);
        // The normals of the flat faces are the edge directions turned by a quarter, with opposite
        // signs so that both point away from the wedge.
        quad({0, 0, 0}, {xs, 0, zs}, Vector3(zs, 0, -xs).Normalized());
        quad({xe, 0, ze}, {0, 0, 0}, Vector3(-ze, 0, xe).Normalized());
        return std::make_shared<const engine::Mesh>("PieSlice", std::move(v), std::move(idx));
    }();
    return mesh;
}

// Builds the slots as rotated pivots at the pie's centre. The slices share one mesh along -x, and
// the turn of the slot alone puts a slice in its place.
void BuildPie(engine::Engine& e, GameObject& pie) {
    pie.AddComponent<Morvane::SlicesOrderNextToEachOther>();
    for (int i = 0; i < kPieSlots; ++i) {
        GameObject* slot = e.CreateGameObject("Slot " + std::to_string(i), &pie.transform());
        // Slot 0 is turned by 60 degrees and slot 5 by 360, which is back at the unrotated
        // direction.
        slot->transform().Rotate(Vector3::up, 360.0f / kPieSlots * static_cast<float>(i + 1),
                                 engine::Space::Self);
        GameObject* slice = e.CreateGameObject("Slice", &slot->transform());
        slice->AddComponent<engine::MeshRenderer>(SliceMesh(),
                                                  engine::Material::Lit("Slice", engine::Color::white));
        auto* cm = slice->AddComponent<Morvane::ColorManager>();
        cm->stackColors = GamePalette();
        slice->AddComponent<Morvane::Slice>();
    }
}

void AddSymbol(engine::Engine& e, GameObject& p) {
    auto* symbol = p.AddComponent<Morvane::MatchSymbolWithColor>();
    symbol->possibleColors = GamePalette();
    // Symbols are pushed in the order of the colour index, so entry i belongs to colour i.
    for (int i = 0; i < Morvane::StackColors::kNamedColors; ++i)
        symbol->symbols.push_back(engine::IconAtlas::Get().ColorSymbol(i));
    GameObject* face = e.CreateGameObject("Symbol", &p.transform());
    // The small gap above the top face keeps the symbol from flickering against it.
    face->transform().SetLocalPosition({0, kPieceHeight + 0.002f, 0});
    // A sprite stands upright by default, so it is turned to lie flat on the piece.
    face->transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* sprite = face->AddComponent<engine::SpriteRenderer>();
    sprite->SetSize({1.0f, 1.0f});
    sprite->SetColor(kSymbolTint);
}

// A piece that takes taps: its own collider, and an outline as child 0 (shown while lifted).
void BuildTappablePiece(engine::Engine& e, GameObject& p, bool selectable) {
    p.AddComponent<engine::MeshRenderer>(engine::MeshFactory::HexPrism(kPieceRadius, kPieceHeight),
                                         engine::Material::Lit("Piece", engine::Color::white));
    auto* cm = p.AddComponent<Morvane::ColorManager>();
    cm->isStack = true;
    cm->stackColors = GamePalette();
    p.AddComponent<Morvane::ParabolicJump>();
    auto* box = p.AddComponent<engine::BoxCollider>();
    box->size = {1.7f, kPieceHeight, 1.5f};
    // Raised by half its height, the box reaches from the piece's base at 0 to its top at 0.09.
    box->center = {0, kPieceHeight * 0.5f, 0};
    // The outline has to be created before AddSymbol adds its own child, or it would no longer be
    // child 0.
    GameObject* outline = e.CreateGameObject("Outline", &p.transform());
    outline->AddComponent<engine::MeshRenderer>(
        engine::MeshFactory::HexOutline(kPieceRadius + 0.08f, 0.1f, 0.12f),
        engine::Material::Lit("Outline", {1.0f, 0.97f, 0.55f, 1.0f}));
    outline->SetActive(false);
    AddSymbol(e, p);
    // DealPiece is built without this component, so pieces in an offer stack lack it; PlacePieces
    // adds it to those put straight on a cell.
    if (selectable) p.AddComponent<Morvane::SelectableAfterPlaced>();
}

}  // namespace

void RegisterVariantTemplates(engine::Engine& e) {
    auto& lib = e.templates();
    // The templates are added together, so the presence of the first one stands for the whole set.
    if (lib.Has("Pie6")) return;  // shared by every variant board of the scene
    // The offer template below stores the address of this one, so Pie6 must be added first and
    // stay in the library.
    GameObject& pie = lib.Add("Pie6", [&](GameObject& p) { BuildPie(e, p); });
    lib.Add("PieOffer", [&](GameObject& c) {
        c.SetLayer(kContainerLayer);
        auto* drag = c.AddComponent<Morvane::Draggable>();
        drag->gridHighlightedColor = kCellHighlightColor;
        drag->movementSpeed = 20.0f;
        drag->fixedHeight = 1.0f;
        // The mask has just the bit of the cell layer set, so the cast from a dragged offer finds
        // cells and not other offers.
        c.AddComponent<Morvane::SphereCaster>()->layerMask = 1 << kCellLayer;
        auto* box = c.AddComponent<engine::BoxCollider>();
        box->size = {1.9f, 0.8f, 1.9f};
        box->center = {0, 0.3f, 0};
        GameObject* holder = e.CreateGameObject("Pie", &c.transform());
        auto* maker = holder->AddComponent<Morvane::StackContainerRandomSpawnSlices>();
        maker->pieSlicesCount = kPieSlots;
        // The table is indexed by the number of slots in a pie. For six slots it has seven
        // entries, and just the last one is filled.
        maker->piePrefabs.resize(kPieSlots + 1);
        maker->piePrefabs[kPieSlots] = &pie;
        // Both limits are below six, so a random offer is not a full pie.
        maker->countOfStackToSpawnMin = 2;
        maker->countOfStackToSpawnMax = 4;
        maker->distanceOfStackedObjects = kSliceOffset;
        // The same height and scale as in PlacePie, so random pies and chosen ones sit alike.
        maker->localPosAfterSpawn = {0, 0.05f, 0};
        maker->localScaleAfterSpawn = {1, 1, 1};
        maker->stackColorsScriptableObject = GamePalette();
        maker->minConsequentColorsAboveEachOther = 1;
    });
    lib.Add("SelectPiece", [&](GameObject& p) { BuildTappablePiece(e, p, true); });
    // The container below keeps a pointer to this template as its piece, hence the order.
    GameObject& dealPiece = lib.Add("DealPiece", [&](GameObject& p) { BuildTappablePiece(e, p, false); });
    lib.Add("DealContainer", [&](GameObject& c) {
        c.SetLayer(kContainerLayer);
        auto* s = c.AddComponent<Morvane::StackContainerRandomSpawn>();
        s->gridType = Morvane::GridTypes::GridType::Hexagon;
        s->gridPrefabHexagon = &dealPiece;
        s->countOfStackToSpawnMin = 2;
        s->countOfStackToSpawnMax = 4;
        s->distanceOfStackedObjects = kPieceSpacing;
        s->minConsequentColorsAboveEachOther = 1;
        s->stackColorsScriptableObject = GamePalette();
    });
}

// Adds a pie under the container and colours its slots from a list of colour indices. It does
// nothing if the pie template is not registered. The indices must be valid StackColor values, as
// they are cast unchecked.
void PlacePie(GameObject& pieContainer, const std::vector<int>& colors) {
    engine::Engine& e = pieContainer.engine();
    const GameObject* tmpl = e.templates().Get("Pie6");
    if (!tmpl) return;
    const auto palette = GamePalette();
    GameObject* pie = engine::Instantiate(*tmpl, &pieContainer.transform());
    pie->transform().SetLocalPosition({0, 0.05f, 0});
    pie->transform().SetLocalScale({1, 1, 1});
    pie->SetLayer(0);
    engine::Transform& p = pie->transform();
    // More colours than slots are cut off: of eight colours the first six are used.
    const int lit = static_cast<int>(colors.size()) < kPieSlots ? static_cast<int>(colors.size()) : kPieSlots;
    for (int i = 0; i < p.childCount(); ++i) {
        engine::Transform* slot = p.GetChild(i);
        engine::Transform* slice = slot->GetChild(0);
        // The shift is along the slot's own -x axis, the one the wedge lies on, so it follows the
        // slot's rotation.
        slice->SetLocalPosition(slice->localPosition() + Vector3(-kSliceOffset, 0, 0));
        // The lit slots are the last ones. With three colours, slots 0 to 2 give a negative k and
        // are switched off, while slots 3 to 5 take colours 0 to 2. An empty list switches off the
        // whole pie.
        const int k = i - (kPieSlots - lit);
        if (k < 0) {
            // The slot is hidden, not removed, so the pie keeps its full set of slots and their
            // indices.
            slot->gameObject().SetActive(false);
        } else if (auto* cm = slice->gameObject().GetComponent<Morvane::ColorManager>()) {
            cm->ChangeColor(palette->ColorOf(
                static_cast<Morvane::StackColors::StackColor>(colors[static_cast<size_t>(k)])));
        }
    }
}

void PlacePieOnCell(GameObject& cell, const std::vector<int>& colors) {
    // The holder has the same name and role as the one in PieOffer, so a pie on a cell is nested
    // like an offered one.
    GameObject* holder = cell.engine().CreateGameObject("Pie", &cell.transform());
    PlacePie(*holder, colors);
}

}  // namespace content
