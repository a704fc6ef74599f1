#include "app/bot/BotPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/SimRunner.h"
#include "app/bot/BotModel.h"
#include "content/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameData.h"
#include "game/GamePlayHandler.h"
#include "game/GamePlayHud.h"
#include "game/PowerUpShop.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
#include "game/grid_related/locked_grid/RewardedGridHandler.h"
#include "game/panel_handlers/LevelFailHandler.h"
#include "game/static_data/LevelData.h"
#include "game/tutorial_handlers/TutorialHandler.h"
#include "morvane/Draggable.h"
#include "morvane/RenderAccess.h"
#include "morvane/SpawnerOfStackContainer.h"
#include "morvane/StackColors.h"

namespace app::bot {

namespace {

using engine::GameObject;
using engine::Transform;

constexpr int kRestFrames = 8;     // idle frames in a row that count as a board at rest
constexpr int kMoveFrames = 3600;  // one move settles within a minute of game time
constexpr int kDragFrames = 10;
// The level screen's buttons the bot taps, and the test ad network's close button.
constexpr const char* kSecondChanceButton = "HUD/FailPanel/Card/SaveBtnRewarded";

// Colours as small numbers: the palette's index, further colours numbered as they are met.
class ColourTable {
  public:
    ColourTable() : palette_(content::GamePalette()) {}
    // Numbers can be compared just within one table, since further colours are numbered in the
    // order they turn up. With a palette of 10 colours, the first unknown one gets 10 and the next
    // 11.
    std::uint8_t Of(const GameObject& piece) {
        const engine::Color c = Morvane::MaterialColor(piece.GetComponent<engine::MeshRenderer>());
        const auto& colors = palette_->colors;
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == c) return static_cast<std::uint8_t>(i);
        for (size_t i = 0; i < extra_.size(); ++i)
            if (extra_[i] == c) return static_cast<std::uint8_t>(colors.size() + i);
        extra_.push_back(c);
        return static_cast<std::uint8_t>(std::min<size_t>(colors.size() + extra_.size() - 1, 250));
    }

  private:
    std::shared_ptr<Morvane::StackColors> palette_;
    std::vector<engine::Color> extra_;
};

// What one holder slot has to drag; a null container marks an empty slot.
struct Offer {
    engine::Ref<GameObject> container;
    std::vector<std::uint8_t> pieces;
};

Board ReadBoardOf(GamePlayHandler& handler, ColourTable& colours_) {
    Board b;
    GamePlayHandler* gp = &handler;
    // Cells beyond the grid's size, or with a null entry, keep the Board defaults: empty and not
    // playable.
    for (int c = 0; c < kCells && c < static_cast<int>(gp->TheGrid.size()); ++c) {
        GameObject* cell = gp->TheGrid[static_cast<size_t>(c)].get();
        if (!cell) continue;
        const DisabledGridHandler* lock = cell->GetComponent<DisabledGridHandler>();
        b.playable[c] = cell->activeInHierarchy() &&
                        (!lock || lock->MyLockType == DisabledGridHandler::LockedGridType::None);
        Stack& s = b.cells[c];
        const Transform& t = cell->transform();
        // Child order is taken as bottom to top, the order Stack stores. Pieces on locked cells
        // are read too, because PlayMove compares those cells as well.
        for (int i = 0; i < t.childCount() && s.n < kMaxStack; ++i)
            s.p[s.n++] = colours_.Of(t.GetChild(i)->gameObject());
    }
    return b;
}

std::vector<Offer> ReadOffersOf(GamePlayHandler& handler, ColourTable& colours_) {
    std::vector<Offer> offers;
    for (const auto& holder : handler.StackHolders) {
        Offer offer;
        if (const Morvane::SpawnerOfStackContainer* slot = holder.get()) {
            const Transform& t = slot->transform();
            for (int i = 0; i < t.childCount(); ++i) {
                GameObject& c = t.GetChild(i)->gameObject();
                // A container waiting to be destroyed is still a child of the slot; taking it
                // would offer a stack that is about to vanish.
                if (c.destroyPending() || !c.GetComponent<Morvane::Draggable>()) continue;
                offer.container = &c;
                for (int k = 0; k < c.transform().childCount(); ++k)
                    offer.pieces.push_back(colours_.Of(c.transform().GetChild(k)->gameObject()));
                break;
            }
        }
        // Empty slots are pushed as well, so that an index into this list is the slot index
        // Move.offer carries.
        offers.push_back(std::move(offer));
    }
    return offers;
}

// The level screen's buttons and panels, the names the HUD gives them.
const char* ButtonName(PowerUp p) {
    switch (p) {
        case PowerUp::StackHammer:
            return "StackHammer";
        case PowerUp::RefreshComingStacks:
            return "Refresh";
        case PowerUp::SwapStacks:
            return "Swap";
        case PowerUp::GridHammerStacks:
            return "GridHammer";
    }
    return "";
}
std::string BarButton(PowerUp p) {
    return std::string("HUD/MainPanel/") + ButtonName(p);
}
std::string ShopButton(PowerUp p, const char* which) {
    return std::string("HUD/") + ButtonName(p) + "ShopPanel/Card/" + which;
}
std::string TargetingClose(PowerUp p) {
    return std::string("HUD/") + ButtonName(p) + "Panel/Close";
}
constexpr const char* kSecondChanceCoins = "HUD/FailPanel/Card/SaveBtn";
constexpr const char* kWatchVideoYes = "HUD/WatchVideoConfirmation/Card/Yes";
constexpr const char* kAdCard = "Test Ads/Test Ad";
constexpr const char* kAdCountdown = "Test Ads/Test Ad/Countdown";
constexpr const char* kAdClose = "Test Ads/Test Ad/Close";

bool Trace() {
    static const bool on = std::getenv("HEXPILE_BOT_TRACE") != nullptr;
    return on;
}

class Player {
  public:
    Player(const AttemptOptions& o, SimRunner& sim) : o_(o), sim_(sim) {}

