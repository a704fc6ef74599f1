/*
 * Builds the free-play board scene and lays prepared boards onto it. BuildShowcase installs the
 * host and the templates first, then creates a root with the check queue, cells, ground, offer
 * slots and camera beneath it. A pending set-up goes on last, because ApplyBoardSetup finds cells
 * and slots by their object names. The variant scenes call BuildShowcase too and then rename the
 * root, so they rely on the names and child layout made here. The pending set-up is left in place,
 * since the levels scene reads it again afterwards.
 */
#include "content/ShowcaseScene.h"

#include <string>

#include "content/BoardDump.h"
#include "content/BoardFile.h"
#include "content/BoardLayout.h"
#include "content/Palette.h"
#include "content/ShowcaseTemplates.h"
#include "content/TemplateSounds.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "morvane/ActiveStackContainersRespawn.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/ColorManager.h"
#include "morvane/Host.h"
#include "morvane/ShowcaseHost.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SpaceChildrenEvenly.h"
#include "morvane/SpawnerOfStackContainer.h"
#include "morvane/StackContainerRandomSpawn.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kSlotZ = -9.6f;
constexpr float kSlotSpacing = 4.2f;

GameObject* Child(engine::Engine& e, const std::string& name, GameObject* parent) {
    return e.CreateGameObject(name, &parent->transform());
}

void BuildCamera(engine::Engine& e, GameObject* root) {
    // The camera lives under the board's showcase root: the board's check queue accepts requests
    // only while it does.
    GameObject* holder = Child(e, "CamHolder", root);
    GameObject* cam = Child(e, "Main Camera", holder);
    // Looking down at 60 degrees onto the board and the offers below it; the portrait screen's
    // narrow width decides the distance (board +-7.2 across, offers at z -9.6).
    const Vector3 target{0, 0, -2.0f};
    const float distance = 29.0f;
    cam->transform().SetRotation(engine::Quaternion::Euler(60, 0, 0));
    // The rotation has to be set first, since forward() is read from it. At 60 degrees forward is
    // about (0, -0.87, 0.5), so 29 back from the target puts the camera near (0, 25.1, -16.5).
    cam->transform().SetPosition(target - cam->transform().forward() * distance);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(50.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(100.0f);
    camera->SetBackgroundColor({0.50f, 0.70f, 0.93f, 1});  // a soft sky gradient behind the board
}

void BuildGround(engine::Engine& e, GameObject* root) {
    GameObject* ground = Child(e, "Ground", root);
    ground->SetLayer(kGroundLayer);
    // The box below is 0.1 thick and centred at y -0.06, which puts its top at -0.01, just under
    // the board's plane.
    ground->transform().SetPosition({0, -0.06f, -2.0f});
    // Only a target for the drag ray: the background gradient shows through instead of a floor.
    ground->AddComponent<engine::BoxCollider>()->size = {40.0f, 0.1f, 40.0f};
}

}  // namespace

void RegisterShowcaseScene(engine::Engine& engine) {
    engine.scenes().RegisterScene(kShowcaseScene, BuildShowcase);
}

