/*
 * Builds the hexagon board: the templates for pieces, cells and offer stacks, the scene objects
 * made from them, and the filling of a board with a given setup. RegisterBoardTemplates must run
 * first, because cells and offer slots are made from templates looked up by name. The builders
 * hang their objects under a root with fixed names, and ApplyBoardSetup later finds them by those
 * names. One piece spacing is shared by cells, offers and setups, so stacks from each source have
 * the same heights.
 */
#include "content/BoardBuilders.h"

#include <string>
#include <vector>

#include "content/BoardFile.h"
#include "content/BoardLayout.h"
#include "content/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "morvane/ActiveStackContainersRespawn.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/ColorManager.h"
#include "morvane/Draggable.h"
#include "morvane/MatchSymbolWithColor.h"
#include "morvane/ParabolicJump.h"
#include "morvane/ParabolicJumpEnd.h"
#include "morvane/RotationAnimation.h"
#include "morvane/SpaceChildrenEvenly.h"
#include "morvane/SpawnerOfStackContainer.h"
#include "morvane/SphereCaster.h"
#include "morvane/StackContainerRandomSpawn.h"

namespace content {

namespace {

// A hexagon whose flat sides stay 0.05 short of the neighbours' (apothem 0.95 of 1.0).
constexpr float kCellRadius = 1.097f;
constexpr float kCellHeight = 0.08f;
// Smaller than the cell: the flat sides lie 0.92 * 0.866 = 0.80 from the centre against the cell's
// 0.95, so a rim of 0.15 stays visible around a stack.
constexpr float kPieceRadius = 0.92f;
constexpr float kPieceHeight = 0.09f;
// The classic board's offer slots: a row below the board, centred.
constexpr float kSlotZ = -9.6f;
constexpr float kSlotSpacing = 4.2f;
// The classic board's camera looks at a point between the board and the offers; the portrait
// screen's narrow width decides the distance (board +-7.2 across, offers at z -9.6).
constexpr engine::Vector3 kCameraTarget{0, 0, -2.0f};
constexpr float kCameraDistance = 29.0f;

void BuildPiece(engine::Engine& engine, engine::GameObject& p) {
    p.AddComponent<engine::MeshRenderer>(engine::MeshFactory::HexPrism(kPieceRadius, kPieceHeight),
                                         engine::Material::Lit("Piece", engine::Color::white));
    auto* cm = p.AddComponent<Morvane::ColorManager>();
    // Marks the colour manager as a piece's; the one on a cell leaves this flag at its default.
    cm->isStack = true;
    cm->stackColors = GamePalette();
    auto* symbol = p.AddComponent<Morvane::MatchSymbolWithColor>();
    symbol->possibleColors = GamePalette();
    // Symbols are pushed in colour index order, so position i holds the icon of colour i. Skipping
    // or reordering one would give the later colours the wrong symbol.
    for (int i = 0; i < Morvane::StackColors::kNamedColors; ++i)
        symbol->symbols.push_back(engine::IconAtlas::Get().ColorSymbol(i));
    p.AddComponent<Morvane::ParabolicJump>();

    // The symbol lies on the piece's top face.
    engine::GameObject* face = engine.CreateGameObject("Symbol", &p.transform());
    // The extra 0.002 lifts the symbol off the top face. At the same height the two surfaces would
    // compete for the same depth and flicker.
    face->transform().SetLocalPosition({0, kPieceHeight + 0.002f, 0});
    // A sprite stands upright in its own x-y plane; a quarter turn about x lays it flat on the
    // piece.
    face->transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* sprite = face->AddComponent<engine::SpriteRenderer>();
    sprite->SetSize({1.0f, 1.0f});
    sprite->SetColor(kSymbolTint);
}

void BuildCell(engine::GameObject& c, engine::GameObject* particle) {
    // Offer stacks cast only against this layer while being dragged, so a cell on another layer
    // could not be found as a drop target.
    c.SetLayer(kCellLayer);
    c.AddComponent<engine::MeshRenderer>(engine::MeshFactory::HexPrism(kCellRadius, kCellHeight),
                                         engine::Material::Lit("Cell", kCellColor));
    c.AddComponent<engine::BoxCollider>()->size = kCellColliderSize;
    c.AddComponent<Morvane::ColorManager>()->stackColors = GamePalette();
    c.AddComponent<Morvane::SphereCaster>();
    auto* check = c.AddComponent<Morvane::CheckNeighbours>();
    // Must match the spacing used by the offer stacks and by ApplyBoardSetup, or pieces would
    // change height when a stack moves to a cell.
    check->distanceOfStackedObjects = kPieceSpacing;
    check->matchParticlePrefab = particle;
}

void BuildContainer(engine::GameObject& c, engine::GameObject* piece) {
    c.SetLayer(kContainerLayer);
    auto* s = c.AddComponent<Morvane::StackContainerRandomSpawn>();
    s->gridType = Morvane::GridTypes::GridType::Hexagon;
    // The stack's pieces come from the same template that ApplyBoardSetup puts on cells, so dealt
    // and preset pieces are alike.
    s->gridPrefabHexagon = piece;
    s->countOfStackToSpawnMin = 2;
    s->countOfStackToSpawnMax = 6;
    s->distanceOfStackedObjects = kPieceSpacing;
    s->minConsequentColorsAboveEachOther = 2;
    s->stackColorsScriptableObject = GamePalette();
    auto* drag = c.AddComponent<Morvane::Draggable>();
    drag->gridHighlightedColor = kCellHighlightColor;
    drag->movementSpeed = 20.0f;
    drag->fixedHeight = 1.0f;
    // On a phone the carried stack rides above the finger (7% of the screen height).
    drag->fingerClearance = kFingerClearance;
    // Cells only: the carried stack must not find other offers or pieces.
    c.AddComponent<Morvane::SphereCaster>()->layerMask = 1 << kCellLayer;
    auto* box = c.AddComponent<engine::BoxCollider>();
    // One box for the whole stack, so it can be grabbed at any piece. With its centre at 0.6 it
    // reaches from y = -0.05 to 1.25, starting just below the base.
    box->size = {1.9f, 1.3f, 1.9f};
    box->center = {0, 0.6f, 0};
    // A new offer greets the player with a short twist about its axis.
    c.AddComponent<Morvane::RotationAnimation>()->magnitude = 20.0f;
}

engine::GameObject* Child(engine::Engine& e, const std::string& name, engine::GameObject& parent) {
    return e.CreateGameObject(name, &parent.transform());
}

}  // namespace

// Defines the five templates in order of need: the piece and the particle come first because the
// container and cell templates keep pointers to them.
void RegisterBoardTemplates(engine::Engine& engine) {
    auto& lib = engine.templates();
    // Several boards of one scene (the gallery) share one set: a second definition would destroy
    // the templates the first board's offer slots point at.
    if (lib.Has("Piece")) return;
    // Added first and tested by the check above, so its presence stands for the whole set.
    engine::GameObject& piece = lib.Add("Piece", [&](engine::GameObject& p) { BuildPiece(engine, p); });
    engine::GameObject& particle = lib.Add("MatchParticle", [](engine::GameObject& p) {
        auto* ps = p.AddComponent<engine::ParticleSystem>();
        ps->burstCount = 14;
        ps->startLifetime = 0.6f;
        ps->startSpeed = 3.0f;
        ps->startSize = 0.22f;
        p.AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(
            engine::Material::Particles("MatchParticle"));
    });
    lib.Add("Cell", [&](engine::GameObject& c) { BuildCell(c, &particle); });
    lib.Add("Container", [&](engine::GameObject& c) { BuildContainer(c, &piece); });
    lib.Add("ParabolicJumpEnd", [](engine::GameObject& m) {
        auto* box = m.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.3f, 0.3f, 0.3f};
        m.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box(0.3f, 0.3f, 0.3f),
                                             engine::Material::Lit("JumpEnd", engine::Color::white));
        m.AddComponent<Morvane::ParabolicJumpEnd>();
    });
}