    AttemptResult Play();

  private:
    GamePlayHandler* Gp() const { return GamePlayHandler::instance.get(); }
    bool Playing() const { return Gp() && Gp()->state() == GamePlayHandler::LevelState::Playing; }
    bool Strong() const { return o_.player == PlayerKind::Strong; }
    bool Boosts() const { return o_.player != PlayerKind::NoBoosts; }
    GameData* Data() const { return Gp() ? Gp()->GData : nullptr; }
    int Coins() const { return Data() ? static_cast<int>(Data()->TotalCoins) : 0; }
    int Stock(PowerUp p) const { return Data() ? PowerUpShop::StockOf(*Data(), p) : 0; }
    bool Visible(const std::string& path) const {
        const GameObject* g = sim_.FindByPath(path);
        return g && g->activeInHierarchy();
    }
    void Tap(const std::string& path, int frames = 3) {
        sim_.Click(SimTarget::Path(path));
        sim_.Run(frames);
    }
    void TapObject(const GameObject& g, int frames = 3) {
        sim_.Click(SimTarget::Object(static_cast<long long>(g.id())));
        sim_.Run(frames);
    }

    Board ReadBoard() { return ReadBoardOf(*Gp(), colours_); }
    std::vector<Offer> ReadOffers() { return ReadOffersOf(*Gp(), colours_); }
    static std::vector<std::vector<std::uint8_t>> Stacks(const std::vector<Offer>& offers) {
        std::vector<std::vector<std::uint8_t>> stacks;
        for (const Offer& off : offers)
            stacks.push_back(off.container ? off.pieces : std::vector<std::uint8_t>{});
        return stacks;
    }
    bool WaitForRest(int maxFrames);
    bool PlayMove(const Board& board, const std::vector<Offer>& offers, const Move& move);

    bool WatchAd();
    bool Obtain(PowerUp p, bool mayBuy);
    bool SelectPowerUp(PowerUp p, bool mayBuy);
    void OpenRewardedCells();
    bool UseGridHammer(bool mayBuy);
    bool UseHammer(const Board& board, const std::vector<std::vector<std::uint8_t>>& offers, bool mayBuy);
    bool UseRefresh();
    bool UseSwap(const Board& board, int minCleared);
    bool TakeSecondChance();
    bool Unstick(const Board& board, const std::vector<std::vector<std::uint8_t>>& offers);

