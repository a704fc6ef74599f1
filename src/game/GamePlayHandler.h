#pragma once

#include <functional>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/static_data/BoardShapes.h"

class GameData;
class Levels;
struct LevelData;

namespace engine {
struct Ray;
}

namespace Morvane {
class CheckNeighboursQueue;
class ShowcaseParent;
class SpawnerOfStackContainer;
}  // namespace Morvane

// Runs one level on the gameplay scene: sets the board up from the level record (shape, locks,
// ready-made stacks), counts cleared pieces as the score, opens the score locks at 50, 100 and
// 200, wins at the level's target, loses when every playable cell has stayed occupied for 3 s
// of game time after the board went quiet, and grants the one second chance. It also holds the
// power-up selection and the taps that target them.
class GamePlayHandler : public engine::ComponentT<GamePlayHandler> {
  public:
    static engine::Ref<GamePlayHandler> instance;

    GameData* GData = nullptr;
    const ::Levels* Levels = nullptr;
    engine::Ref<engine::GameObject> MainGrid;
    std::vector<engine::Ref<engine::GameObject>> TheGrid;  // index = cell number
    std::vector<::GridDisabler> GridDisabler;              // index = shape
    std::vector<engine::Ref<engine::GameObject>> TheGridThatIsForPlaying;
    std::vector<engine::Ref<engine::GameObject>> TotalLockedGrids;  // score-lock icons, creation order
    engine::Ref<engine::GameObject> StackAlreadyInGrid;
    engine::Ref<engine::GameObject> RewardedSpriteForGrid;
    engine::Ref<engine::GameObject> LockedSpriteForGrid;
    engine::Ref<engine::GameObject> PermanentLockedSpriteForGrid;
    int TotalPiecesDestroyed = 0;
    int currentLockedGridIndex = -1;
    bool StackHammerPowerUp = false;
    bool RefreshComingStacksPowerUp = false;
    bool SwapStacksPowerUp = false;
    bool GridHammerStacksPowerUp = false;
    engine::Ref<engine::GameObject> FirstGridToSwap;
    engine::Ref<engine::GameObject> SecondGridToSwap;
    std::vector<engine::Ref<Morvane::SpawnerOfStackContainer>> StackHolders;
    int GridLayer = ~0;  // layer mask of the cells and score-lock icons
    bool GameAlreadyWonOrLost = false;
    int TotalLives = 1;
    float TimeCheck = 0;
    bool TimeCheckRun = false;

    static constexpr float kFailDelay = 3.0f;
    static constexpr float kCheckForFailPeriod = 1.0f;

    // Runs first when the level is set up (a level chosen on the command line goes in here).
    std::function<void(GamePlayHandler&)> beforeSetUp;
    // Runs at the end of the level set-up, before the first frame's updates (test fixtures lay
    // their board here).
    std::function<void()> afterSetUp;
    // When set, the level's end goes here instead of the level-complete and fail panels (a daily
    // attempt shows its own card: no level advance, no coins, no level events, no second chance).
    std::function<void(bool won)> onLevelEnd;

    GamePlayHandler();

    ENGINE_FIELDS(MainGrid, TheGrid, GridDisabler, TheGridThatIsForPlaying, TotalLockedGrids,
                  StackAlreadyInGrid, RewardedSpriteForGrid, LockedSpriteForGrid,
                  PermanentLockedSpriteForGrid, TotalPiecesDestroyed, currentLockedGridIndex,
                  StackHammerPowerUp, RefreshComingStacksPowerUp, SwapStacksPowerUp, GridHammerStacksPowerUp,
                  FirstGridToSwap, SecondGridToSwap, StackHolders, GridLayer, GameAlreadyWonOrLost,
                  TotalLives, TimeCheck, TimeCheckRun, beforeSetUp, afterSetUp, onLevelEnd)

  public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The level being played (the player's level, mended into the catalogue); null without one.
    const LevelData* Level() const;
    // The player level this level was set up for, and its record (the level-end panel moves the
    // player's level on while this one is still shown); -1 / null before set-up.
    int playedLevel() const { return playedLevel_; }
    const LevelData* PlayedLevel() const;

    void OnStackPieceDestroy();
    void UnlockTheLockedGrid();
    void StartFindingSameStackAndDeletionProcess();
    void StartCheckForFail();
    void CheckForFail();
    bool CheckIfAllHaveChildren() const;
    void OnGivenLife();
    void OnStackDestroy();

    // Power-ups.
    void OnSelectStackHammerPowerUp();
    void OnSelectRefreshComingStacksPowerUp();
    void OnSelectSwapStacksPowerUp();
    void OnSelectGridHammerStacksPowerUp();
    void OnUsedStackHammerPowerUp();
    void OnUsedRefreshComingStacksPowerUp();
    void OnUsedSwapStacksPowerUp();
    void OnUsedGridHammerStacksPowerUp();
    void PerformSwap();
    // The targeting panels' close button: forgets the swap cells, clears every selection.
    void ClosePowerUpPanels();
    // A tap at a screen point (what the frame's press does while a power-up is selected).
    void TapAt(float screenX, float screenY);

    // A merge, flight or removal is under way: the fail countdown waits and targeted power-ups
    // are refused meanwhile.
    bool IsBoardBusy() const;

    enum class LevelState { Playing, Won, Failed };
    LevelState state() const;

  private:
    void OpenLevelCompletePanel();
    void OpenLevelFailPanel();
    void RebuildPlayable();
    void UseHit(engine::GameObject& hit);
    // The board cell whose stack the ray meets before `nearest` (then lowered to that distance).
    engine::GameObject* StackCellOnRay(const engine::Ray& ray, float& nearest) const;
    Morvane::ShowcaseParent* Board() const;
    Morvane::CheckNeighboursQueue* Queue() const;

    bool won_ = false;
    int playedLevel_ = -1;
    mutable engine::Ref<Morvane::ShowcaseParent> board_;
    mutable engine::Ref<Morvane::CheckNeighboursQueue> queue_;
    // GData and Levels come from the game manager when the controller is enabled.
    ENGINE_RUNTIME(GData, Levels, won_, playedLevel_, board_, queue_)
};
