/*
 * Runs one level: sets up the board from the catalogue, counts destroyed pieces, decides between
 * win and loss, and applies power-ups. Each destroyed piece raises the score, which may open a
 * score lock or win the level. A full board starts a countdown in Update() that pauses while
 * pieces move and ends in failure unless a cell comes free. A power-up is first selected, then
 * aimed by a tap (the refresh acts at once), and its stock falls only when it has been used.
 * GameAlreadyWonOrLost guards the result, so the first outcome stands until OnGivenLife() reopens
 * the level.
 */
#include "game/GamePlayHandler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GamePlayHud.h"
#include "game/GameServices.h"
#include "game/PowerUpShop.h"
#include "game/grid_related/CellHighlight.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
#include "game/grid_related/locked_grid/ScoreLock.h"
#include "game/static_data/Levels.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/ParabolicJump.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SpawnerOfStackContainer.h"

engine::Ref<GamePlayHandler> GamePlayHandler::instance;

namespace {

using engine::GameObject;
using Lock = DisabledGridHandler::LockedGridType;

// Null stands both for no cell and for a cell without a lock component, so callers need one test
// only.
DisabledGridHandler* LockOf(GameObject* cell) {
    return cell ? cell->GetComponent<DisabledGridHandler>() : nullptr;
}

void SetHighlight(GameObject* cell, bool on) {
    if (!cell) return;
    if (auto* h = cell->GetComponent<CellHighlight>()) h->SetHighlight(on);
}

}  // namespace

GamePlayHandler::GamePlayHandler() {
    // InvokeRepeating() in Start() finds the method by this exact string.
    RegisterMethod("CheckForFail", [this] { CheckForFail(); });
    // Wired to buttons and scripts by name.
    RegisterMethod("OnSelectStackHammerPowerUp", [this] { OnSelectStackHammerPowerUp(); });
    RegisterMethod("OnSelectRefreshComingStacksPowerUp", [this] { OnSelectRefreshComingStacksPowerUp(); });
    RegisterMethod("OnSelectSwapStacksPowerUp", [this] { OnSelectSwapStacksPowerUp(); });
    RegisterMethod("OnSelectGridHammerStacksPowerUp", [this] { OnSelectGridHammerStacksPowerUp(); });
    RegisterMethod("ClosePowerUpPanels", [this] { ClosePowerUpPanels(); });
    RegisterMethod("OnGivenLife", [this] { OnGivenLife(); });
    RegisterMethod("OnStackDestroy", [this] { OnStackDestroy(); });
}

void GamePlayHandler::Awake() {
    if (!instance) instance = this;
}

// Start() reads both pointers through Level(), so they have to be in place before it runs.
void GamePlayHandler::OnEnable() {
    if (GameManager* gm = GameManager::instance.get()) {
        GData = gm->GData;
        Levels = gm->Levels;
    }
}

void GamePlayHandler::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Follows the record: once PlayerLevel changes, this returns another level, whereas PlayedLevel()
// stays with the index noted in Start(). Both refuse an empty catalogue before asking it for a
// level.
const LevelData* GamePlayHandler::Level() const {
    if (!GData || !Levels || Levels->Count() == 0) return nullptr;
    return &Levels->LevelFor(GData->PlayerLevel);
}

const LevelData* GamePlayHandler::PlayedLevel() const {
    if (playedLevel_ < 0 || !Levels || Levels->Count() == 0) return nullptr;
    return &Levels->LevelFor(playedLevel_);
}

