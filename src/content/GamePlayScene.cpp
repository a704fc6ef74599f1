#include "content/GamePlayScene.h"

#include <memory>
#include <optional>
#include <string>

#include "content/BoardBuilders.h"
#include "content/BoardDump.h"
#include "content/BoardFile.h"
#include "content/BoardLayout.h"
#include "content/Catalogue.h"
#include "content/DailyChallenge.h"
#include "content/FinalState.h"
#include "content/GameDump.h"
#include "content/GamePlayHudLayout.h"
#include "content/GameTemplates.h"
#include "content/LevelRecord.h"
#include "content/LongLivedManagers.h"
#include "content/ReplayCapture.h"
#include "content/StackBadges.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/GA.h"
#include "game/GameData.h"
#include "game/GameHost.h"
#include "game/GameManager.h"
#include "game/GamePlayHandler.h"
#include "game/camera_controller/CameraController.h"
#include "game/grid_related/CellHighlight.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
#include "game/sounds/SoundManager.h"
#include "game/static_data/BoardShapes.h"
#include "game/static_data/Levels.h"
#include "morvane/ActiveStackContainersRespawn.h"
#include "morvane/CheckNeighboursQueue.h"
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
    // Under the board's root: the check queue accepts requests only while the camera is there.
    GameObject* cam = Child(e, "Main Camera", Child(e, "CamHolder", root));
    const Vector3 target{0, 0, -2.0f};
    cam->transform().SetRotation(engine::Quaternion::Euler(60, 0, 0));
    cam->transform().SetPosition(target - cam->transform().forward() * 29.0f);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(50.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(100.0f);
    camera->SetBackgroundColor({0.50f, 0.70f, 0.93f, 1});
}

// A level record from the command line replaces the catalogue's entry for the level played.
// The copy lives as long as the run's game manager may point at it.
std::unique_ptr<Levels>& RecordCatalogue() {
    static std::unique_ptr<Levels> levels;
    return levels;
}

void UseLevelRecord(GamePlayHandler& gp, const LevelData& record) {
    GameManager* gm = GameManager::instance.get();
    if (!gp.Levels || !gm) return;
    auto copy = std::make_unique<Levels>(*gp.Levels);
    copy->Replace(copy->CatalogueIndexFor(gp.GData->PlayerLevel), record);
    gm->Levels = copy.get();
    gp.Levels = copy.get();
    RecordCatalogue() = std::move(copy);
}

}  // namespace