    const AttemptOptions& o_;
    SimRunner& sim_;
    long long releaseAt_ = 0;  // id of the tutorial hand's target marker for the next drop, or 0
    // One table serves the whole attempt, so the board, the offers and the later comparison number
    // their colours alike.
    ColourTable colours_;
    AttemptResult r_;
};

// Steps one frame at a time until kRestFrames idle frames follow each other; a busy frame after 7
// idle ones sets the count back to 0. A level that has ended also returns true, so callers must
// test Playing() themselves. False means the handler vanished or maxFrames ran out.
bool Player::WaitForRest(int maxFrames) {
    int idle = 0;
    for (int f = 0; f < maxFrames; ++f) {
        sim_.Run(1);
        GamePlayHandler* gp = Gp();
        if (!gp) return false;
        if (!Playing()) return true;
        idle = gp->IsBoardBusy() ? 0 : idle + 1;
        if (idle >= kRestFrames) return true;
    }
    return false;
}

bool Player::PlayMove(const Board& board, const std::vector<Offer>& offers, const Move& move) {
    const Offer& offer = offers[static_cast<size_t>(move.offer)];
    Board predicted = board;
    DropAndSettle(predicted, offer.pieces, move.cell);

    // In the tutorial the pointer lets go where the hand points (the carried stack rides ahead
    // of it onto the cell); elsewhere over the cell itself.
    const SimTarget releaseAt = releaseAt_ ? SimTarget::Object(releaseAt_) : SimTarget::Cell(move.cell);
    releaseAt_ = 0;
    sim_.Drag(SimTarget::Object(static_cast<long long>(offer.container->id())), releaseAt, kDragFrames);
    sim_.Run(kDragFrames + 1);
    // The stack glides onto the cell before the board starts to work.
    GameObject* cell = Gp()->TheGrid[static_cast<size_t>(move.cell)].get();
    for (int f = 0; f < 120 && cell && cell->transform().childCount() == 0; ++f) sim_.Run(1);
    if (!WaitForRest(kMoveFrames)) return false;
    ++r_.moves;
    // A won level freezes mid-chain; there is nothing to compare then.
    if (Playing()) {
        const Board real = ReadBoard();
        bool same = true;
        for (int c = 0; c < kCells; ++c) same = same && real.cells[c] == predicted.cells[c];
        if (!same && !predicted.overflow) ++r_.mismatches;
        if (Trace())
            std::fprintf(stderr,
                         "move %d: offer %d -> cell %d, free %d, score %d, t %.2f, scale %g, same %d\n",
                         r_.moves, move.offer, move.cell, real.FreeCells(), Gp()->TotalPiecesDestroyed,
                         sim_.engine().clock().time(), sim_.engine().clock().timeScale(), same ? 1 : 0);
    }
    return true;
}

// A rewarded advertisement the game has asked for: watched to the end of its countdown, then
// closed with its close button. False when no advertisement came up or it did not pay.
bool Player::WatchAd() {
    const int fps = sim_.options().fps;
    bool shown = false;
    for (int f = 0; f < 20 * fps; ++f) {
        sim_.Run(1);
        if (!Visible(kAdCard)) {
            if (shown) break;
            if (f > fps) return false;  // nothing loaded yet: the network gave no advertisement
            continue;
        }
        shown = true;
        const GameObject* label = sim_.FindByPath(kAdCountdown);
        const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
        if (text && text->text.rfind("Reward earned", 0) == 0) {
            Tap(kAdClose, 2);
            ++r_.adsWatched;
            // The reward reaches the game through the main-thread queue.
            sim_.Run(3);
            return true;
        }
    }
    return false;
}

// One of `p` in stock: from stock, or bought in its shop panel when the coins suffice.
bool Player::Obtain(PowerUp p, bool mayBuy) {
    if (Stock(p) > 0) return true;
    if (!mayBuy || Coins() < PowerUpShop::Price(p) || !Visible(BarButton(p))) return false;
    const int before = Coins();
    Tap(BarButton(p));  // with an empty stock the button opens the shop panel
    if (!Visible(ShopButton(p, "Buy"))) return false;
    Tap(ShopButton(p, "Buy"));
    r_.coinsUsed += std::max(0, before - Coins());
    if (Visible(ShopButton(p, "Close"))) Tap(ShopButton(p, "Close"));
    if (Trace())
        std::fprintf(stderr, "bought %s: coins %d -> %d, stock %d\n", ButtonName(p), before, Coins(),
                     Stock(p));
    return Stock(p) > 0;
}

// Taps the power-up's button with one in stock; true when its targeting mode is on (the
// refresh acts at once: true when it did).
bool Player::SelectPowerUp(PowerUp p, bool mayBuy) {
    if (!Playing() || !Obtain(p, mayBuy) || !Visible(BarButton(p))) return false;
    const int before = Stock(p);
    Tap(BarButton(p));
    GamePlayHandler* gp = Gp();
    switch (p) {
        case PowerUp::StackHammer:
            return gp->StackHammerPowerUp;
        case PowerUp::SwapStacks:
            return gp->SwapStacksPowerUp;
        case PowerUp::GridHammerStacks:
            return gp->GridHammerStacksPowerUp;
        case PowerUp::RefreshComingStacks:
            return Stock(p) < before;
    }
    return false;
}

// Every rewarded cell: its icon, "Watch", the advertisement to its end.
void Player::OpenRewardedCells() {
    GameObject* board = Gp()->MainGrid.get();
    if (!board) return;
    std::vector<engine::Ref<GameObject>> icons;
    for (int i = 0; i < board->transform().childCount(); ++i) {
        GameObject& g = board->transform().GetChild(i)->gameObject();
        if (g.GetComponent<RewardedGridHandler>() && g.activeInHierarchy()) icons.emplace_back(&g);
    }
    for (const auto& ref : icons) {
        GameObject* icon = ref.get();
        if (!icon || !Playing()) continue;
        const engine::Ref<GameObject> cell = icon->GetComponent<RewardedGridHandler>()->ToBeEffectedGrid;
        // A player taps again when no advertisement came (the next one was still loading).
        for (int tries = 0; tries < 3 && ref.get(); ++tries) {
            TapObject(*ref.get());
            if (!Visible(kWatchVideoYes)) break;
            Tap(kWatchVideoYes, 1);
            if (WatchAd()) break;
            sim_.Run(sim_.options().fps / 2);
        }
        const GameObject* c = cell.get();
        const DisabledGridHandler* lock = c ? c->GetComponent<DisabledGridHandler>() : nullptr;
        if (lock && lock->MyLockType == DisabledGridHandler::LockedGridType::None) ++r_.rewardedCells;
        if (Trace())
            std::fprintf(stderr, "rewarded cell: open %d, ads %d\n", r_.rewardedCells, r_.adsWatched);
    }
    // The playable list picks the opened cells up at its next once-a-second rebuild.
    sim_.Run(sim_.options().fps + 2);
}

// The grid hammer on the score lock with the highest threshold still standing.
bool Player::UseGridHammer(bool mayBuy) {
    GameObject* icon = nullptr;
    for (const auto& ref : Gp()->TotalLockedGrids)
        if (GameObject* g = ref.get(); g && g->activeInHierarchy()) icon = g;
    if (!icon || !SelectPowerUp(PowerUp::GridHammerStacks, mayBuy)) return false;
    TapObject(*icon);
    if (Gp()->GridHammerStacksPowerUp) {  // the tap missed: leave the targeting mode
        Tap(TargetingClose(PowerUp::GridHammerStacks));
        return false;
    }
    ++r_.gridHammer;
    sim_.Run(sim_.options().fps + 2);  // the cell joins the playable list at the next rebuild
    if (Trace()) std::fprintf(stderr, "grid hammer: stock %d\n", Stock(PowerUp::GridHammerStacks));
    return true;
}

// The stack hammer on the stack whose removal leaves the best board for the offers.
bool Player::UseHammer(const Board& board, const std::vector<std::vector<std::uint8_t>>& offers,
                       bool mayBuy) {
    int target = -1;
    double best = -1e18;
    for (int c = 0; c < kCells; ++c) {
        if (!board.playable[c] || board.cells[c].n == 0) continue;
        Board next = board;
        next.cells[c].n = 0;
        const Move m = ChooseMove(next, offers, 1);
        const double v = m.offer >= 0 ? m.value : Evaluate(next);
        if (v > best) best = v, target = c;
    }
    if (target < 0 || !SelectPowerUp(PowerUp::StackHammer, mayBuy)) return false;
    sim_.Click(SimTarget::Cell(target));
    sim_.Run(3);
    if (Gp()->StackHammerPowerUp) {
        Tap(TargetingClose(PowerUp::StackHammer));
        return false;
    }
    ++r_.stackHammer;
    if (Trace()) std::fprintf(stderr, "hammer on %d: stock %d\n", target, Stock(PowerUp::StackHammer));
    WaitForRest(kMoveFrames);
    return true;
}

bool Player::UseRefresh() {
    if (!SelectPowerUp(PowerUp::RefreshComingStacks, Strong())) return false;
    ++r_.refresh;
    // The new offers spawn into the slots.
    for (int f = 0; f < 30; ++f) {
        sim_.Run(1);
        bool all = true;
        for (const Offer& off : ReadOffers()) all = all && off.container;
        if (all) break;
    }
    if (Trace())
        std::fprintf(stderr, "refresh: stock %d, coins %d\n", Stock(PowerUp::RefreshComingStacks), Coins());
    return true;
}

// The swap whose two stacks, changed over and settled, clear the most pieces (at least
// `minCleared`), the board left after it breaking ties.
bool Player::UseSwap(const Board& board, int minCleared) {
    if (Stock(PowerUp::SwapStacks) <= 0 && Coins() < PowerUpShop::Price(PowerUp::SwapStacks)) return false;
    int a = -1, b = -1;
    double best = -1e18;
    for (int x = 0; x < kCells; ++x) {
        if (!board.playable[x] || board.cells[x].n == 0) continue;
        for (int y = x + 1; y < kCells; ++y) {
            if (!board.playable[y] || board.cells[y].n == 0) continue;
            if (board.cells[x] == board.cells[y]) continue;
            Board next = board;
            const SettleResult s = SwapAndSettle(next, x, y);
            if (s.cleared < minCleared) continue;
            const double v = 100.0 * s.cleared + Evaluate(next);
            if (v > best) best = v, a = x, b = y;
        }
    }
    if (a < 0 || !SelectPowerUp(PowerUp::SwapStacks, Strong())) return false;
    sim_.Click(SimTarget::Cell(a));
    sim_.Run(3);
    sim_.Click(SimTarget::Cell(b));
    sim_.Run(3);
    if (Gp()->SwapStacksPowerUp) {
        Tap(TargetingClose(PowerUp::SwapStacks));
        return false;
    }
    ++r_.swap;
    if (Trace()) std::fprintf(stderr, "swap %d <-> %d\n", a, b);
    WaitForRest(kMoveFrames);
    return true;
}

// No free cell: a swap that clears, the grid hammer on a score lock, then the stack hammer.
bool Player::Unstick(const Board& board, const std::vector<std::vector<std::uint8_t>>& offers) {
    if (!Boosts()) return false;
    if (!Strong()) return UseHammer(board, offers, false);
    return UseSwap(board, kRunToClear) || UseGridHammer(false) || UseHammer(board, offers, true) ||
           UseGridHammer(true);
}

// The fail panel's second chance: a rewarded advertisement watched to its end, or (the strong
// player, when no advertisement comes) the coins.
bool Player::TakeSecondChance() {
    GamePlayHandler* gp = Gp();
    if (!Boosts() || r_.secondChance || !gp || gp->TotalLives <= 0) return false;
    if (!Visible(kSecondChanceButton)) return false;
    for (int tries = 0; tries < 3 && Visible(kSecondChanceButton); ++tries) {
        Tap(kSecondChanceButton, 2);
        if (WatchAd()) break;
        sim_.Run(sim_.options().fps / 2);
    }
    for (int f = 0; f < 120 && !Playing(); ++f) sim_.Run(1);
    if (!Playing() && Strong() && Coins() >= kSecondChancePrice && Visible(kSecondChanceCoins)) {
        const int before = Coins();
        Tap(kSecondChanceCoins);
        r_.coinsUsed += std::max(0, before - Coins());
        for (int f = 0; f < 120 && !Playing(); ++f) sim_.Run(1);
    }
    r_.secondChance = Playing();
    if (Trace())
        std::fprintf(stderr, "second chance: playing %d, ads %d\n", Playing() ? 1 : 0, r_.adsWatched);
    return Playing() && WaitForRest(kMoveFrames);
}

AttemptResult Player::Play() {
    r_.level = o_.level;
    r_.attempt = o_.attempt;
    r_.seed = o_.seed;
    sim_.Run(1);
    if (!Gp()) return r_;
    // Without its record the level has no target and would run to the move limit.
    const LevelData* L = Gp()->Level();
    if (!L) throw std::runtime_error("no level record (catalogue not loaded)");
    r_.shape = L->WhichGrid;
    r_.target = L->ScoreToWin;
    if (GameData* d = Data()) {
        if (o_.coins) d->SetTotalCoins(static_cast<float>(*o_.coins));
        if (o_.stock)
            for (int p = 0; p < PowerUpShop::kCount; ++p)
                PowerUpShop::Stock(*d, static_cast<PowerUp>(p)) = *o_.stock;
        GamePlayHud::Get().UpdateStats();
    }
    // Ready-made stacks land and merge first.
    sim_.Run(90);
    WaitForRest(kMoveFrames);
    const int lookahead = o_.player == PlayerKind::Casual ? 1 : o_.lookahead;
    bool openingDone = !Strong();
    bool refreshedThisTurn = false;
    while (r_.moves < o_.maxMoves) {
        if (!Gp()) break;
        if (!Playing()) {
            if (Gp()->state() == GamePlayHandler::LevelState::Failed && TakeSecondChance()) continue;
            break;
        }
        const TutorialHandler* tut = TutorialHandler::instance.get();
        const bool tutorial = tut && tut->stage() <= 3;
        if (!openingDone && !tutorial) {
            // The strong player's opening: every rewarded cell, then the grid hammer from stock.
            openingDone = true;
            OpenRewardedCells();
            while (Stock(PowerUp::GridHammerStacks) > 0 && UseGridHammer(false)) {
            }
            continue;
        }
        std::vector<Offer> offers = ReadOffers();
        bool any = false;
        for (const Offer& off : offers) any = any || off.container;
        if (!any) {  // the slots refill
            sim_.Run(5);
            refreshedThisTurn = false;
            continue;
        }
        const std::vector<std::vector<std::uint8_t>> stacks = Stacks(offers);
        const Board board = ReadBoard();
        static const Weights weights = [] {
            Weights w;
            if (const char* e = std::getenv("HEXPILE_BOT_WEIGHTS"))
                std::sscanf(e, "%lf,%lf,%lf,%lf,%lf,%lf", &w.cleared, &w.free, &w.changes, &w.topRun,
                            &w.pairs, &w.height);
            return w;
        }();
        // The strong player swaps when one cell or none is left and a swap clears a run.
        if (Strong() && !tutorial && board.FreeCells() <= 1 && UseSwap(board, kRunToClear)) continue;
        Move move = ChooseMove(board, stacks, lookahead, weights);
        // The first level's tutorial lets only its guided drops through: play those.
        if (tutorial) {
            if (tut->stage() == 0) {
                sim_.Run(5);
                continue;
            }
            const int st = tut->stage();
            const GameObject* from = (st == 1 ? tut->From1 : st == 2 ? tut->From2 : tut->From3).get();
            const GameObject* to = (st == 1 ? tut->To1 : st == 2 ? tut->To2 : tut->To3).get();
            for (size_t k = 0; k < offers.size(); ++k)
                if (const GameObject* c = offers[k].container.get();
                    c && (c == from ||
                          (c->transform().parent() && &c->transform().parent()->gameObject() == from)))
                    move.offer = static_cast<int>(k);
            for (int c = 0; c < kCells; ++c)
                if (Gp()->TheGrid[static_cast<size_t>(c)].get() == to) move.cell = c;
            const auto& marker = st == 1   ? tut->targetTransform1
                                 : st == 2 ? tut->targetTransform2
                                           : tut->targetTransform3;
            if (const auto* m = marker.get()) releaseAt_ = static_cast<long long>(m->gameObject().id());
        } else if (Strong() && move.offer >= 0 && !refreshedThisTurn) {
            // The best drop fills the board without clearing: new offers first.
            Board after = board;
            const SettleResult s = DropAndSettle(after, stacks[static_cast<size_t>(move.offer)], move.cell);
            if (after.FreeCells() == 0 && s.cleared == 0) {
                refreshedThisTurn = true;
                if (UseRefresh()) continue;
            }
        }
        if (move.offer < 0) {
            // Nowhere to drop: a power-up frees a cell, else the fail countdown runs out.
            if (!tutorial && Unstick(board, stacks)) continue;
            const bool ended = [&] {
                for (int f = 0; f < 600; ++f) {
                    sim_.Run(1);
                    if (!Playing()) return true;
                }
                return false;
            }();
            if (!ended) break;
            continue;
        }
        if (!PlayMove(board, offers, move)) break;
        refreshedThisTurn = false;
    }
    if (GamePlayHandler* gp = Gp()) {
        r_.won = gp->state() == GamePlayHandler::LevelState::Won;
        r_.score = gp->TotalPiecesDestroyed;
    }
    r_.gameSeconds = sim_.engine().clock().time();
    return r_;
}

}  // namespace