void GamePlayHandler::Start() {
    // The hook runs before the level is looked up, so a record or catalogue it swaps in is the one
    // the board is built from.
    if (beforeSetUp) beforeSetUp(*this);
    const LevelData* L = Level();
    if (!L) {
        engine::Log::Error("GamePlay: no player data or level catalogue; the level is not set up");
        return;
    }
    // Noted now because PlayerLevel may move on while this board is still shown.
    playedLevel_ = GData->PlayerLevel;
    // At level index 0 the holders are not refreshed and keep the stacks they already have.
    if (GData->PlayerLevel > 0)
        for (auto& slot : StackHolders)
            if (Morvane::SpawnerOfStackContainer* s = slot.get()) s->RefreshContainer();

    // Cell numbers come from level data, so one outside the grid gives null and is skipped by the
    // callers instead of reading past the list.
    auto cellAt = [this](int n) -> GameObject* {
        return n >= 0 && n < static_cast<int>(TheGrid.size()) ? TheGrid[static_cast<size_t>(n)].get()
                                                              : nullptr;
    };
    // An index outside GridDisabler, such as -1, switches no cells off and leaves the whole grid
    // in play.
    if (L->WhichGrid >= 0 && L->WhichGrid < static_cast<int>(GridDisabler.size()))
        for (int n : GridDisabler[static_cast<size_t>(L->WhichGrid)].GridsToDisable)
            if (GameObject* cell = cellAt(n)) {
                cell->SetActive(false);
                if (auto* box = cell->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
            }
    // The position in this array is also the number given to SetLockedGridType(): 0 rewarded, 1
    // locked, 2 permanently locked. The calls below have to keep that order.
    const GameObject* icons[3] = {RewardedSpriteForGrid.get(), LockedSpriteForGrid.get(),
                                  PermanentLockedSpriteForGrid.get()};
    auto lockAll = [&](const std::vector<int>& cells, int index) {
        for (int n : cells)
            if (DisabledGridHandler* lock = LockOf(cellAt(n))) lock->SetLockedGridType(index, icons[index]);
    };
    lockAll(L->GridNumbersForRewardedGrid, 0);
    lockAll(L->GridNumbersForLockedGrid, 1);
    lockAll(L->GridNumbersForPermanentLockedGrid, 2);
    if (const GameObject* stack = StackAlreadyInGrid.get())
        for (int n : L->GridNumbersForStacks)
            if (GameObject* cell = cellAt(n)) engine::Instantiate(*stack, &cell->transform());

    // The playable list exists from the start: a board that settles within the first second is
    // judged against the real cells, not an empty list.
    RebuildPlayable();
    // This repeated call only refreshes the playable list; the verdict itself falls in Update().
    InvokeRepeating("CheckForFail", kCheckForFailPeriod, kCheckForFailPeriod);
    if (auto& music = GameServices::Get().playBackgroundMusic) music("GamePlayClip");
    if (GameManager* gm = GameManager::instance.get()) gm->GamePlayStart();
    if (afterSetUp) afterSetUp();
}

// --- score ---------------------------------------------------------------------------------

void GamePlayHandler::OnStackPieceDestroy() {
    // One piece is one point. The score goes up first because the text, the lock and the win test
    // all depend on it: with ScoreToWin at 100, the 100th piece wins. Pieces destroyed after that
    // still count, but OpenLevelCompletePanel() ignores them.
    ++TotalPiecesDestroyed;
    GamePlayHud::Get().UpdateCurrentScoreTxt();
    UnlockTheLockedGrid();
    if (const LevelData* L = Level(); L && TotalPiecesDestroyed >= L->ScoreToWin) OpenLevelCompletePanel();
}

void GamePlayHandler::UnlockTheLockedGrid() {
    const int s = TotalPiecesDestroyed;
    // Scores 50 to 99 select icon 0, 100 to 199 icon 1, and 200 upward icon 2; below 50 the index
    // keeps its value. This runs for each piece, so the same index comes up again and again, and
    // an icon that is already gone is skipped below.
    if (s >= 50) currentLockedGridIndex = s < 100 ? 0 : (s < 200 ? 1 : 2);
    if (currentLockedGridIndex < 0 || currentLockedGridIndex >= static_cast<int>(TotalLockedGrids.size()))
        return;
    GameObject* icon = TotalLockedGrids[static_cast<size_t>(currentLockedGridIndex)].get();
    // An icon already unlocked this frame is still there until the frame ends.
    if (!icon || icon->destroyPending()) return;
    if (auto* lock = icon->GetComponent<ScoreLock>()) {
        engine::Log::Info("Score lock opened at " + std::to_string(s) + " points");
        lock->OnUnlock();
    }
}

void GamePlayHandler::OpenLevelCompletePanel() {
    if (GameAlreadyWonOrLost) return;
    GameAlreadyWonOrLost = true;
    won_ = true;
    engine::Log::Info("Level complete: " + std::to_string(TotalPiecesDestroyed) + " pieces");
    // A listener takes over the ending: it is told the result and the HUD panel is not opened.
    if (onLevelEnd) {
        onLevelEnd(true);
        return;
    }
    GamePlayHud::Get().ShowLevelCompletePanel();
}

void GamePlayHandler::OpenLevelFailPanel() {
    if (GameAlreadyWonOrLost) return;
    GameAlreadyWonOrLost = true;
    won_ = false;
    engine::Log::Info("Level failed: the board stayed full");
    if (onLevelEnd) {
        onLevelEnd(false);
        return;
    }
    GamePlayHud::Get().ShowLevelFailPanel();
}

// won_ means something only while GameAlreadyWonOrLost is set. OnGivenLife() clears just that
// flag, so won_ may still hold the earlier result during play.
GamePlayHandler::LevelState GamePlayHandler::state() const {
    if (!GameAlreadyWonOrLost) return LevelState::Playing;
    return won_ ? LevelState::Won : LevelState::Failed;
}

// --- full board ----------------------------------------------------------------------------

void GamePlayHandler::StartFindingSameStackAndDeletionProcess() {
    for (auto& ref : TheGrid)
        if (GameObject* cell = ref.get())
            if (auto* check = cell->GetComponent<Morvane::CheckNeighbours>())
                check->StartCheckMatchingColorsInStack(false);
}

// A cell is playable when it is active in the hierarchy and carries no lock, or a lock of type
// None. The list is rebuilt from the whole grid, so a cell unlocked or switched off since the last
// call is picked up here.
void GamePlayHandler::RebuildPlayable() {
    TheGridThatIsForPlaying.clear();
    for (auto& ref : TheGrid) {
        GameObject* cell = ref.get();
        if (!cell || !cell->activeInHierarchy()) continue;
        DisabledGridHandler* lock = LockOf(cell);
        if (lock && lock->MyLockType != Lock::None) continue;
        TheGridThatIsForPlaying.push_back(ref);
    }
}

// Despite its name this decides nothing; it keeps the list fresh for StartCheckForFail(), which
// does not rebuild it.
void GamePlayHandler::CheckForFail() {
    RebuildPlayable();
}

bool GamePlayHandler::CheckIfAllHaveChildren() const {
    // No playable cell at all is not a full board.
    bool any = false;
    for (const auto& ref : TheGridThatIsForPlaying) {
        const GameObject* cell = ref.get();
        if (!cell) continue;
        any = true;
        // Any child counts as a stack, and a single empty cell is enough to say the board is not
        // full.
        if (cell->transform().childCount() == 0) return false;
    }
    return any;
}

// Judges the list as it was last rebuilt. A cell freed since then can at worst start the
// countdown, because Update() rebuilds the list before it adds time.
void GamePlayHandler::StartCheckForFail() {
    if (GameAlreadyWonOrLost) return;
    if (CheckIfAllHaveChildren()) {
        // Every quiet moment that finds the board full gives the full 3 s again.
        TimeCheckRun = true;
        TimeCheck = 0;
    } else {
        TimeCheckRun = false;
        TimeCheck = 0;
    }
}

Morvane::ShowcaseParent* GamePlayHandler::Board() const {
    // Looked up by walking up from MainGrid on first need and then kept, since IsBoardBusy() asks
    // for it each frame of the countdown. A null result is not remembered, so the next call tries
    // again.
    if (!board_)
        if (GameObject* grid = MainGrid.get()) board_ = grid->GetComponentInParent<Morvane::ShowcaseParent>();
    return board_.get();
}

Morvane::CheckNeighboursQueue* GamePlayHandler::Queue() const {
    if (!queue_)
        if (Morvane::ShowcaseParent* root = Board())
            queue_ = root->gameObject().GetComponentInChildren<Morvane::CheckNeighboursQueue>(true);
    return queue_.get();
}

// Both the waiting checks and the moving pieces matter: the queue can be idle while a stack is
// still in the air or being destroyed. A missing queue or board root counts as resting.
bool GamePlayHandler::IsBoardBusy() const {
    if (const Morvane::CheckNeighboursQueue* q = Queue(); q && !q->IsIdle()) return true;
    if (const Morvane::ShowcaseParent* root = Board())
        if (root->IsAnyStackJumping() || root->IsAnyStackDestroying()) return true;
    return false;
}

void GamePlayHandler::Update() {
    // A press that a HUD control or panel took is not a tap on the board under it.
    const engine::InputSystem* input = engine::InputSystem::Current();
    if ((StackHammerPowerUp || RefreshComingStacksPowerUp || SwapStacksPowerUp || GridHammerStacksPowerUp) &&
        engine::Input::GetMouseButtonDown(0) && !(input && input->pressTakenByUi())) {
        const engine::Vector3 p = engine::Input::mousePosition();
        TapAt(p.x, p.y);
    }

    // Nothing below runs unless StartCheckForFail() has found the board full and the level is
    // still open.
    if (!TimeCheckRun || GameAlreadyWonOrLost) return;
    // A merge or clear still running may free a cell: the countdown waits for the board to rest.
    if (IsBoardBusy()) return;
    // A cell freed meanwhile (hammer, unlock) ends the countdown at once.
    RebuildPlayable();
    if (!CheckIfAllHaveChildren()) {
        TimeCheckRun = false;
        TimeCheck = 0;
        return;
    }
    // Only frames at rest add time: with 2 s counted, a merge lasting 1 s leaves the count at 2 s.
    // If the board is full again at the next quiet moment, StartCheckForFail() sets it back to 0.
    TimeCheck += engine::Time::deltaTime();
    if (TimeCheck >= kFailDelay) OpenLevelFailPanel();
}

// --- second chance -------------------------------------------------------------------------

void GamePlayHandler::OnGivenLife() {
    TotalLives -= 1;
    // The picks below must come from cells that are unlocked now, not from a list that may be up
    // to a period old.
    RebuildPlayable();
    const int n = static_cast<int>(TheGridThatIsForPlaying.size());
    if (n > 0) {
        // Handles first: the first removal must not change which cell the second pick finds.
        engine::Random& rng = engine::Random::Global();
        // The two halves do not overlap, so the picks differ. Range() leaves out its upper bound,
        // as index n would lie past the list: with n = 9 the first pick comes from 0 to 3 and the
        // second from 4 to 8.
        GameObject* first = TheGridThatIsForPlaying[static_cast<size_t>(rng.Range(0, n / 2))].get();
        GameObject* second = TheGridThatIsForPlaying[static_cast<size_t>(rng.Range(n / 2, n))].get();
        if (DisabledGridHandler* lock = LockOf(first)) lock->StartRoutine(lock->DestroyMechanic());
        if (DisabledGridHandler* lock = LockOf(second)) lock->StartRoutine(lock->DestroyMechanic());
    }
    // The countdown goes back to zero and the result is withdrawn together; with the old count
    // left in place, the next full board would fail almost at once.
    TimeCheckRun = false;
    TimeCheck = 0;
    GameAlreadyWonOrLost = false;
}

void GamePlayHandler::OnStackDestroy() {
    if (GameManager* gm = GameManager::instance.get()) gm->Vibrate();
}

// --- power-ups -----------------------------------------------------------------------------

void GamePlayHandler::OnSelectStackHammerPowerUp() {
    if (!GData) return;
    // With no stock left the player is sent to the shop and the mode stays off.
    if (GData->StackHammerPowerUp <= 0) return GamePlayHud::Get().OpenStackHammerPowerUpShopPanel();
    // Selecting costs nothing. The stock falls in OnUsedStackHammerPowerUp(), so leaving through
    // ClosePowerUpPanels() keeps the power-up.
    StackHammerPowerUp = true;
    GamePlayHud::Get().OpenStackHammerPowerUpPanel(true);
}

void GamePlayHandler::OnSelectRefreshComingStacksPowerUp() {
    if (!GData) return;
    if (GData->RefreshComingStacksPowerUp <= 0)
        return GamePlayHud::Get().OpenRefreshComingStacksPowerUpShopPanel();
    // This mode needs no tap: it is on only around the refresh, where template code can read it
    // through GameHost, and the call below switches it off and takes one from the stock.
    RefreshComingStacksPowerUp = true;
    for (auto& slot : StackHolders)
        if (Morvane::SpawnerOfStackContainer* s = slot.get()) s->RefreshContainer();
    OnUsedRefreshComingStacksPowerUp();
}

void GamePlayHandler::OnSelectSwapStacksPowerUp() {
    if (!GData) return;
    if (GData->SwapStacksPowerUp <= 0) return GamePlayHud::Get().OpenSwapStacksPowerUp();
    SwapStacksPowerUp = true;
    GamePlayHud::Get().OpenSwapStacksPowerUpPanel(true);
}

void GamePlayHandler::OnSelectGridHammerStacksPowerUp() {
    if (!GData) return;
    if (GData->GridHammerStacksPowerUp <= 0) return GamePlayHud::Get().OpenGridHammerStacksPowerUpShopPanel();
    GridHammerStacksPowerUp = true;
    GamePlayHud::Get().OpenGridHammerPowerUpPanel(true);
}

// Runs as the callback that UseHit() hands to the cell's lock component, so the stock is charged
// when that component reports the use, not when the player taps.
void GamePlayHandler::OnUsedStackHammerPowerUp() {
    StackHammerPowerUp = false;
    GData->StackHammerPowerUp -= 1;
    GamePlayHud::Get().UpdatePowerUpsTxts();
    GamePlayHud::Get().OpenStackHammerPowerUpPanel(false);
}

void GamePlayHandler::OnUsedRefreshComingStacksPowerUp() {
    RefreshComingStacksPowerUp = false;
    GData->RefreshComingStacksPowerUp -= 1;
    GamePlayHud::Get().UpdatePowerUpsTxts();
}

void GamePlayHandler::OnUsedGridHammerStacksPowerUp() {
    GridHammerStacksPowerUp = false;
    GData->GridHammerStacksPowerUp -= 1;
    GamePlayHud::Get().UpdatePowerUpsTxts();
    GamePlayHud::Get().OpenGridHammerPowerUpPanel(false);
}

// Exchanges the children of the two chosen cells; the cells themselves stay where they are, with
// their locks and colliders.
void GamePlayHandler::PerformSwap() {
    GameObject* a = FirstGridToSwap.get();
    GameObject* b = SecondGridToSwap.get();
    if (!a || !b) return;
    struct Held {
        engine::Ref<engine::Transform> piece;
        engine::Vector3 localPosition;
        engine::Quaternion localRotation;
    };
    auto record = [](engine::Transform& cell) {
        std::vector<Held> out;
        for (int i = 0; i < cell.childCount(); ++i) {
            engine::Transform* c = cell.GetChild(i);
            out.push_back({c, c->localPosition(), c->localRotation()});
        }
        return out;
    };
    // Both lists are taken before any piece moves, because reparenting changes the child lists.
    // With 3 pieces on A and 5 on B, moving A first and then reading B would find 8 and carry them
    // all back to A.
    const std::vector<Held> fromA = record(a->transform());
    const std::vector<Held> fromB = record(b->transform());
    auto move = [](const std::vector<Held>& held, engine::Transform& to) {
        for (const Held& h : held)
            if (engine::Transform* t = h.piece.get()) {
                t->SetParent(&to, true);
                // The recorded local pose is put back after reparenting, so each piece stands on
                // its new cell just as it stood on the old one.
                t->SetLocalPosition(h.localPosition);
                t->SetLocalRotation(h.localRotation);
            }
    };
    move(fromA, b->transform());
    move(fromB, a->transform());
    OnUsedSwapStacksPowerUp();
}

void GamePlayHandler::OnUsedSwapStacksPowerUp() {
    if (auto& fx = GameServices::Get().playEffect) fx("SwapSound");
    GameObject* a = FirstGridToSwap.get();
    GameObject* b = SecondGridToSwap.get();
    // Only the first cell is ever highlighted, since choosing the second performs the swap at
    // once.
    SetHighlight(a, false);
    // Both cells hold a new stack now, so each is checked against its neighbours. The mode flag
    // and the two references are cleared only afterwards: the checks still run with the swap mode
    // on.
    if (a)
        if (auto* check = a->GetComponent<Morvane::CheckNeighbours>())
            check->StartCheckingNeighboursFromPowerUp();
    if (b)
        if (auto* check = b->GetComponent<Morvane::CheckNeighbours>())
            check->StartCheckingNeighboursFromPowerUp();
    SwapStacksPowerUp = false;
    FirstGridToSwap = nullptr;
    SecondGridToSwap = nullptr;
    GData->SwapStacksPowerUp -= 1;
    GamePlayHud::Get().UpdatePowerUpsTxts();
    GamePlayHud::Get().OpenSwapStacksPowerUpPanel(false);
}

// Cancels whatever is selected without touching the stocks. The highlight has to go before the
// references are cleared, as they are the only way back to the marked cell.
void GamePlayHandler::ClosePowerUpPanels() {
    SetHighlight(FirstGridToSwap.get(), false);
    SetHighlight(SecondGridToSwap.get(), false);
    FirstGridToSwap = nullptr;
    SecondGridToSwap = nullptr;
    StackHammerPowerUp = RefreshComingStacksPowerUp = SwapStacksPowerUp = GridHammerStacksPowerUp = false;
    GamePlayHud::Get().HidePowerUpPanels();
}

void GamePlayHandler::TapAt(float screenX, float screenY) {
    if (!(StackHammerPowerUp || RefreshComingStacksPowerUp || SwapStacksPowerUp || GridHammerStacksPowerUp))
        return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Vector2{screenX, screenY});
    engine::RaycastHit hit;
    const bool hitSomething = engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, GridLayer);
    // The hammer and the swap aim at stacks: a stack in front of what the ray hit takes the tap.
    if (StackHammerPowerUp || SwapStacksPowerUp) {
        // The limit for the stack search is the distance of the ray's own hit. With a hit at 12, a
        // stack at 10 takes the tap and one at 14 does not; with no hit, any stack on the ray
        // qualifies.
        float along = hitSomething ? hit.distance : engine::Mathf::Infinity;
        if (GameObject* cell = StackCellOnRay(ray, along)) {
            UseHit(*cell);
            return;
        }
    }
    if (!hitSomething) return;
    // Reached by the grid hammer, and by the other modes when no stack lies in front of the hit.
    if (GameObject* obj = hit.gameObject()) UseHit(*obj);
}