void BuildShowcase(engine::Engine& e) {
    // Without the game around it the board still clears its completed runs.
    Morvane::Host::Install(&Morvane::ShowcaseHost::Shared());
    Morvane::ShowcaseHost::Shared().ResetClearedPieces();
    RegisterBoardDump();
    RegisterShowcaseTemplates(e);
    // The sim dump's `board` section reads this board.
    RegisterBoardDump();
    auto& lib = e.templates();

    GameObject* root = e.CreateGameObject("Showcase");
    root->AddComponent<Morvane::ShowcaseParent>();
    AddTemplateSounds(*root);
    Child(e, "CheckQueue", root)->AddComponent<Morvane::CheckNeighboursQueue>();

    GameObject* board = Child(e, "Board", root);
    const GameObject* cellTemplate = lib.Get("Cell");
    for (int n = 0; n < kBoardCells; ++n) {
        GameObject* cell = engine::Instantiate(*cellTemplate, &board->transform());
        // ApplyBoardSetup and the variant scenes look cells up by this number, so it has to match
        // the index given to CellPosition.
        cell->SetName("Cell " + std::to_string(n));
        cell->transform().SetLocalPosition(CellPosition(n));
    }
    BuildGround(e, root);

    GameObject* offers = Child(e, "Offers", root);
    offers->transform().SetPosition({0, 0, kSlotZ});
    offers->AddComponent<Morvane::ActiveStackContainersRespawn>();
    for (int k = 0; k < BoardSetup::kOfferSlots; ++k) {
        GameObject* slot = Child(e, "Slot " + std::to_string(k), offers);
        slot->AddComponent<Morvane::SpawnerOfStackContainer>()->stackContainerRandom =
            lib.GetMutable("Container");
    }
    auto* spacing = offers->AddComponent<Morvane::SpaceChildrenEvenly>();
    spacing->isCentered = true;
    spacing->distance = {kSlotSpacing, 0, 0};
    // Runs after the slots exist, because it places the children present at that moment. Centred
    // on the row, three slots at 4.2 land at x -4.2, 0 and 4.2.
    spacing->OrderChildren();
    BuildCamera(e, root);

    if (const auto& pending = PendingBoard()) ApplyBoardSetup(*root, *pending);
}

// Pieces are added on top of whatever a cell already holds, while offers are replaced. Cells,
// slots or templates that can't be found are skipped, so a set-up also works on a partly built
// board.
void ApplyBoardSetup(GameObject& showcaseRoot, const BoardSetup& setup) {
    engine::Engine& e = showcaseRoot.engine();
    const auto palette = GamePalette();
    engine::Transform* board = showcaseRoot.transform().Find("Board");
    const GameObject* piece = e.templates().Get("Piece");
    if (board && piece) {
        for (int n = 0; n < kBoardCells; ++n) {
            engine::Transform* cell = board->Find("Cell " + std::to_string(n));
            if (!cell) continue;
            // The height comes from the child count before the new piece joins: an empty cell
            // gives 1 spacing, a cell with two children gives 3. Any child counts, so markers must
            // be added after the set-up.
            for (int index : setup.cells[n]) {
                // Like a dropped stack: the first piece one spacing above the cell.
                const float k = static_cast<float>(cell->childCount() + 1);
                GameObject* p = engine::Instantiate(*piece, cell);
                p->transform().SetPosition(cell->position() + Vector3::up * kPieceSpacing * k);
                p->SetLayer(0);
                if (auto* cm = p->GetComponent<Morvane::ColorManager>())
                    cm->ChangeColor(palette->ColorOf(static_cast<Morvane::StackColors::StackColor>(index)));
            }
        }
    }

    // Without an offers part the spawners keep their own random stacks.
    if (!setup.offers) return;
    engine::Transform* offers = showcaseRoot.transform().Find("Offers");
    if (!offers) return;
    for (int k = 0; k < BoardSetup::kOfferSlots; ++k) {
        engine::Transform* slotT = offers->Find("Slot " + std::to_string(k));
        auto* slot = slotT ? slotT->gameObject().GetComponent<Morvane::SpawnerOfStackContainer>() : nullptr;
        if (!slot) continue;
        // Deleted before the entry is looked at, so an empty entry leaves the slot bare instead of
        // keeping the old offer.
        slot->DeleteCurrentContainer();
        const auto& stack = (*setup.offers)[k];
        if (!stack) continue;  // an empty slot
        GameObject* tmpl = slot->stackContainerRandom.get();
        if (!tmpl) continue;
        GameObject* container = engine::Instantiate(*tmpl, slotT);
        std::vector<engine::Color> colors;
        for (int index : *stack)
            colors.push_back(palette->ColorOf(static_cast<Morvane::StackColors::StackColor>(index)));
        if (auto* s = container->GetComponent<Morvane::StackContainerRandomSpawn>()) s->SpawnExactly(colors);
    }
}

}  // namespace content