// Puts together the classic board from the shared builders. The "Cell" and "Container" templates
// must already be registered. The returned pointers let the caller reach the parts without
// searching by name.
ClassicBoard BuildClassicBoard(engine::Engine& engine, engine::GameObject& root) {
    ClassicBoard built;
    built.board = BuildBoardCells(engine, root, kBoardCells);
    BuildBoardGround(engine, root);
    built.offers = BuildOfferSlots(engine, root, "Container", kSlotZ, kSlotSpacing);
    built.camera = BuildBoardCamera(engine, root, kCameraTarget, kCameraDistance);
    // BuildBoardCamera returns only the camera, so the holder is reached as the parent it was
    // created under.
    built.camHolder = &built.camera->transform().parent()->gameObject();
    return built;
}

engine::GameObject* BuildBoardCells(engine::Engine& engine, engine::GameObject& root, int cells) {
    engine::GameObject* board = Child(engine, "Board", root);
    // Must be found: the loop dereferences it for each cell, so registration has to come before
    // this call.
    const engine::GameObject* cellTemplate = engine.templates().Get("Cell");
    for (int n = 0; n < cells; ++n) {
        engine::GameObject* cell = engine::Instantiate(*cellTemplate, &board->transform());
        // ApplyBoardSetup looks the cells up by this exact name and number, so the two places must
        // change together.
        cell->SetName("Cell " + std::to_string(n));
        cell->transform().SetLocalPosition(CellPosition(n));
    }
    return board;
}

void BuildBoardGround(engine::Engine& engine, engine::GameObject& root) {
    engine::GameObject* ground = Child(engine, "Ground", root);
    ground->SetLayer(kGroundLayer);
    // The box is 0.1 high and centred at -0.06, so its top lies at -0.01, just under the board's
    // zero height, where it does not cover the cells.
    ground->transform().SetPosition({0, -0.06f, -2.0f});
    // Only a target for the drag ray: the background gradient shows through instead of a floor.
    ground->AddComponent<engine::BoxCollider>()->size = {40.0f, 0.1f, 40.0f};
}