void BuildGamePlay(engine::Engine& e) {
    EnsureLongLivedManagers(e);
    // Before anything of the scene draws from the generator or reads the clock.
    BeginGamePlayReplay(e);
    Morvane::Host::Install(&GameHost::Shared());
    Morvane::Host::Get().ResetClearedPieces();
    RegisterBoardTemplates(e);
    RegisterGameTemplates(e);
    RegisterBoardDump();
    RegisterGameDump();
    RegisterFinalStateDump();
    auto& lib = e.templates();

    GameObject* root = e.CreateGameObject(kGamePlayScene);
    root->AddComponent<Morvane::ShowcaseParent>();
    root->AddComponent<StackBadges>();
    Child(e, "CheckQueue", root)->AddComponent<Morvane::CheckNeighboursQueue>();

    GameObject* handlerObject = Child(e, "GamePlayHandler", root);
    auto* gp = handlerObject->AddComponent<GamePlayHandler>();

    GameObject* board = Child(e, "Board", root);
    const GameObject* cellTemplate = lib.Get("Cell");
    for (int n = 0; n < kBoardCells; ++n) {
        GameObject* cell = engine::Instantiate(*cellTemplate, &board->transform());
        cell->SetName("Cell " + std::to_string(n));
        cell->transform().SetLocalPosition(CellPosition(n));
        cell->AddComponent<DisabledGridHandler>();
        cell->AddComponent<CellHighlight>();
        gp->TheGrid.emplace_back(cell);
    }
    GameObject* ground = Child(e, "Ground", root);
    ground->SetLayer(kGroundLayer);
    ground->transform().SetPosition({0, -0.06f, -2.0f});
    ground->AddComponent<engine::BoxCollider>()->size = {40.0f, 0.1f, 40.0f};

    GameObject* offers = Child(e, "Offers", root);
    offers->transform().SetPosition({0, 0, kSlotZ});
    offers->AddComponent<Morvane::ActiveStackContainersRespawn>();
    for (int k = 0; k < BoardSetup::kOfferSlots; ++k) {
        GameObject* slot = Child(e, "Slot " + std::to_string(k), offers);
        auto* spawner = slot->AddComponent<Morvane::SpawnerOfStackContainer>();
        spawner->stackContainerRandom = lib.GetMutable("Container");
        gp->StackHolders.emplace_back(spawner);
    }
    auto* spacing = offers->AddComponent<Morvane::SpaceChildrenEvenly>();
    spacing->isCentered = true;
    spacing->distance = {kSlotSpacing, 0, 0};
    spacing->OrderChildren();
    BuildCamera(e, root);
    // The camera fits the board and the offered stacks into the screen the bars leave free.
    CameraController* fit = nullptr;
    if (engine::Transform* holder = root->transform().Find("CamHolder")) {
        fit = holder->gameObject().AddComponent<CameraController>();
        fit->gridParent = board;
        fit->mainCamera = holder->Find("Main Camera")->gameObject().GetComponent<engine::Camera>();
        fit->Aspect = 0.3f;
        for (int k = 0; k < offers->transform().childCount(); ++k)
            fit->keepInView.emplace_back(offers->transform().GetChild(k));
        // A piece's corner, and a few pieces' height of stack.
        fit->keepRadius = 1.25f;
    }

    gp->MainGrid = board;
    for (const auto& d : GridDisablers()) gp->GridDisabler.push_back(d);
    gp->StackAlreadyInGrid = lib.GetMutable("StackAlreadyInGrid");
    gp->RewardedSpriteForGrid = lib.GetMutable("RewardedSpriteForGrid");
    gp->LockedSpriteForGrid = lib.GetMutable("LockedSpriteForGrid");
    gp->PermanentLockedSpriteForGrid = lib.GetMutable("PermanentLockedSpriteForGrid");
    gp->GridLayer = (1 << kCellLayer) | (1 << kLockLayer);

    // What the command line asks for: a level, a level record, a board to start from.
    const std::optional<int> level = engine::LaunchOptions::Current().level;
    const std::optional<LevelData> record = PendingLevelRecord();
    const std::optional<BoardSetup> boardSetup = PendingBoard();
    // A run that started before the level hands its fixtures to this first level only.
    // They are for the level opened first: the next level (or a retry) plays the player's own.
    engine::LaunchOptions::Current().level.reset();
    SetPendingLevelRecord(std::nullopt);
    SetPendingBoard(std::nullopt);
    engine::Ref<GameObject> rootRef(root);
    // Handed over by swap: copy-assigning a std::function member here corrupts memory in the
    // browser build (emscripten 3.1.6's libc++), swapping does not.
    std::function<void(GamePlayHandler&)> before = [level, record](GamePlayHandler& h) {
        if (level && h.GData) h.GData->PlayerLevel = *level;
        // Opened directly, no menu has set the volumes from the player's settings yet.
        if (h.GData) {
            SoundManager* sound = SoundManager::instance();
            if (sound->MusicVolume() == 0 && sound->EffectsVolume() == 0) {
                sound->SetMusicVolume(h.GData->isMusic);
                sound->SetEffectsVolume(h.GData->isSound);
            }
        }
        if (record) UseLevelRecord(h, *record);
    };
    gp->beforeSetUp.swap(before);
    // An attempt from a fixture board cannot be replayed from the level record alone.
    if (!boardSetup) AttachGamePlayReplay(e, *root, *gp);
    AttachDailyAttempt(e, *root, *gp);
    if (boardSetup) {
        std::function<void()> after = [rootRef, boardSetup] {
            if (GameObject* r = rootRef.get()) ApplyBoardSetup(*r, *boardSetup);
        };
        gp->afterSetUp.swap(after);
    }

    BuildGamePlayHud(e);
    if (fit) FitBetweenHudBars(*fit);
    WireTutorial(e, *gp, !boardSetup);
}

}  // namespace content