// `nearest` goes in as the distance to beat and comes out as the distance of the returned cell.
// When null is returned it is unchanged.
GameObject* GamePlayHandler::StackCellOnRay(const engine::Ray& ray, float& nearest) const {
    // A cell's collider is a slab under the foot of its stack, and it keeps that size (a carried
    // stack's query must reach cells, not pieces). So the stack itself is tested here: the box
    // over the cell's footprint up to its top piece. Pieces in flight are no part of it, and
    // offered stacks are not on a cell.
    GameObject* best = nullptr;
    for (const auto& ref : TheGrid) {
        GameObject* cell = ref.get();
        if (!cell || !cell->activeInHierarchy() || cell->transform().childCount() == 0) continue;
        const engine::BoxCollider* box = cell->GetComponent<engine::BoxCollider>();
        const Morvane::CheckNeighbours* checker = cell->GetComponent<Morvane::CheckNeighbours>();
        if (!box || !checker) continue;
        const engine::Transform& t = cell->transform();
        const float base = t.position().y;
        float top = base;
        for (const engine::Transform* piece : t.children()) {
            if (const auto* flight = piece->gameObject().GetComponent<Morvane::ParabolicJump>();
                flight && flight->IsJumping())
                continue;
            // A piece's position is taken as its lower end, so one spacing is added for its
            // height. With base 0, pieces at 0.2 and 0.4 and a spacing of 0.2, the top is 0.6, and
            // the box gets centre height 0.3 and half height 0.3.
            top = std::max(top, piece->position().y + checker->distanceOfStackedObjects);
        }
        // When all pieces are in flight the top never rises above the base, and there is no box to
        // test.
        if (top <= base) continue;
        const engine::Vector3 centre(t.position().x, (base + top) * 0.5f, t.position().z);
        const engine::Vector3 half(box->size.x * 0.5f, (top - base) * 0.5f, box->size.z * 0.5f);
        const auto shape = engine::geometry::OrientedBox::FromRotation(centre, t.rotation(), half);
        // A sphere of radius 0 swept along the ray is a plain ray test against the turned box.
        const auto contact =
            engine::geometry::SweepSphere(ray.origin, 0.0f, ray.direction, engine::Mathf::Infinity, shape);
        // The strict comparison leaves a tie with the earlier candidate, be it the ray's own hit
        // or a cell earlier in the grid.
        if (contact && contact->distance < nearest) {
            nearest = contact->distance;
            best = cell;
        }
    }
    return best;
}

