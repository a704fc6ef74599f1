#include "content/GamePlayScene.h"

#include <memory>
#include <optional>
#include <string>

#include "content/BoardBuilders.h"
#include "content/BoardDump.h"
#include "content/BoardFile.h"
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
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SpawnerOfStackContainer.h"

namespace content {

namespace {

using engine::GameObject;

GameObject* Child(engine::Engine& e, const std::string& name, GameObject* parent) {
    return e.CreateGameObject(name, &parent->transform());
}

// A level record (from the command line, a daily, a replay) replaces the catalogue's entry for
// the level it opens, in a copy. The copy lives as long as the run's game manager may point at
// it; the catalogue it was made from comes back for the next level that has no record of its own.
std::unique_ptr<Levels>& RecordCatalogue() {
    static std::unique_ptr<Levels> levels;
    return levels;
}
const Levels*& OwnCatalogue() {
    static const Levels* levels = nullptr;
    return levels;
}

bool PlaysARecord(const GamePlayHandler& gp) {
    return RecordCatalogue() && gp.Levels == RecordCatalogue().get();
}

void UseOwnCatalogue(GamePlayHandler& gp) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !PlaysARecord(gp)) return;
    gm->Levels = OwnCatalogue();
    gp.Levels = OwnCatalogue();
}

void UseLevelRecord(GamePlayHandler& gp, const LevelData& record) {
    GameManager* gm = GameManager::instance.get();
    if (!gp.Levels || !gm) return;
    if (!PlaysARecord(gp)) OwnCatalogue() = gp.Levels;
    auto copy = std::make_unique<Levels>(*OwnCatalogue());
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

    const ClassicBoard built = BuildClassicBoard(e, *root);
    GameObject* board = built.board;
    for (int n = 0; n < board->transform().childCount(); ++n) {
        GameObject& cell = board->transform().GetChild(n)->gameObject();
        cell.AddComponent<DisabledGridHandler>();
        cell.AddComponent<CellHighlight>();
        gp->TheGrid.emplace_back(&cell);
    }
    engine::Transform& offers = built.offers->transform();
    for (int k = 0; k < offers.childCount(); ++k)
        gp->StackHolders.emplace_back(
            offers.GetChild(k)->gameObject().GetComponent<Morvane::SpawnerOfStackContainer>());
    // The camera fits the board and the offered stacks into the screen the bars leave free.
    auto* fit = built.camHolder->AddComponent<CameraController>();
    fit->gridParent = board;
    fit->mainCamera = built.camera;
    fit->Aspect = 0.3f;
    for (int k = 0; k < offers.childCount(); ++k) fit->keepInView.emplace_back(offers.GetChild(k));
    // A piece's corner, and a few pieces' height of stack.
    fit->keepRadius = 1.25f;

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
        if (record)
            UseLevelRecord(h, *record);
        else
            UseOwnCatalogue(h);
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
    FitBetweenHudBars(*fit);
    WireTutorial(e, *gp, !boardSetup);
}

}  // namespace content
