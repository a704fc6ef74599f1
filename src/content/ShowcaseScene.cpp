#include "content/ShowcaseScene.h"

#include <string>

#include "content/BoardBuilders.h"
#include "content/BoardDump.h"
#include "content/BoardFile.h"
#include "content/BoardLayout.h"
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
#include "morvane/Host.h"
#include "morvane/ShowcaseHost.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SpaceChildrenEvenly.h"
#include "morvane/SpawnerOfStackContainer.h"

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
    RegisterBoardTemplates(e);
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
    spacing->OrderChildren();
    BuildCamera(e, root);

    if (const auto& pending = PendingBoard()) ApplyBoardSetup(*root, *pending);
}

}  // namespace content