void GamePlayHandler::UseHit(GameObject& hit) {
    // Pieces leaving or arriving mid-merge must not be hammered or swapped: the power-up stays
    // selected and the player taps again once the board rests.
    if (IsBoardBusy()) {
        engine::Log::Info("Power-up tap ignored: the board is busy");
        return;
    }
    // A target without a lock component is ignored and the hammer stays selected. The component
    // decides when the request is fulfilled and then runs the callback that charges it.
    if (StackHammerPowerUp)
        if (auto* lock = hit.GetComponent<DisabledGridHandler>())
            lock->OnPowerUpUseRequest([this] { OnUsedStackHammerPowerUp(); });
    if (SwapStacksPowerUp && hit.GetComponent<Morvane::CheckNeighbours>()) {
        // An empty cell can be neither first nor second choice, so a swap always exchanges two
        // stacks; tapping one leaves the selection as it was.
        if (hit.transform().childCount() > 0) {
            if (!FirstGridToSwap) {
                FirstGridToSwap = &hit;
                SetHighlight(&hit, true);
            } else {
                SecondGridToSwap = &hit;
                PerformSwap();
            }
        }
    }
    // The grid hammer works on score locks only, so a tap on a cell without a ScoreLock does
    // nothing and costs nothing.
    if (GridHammerStacksPowerUp)
        if (auto* lock = hit.GetComponent<ScoreLock>())
            lock->OnPowerUpUseRequest([this] { OnUsedGridHammerStacksPowerUp(); });
}

ENGINE_FIELD_CODE(GamePlayHandler);