// One fresh table serves both reads, so colours match between board and offers; numbers given
// outside the palette may differ from call to call. Without a handler it returns false and leaves
// both arguments untouched. Empty slots come back as empty vectors, keeping the slot indices.
bool ReadScene(Board& board, std::vector<std::vector<std::uint8_t>>& offers) {
    if (!GamePlayHandler::instance) return false;
    ColourTable colours;
    board = ReadBoardOf(*GamePlayHandler::instance, colours);
    offers.clear();
    for (const Offer& o : ReadOffersOf(*GamePlayHandler::instance, colours)) offers.push_back(o.pieces);
    return true;
}

// Level and attempt have different multipliers, so level 1, attempt 2 starts from another value
// than level 2, attempt 1. Unsigned arithmetic wraps, so large products are well defined.
std::uint32_t AttemptSeed(std::uint64_t runSeed, int level, int attempt) {
    // splitmix64 over (seed, level, attempt): independent of the order attempts run in.
    std::uint64_t z = runSeed * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(level) * 0xBF58476D1CE4E5B9ull +
                      static_cast<std::uint64_t>(attempt) * 0x94D049BB133111EBull + 0x2545F4914F6CDD1Dull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const auto s = static_cast<std::uint32_t>(z);
    // The low 32 bits can come out as 0, which is replaced by 1; the result is thus never 0.
    return s ? s : 1;
}

AttemptResult PlayAttempt(const AttemptOptions& options) {
    // Taken before the simulator is built, so wallMs covers its construction as well as the play.
    // A steady clock is unaffected by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    SimOptions so;
    so.scene = "GamePlay";
    so.level = options.level;
    so.seed = options.seed;
    so.levelRecordPath = options.levelRecordPath;
    SimRunner sim(so);
    // The player keeps references to options and sim, so sim is declared first and is destroyed
    // after it.
    Player player(options, sim);
    AttemptResult r = player.Play();
    r.wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                   .count();
    return r;
}

}  // namespace app::bot