// Builds the row of slots that deal new stacks. The container template is chosen by name, so
// another kind of board can offer different stacks in the same row.
engine::GameObject* BuildOfferSlots(engine::Engine& engine, engine::GameObject& root, const char* container,
                                    float z, float spacing) {
    engine::GameObject* offers = Child(engine, "Offers", root);
    offers->transform().SetPosition({0, 0, z});
    offers->AddComponent<Morvane::ActiveStackContainersRespawn>();
    for (int k = 0; k < BoardSetup::kOfferSlots; ++k)
        Child(engine, "Slot " + std::to_string(k), *offers)
            ->AddComponent<Morvane::SpawnerOfStackContainer>()
            ->stackContainerRandom = engine.templates().GetMutable(container);
    auto* row = offers->AddComponent<Morvane::SpaceChildrenEvenly>();
    row->isCentered = true;
    row->distance = {spacing, 0, 0};
    // Called after the slots have been created, since it arranges the children present at that
    // moment. Centring keeps the middle of the row at x = 0.
    row->OrderChildren();
    return offers;
}

engine::Camera* BuildBoardCamera(engine::Engine& engine, engine::GameObject& root,
                                 const engine::Vector3& target, float distance) {
    // The camera sits under a holder, so moving the holder carries the camera along while its own
    // offset and angle stay as set here.
    engine::GameObject* cam = Child(engine, "Main Camera", *Child(engine, "CamHolder", root));
    cam->transform().SetRotation(engine::Quaternion::Euler(60, 0, 0));
    // Steps back from the target along the view direction, so the target lies in the middle of the
    // picture at any distance. The rotation has to be set first, because forward() depends on it.
    cam->transform().SetPosition(target - cam->transform().forward() * distance);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(50.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(100.0f);
    camera->SetBackgroundColor({0.50f, 0.70f, 0.93f, 1});  // a soft sky gradient behind the board
    return camera;
}

// Lays the setup's pieces on the cells and, if it has offers, replaces the stacks in the slots.
// Cells or slots that are not found are skipped, so it also works on a board with fewer of them.
// Pieces already on a cell are kept, and new ones go on top.
void ApplyBoardSetup(engine::GameObject& boardRoot, const BoardSetup& setup) {
    engine::Engine& e = boardRoot.engine();
    const auto palette = GamePalette();
    engine::Transform* board = boardRoot.transform().Find("Board");
    const engine::GameObject* piece = e.templates().Get("Piece");
    if (board && piece) {
        for (int n = 0; n < kBoardCells; ++n) {
            engine::Transform* cell = board->Find("Cell " + std::to_string(n));
            if (!cell) continue;
            // The list runs from bottom to top. Each new piece becomes a child of the cell, so on
            // an empty cell three pieces get k = 1, 2 and 3. The count is taken before the piece
            // is created, or the piece would count itself and start one spacing too high.
            for (int index : setup.cells[n]) {
                // Like a dropped stack: the first piece one spacing above the cell.
                const float k = static_cast<float>(cell->childCount() + 1);
                engine::GameObject* p = engine::Instantiate(*piece, cell);
                p->transform().SetPosition(cell->position() + engine::Vector3::up * kPieceSpacing * k);
                p->SetLayer(0);
                if (auto* cm = p->GetComponent<Morvane::ColorManager>())
                    cm->ChangeColor(palette->ColorOf(static_cast<Morvane::StackColors::StackColor>(index)));
            }
        }
    }

    // A setup without offers leaves the slots and their current stacks as they are.
    if (!setup.offers) return;
    engine::Transform* offers = boardRoot.transform().Find("Offers");
    if (!offers) return;
    for (int k = 0; k < BoardSetup::kOfferSlots; ++k) {
        engine::Transform* slotT = offers->Find("Slot " + std::to_string(k));
        auto* slot = slotT ? slotT->gameObject().GetComponent<Morvane::SpawnerOfStackContainer>() : nullptr;
        if (!slot) continue;
        // Comes before the test for an empty stack, so a slot the setup leaves empty also loses
        // its old container.
        slot->DeleteCurrentContainer();
        const auto& stack = (*setup.offers)[k];
        if (!stack) continue;  // an empty slot
        // Uses the slot's own template, so a board built with another container name gets stacks
        // of that kind.
        engine::GameObject* tmpl = slot->stackContainerRandom.get();
        if (!tmpl) continue;
        engine::GameObject* container = engine::Instantiate(*tmpl, slotT);
        std::vector<engine::Color> colors;
        for (int index : *stack)
            colors.push_back(palette->ColorOf(static_cast<Morvane::StackColors::StackColor>(index)));
        // Gives the spawner the listed colours in order, in place of a stack made from its random
        // settings.
        if (auto* s = container->GetComponent<Morvane::StackContainerRandomSpawn>()) s->SpawnExactly(colors);
    }
}

}  // namespace content
