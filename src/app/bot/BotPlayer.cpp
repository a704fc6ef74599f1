#include "app/bot/BotPlayer.h"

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
#include "engine/ui/RectTransform.h"
#include "game/GameData.h"
#include "game/GamePlayHandler.h"
#include "game/grid_related/locked_grid/DisabledGridHandler.h"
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
constexpr const char* kHammerButton = "HUD/MainPanel/StackHammer";
constexpr const char* kSecondChanceButton = "HUD/FailPanel/Card/SaveBtnRewarded";

// Colours as small numbers: the palette's index, further colours numbered as they are met.
class ColourTable {
  public:
    ColourTable() : palette_(content::GamePalette()) {}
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

struct Offer {
    engine::Ref<GameObject> container;
    std::vector<std::uint8_t> pieces;
};

Board ReadBoardOf(GamePlayHandler& handler, ColourTable& colours_) {
    Board b;
    GamePlayHandler* gp = &handler;
    for (int c = 0; c < kCells && c < static_cast<int>(gp->TheGrid.size()); ++c) {
        GameObject* cell = gp->TheGrid[static_cast<size_t>(c)].get();
        if (!cell) continue;
        const DisabledGridHandler* lock = cell->GetComponent<DisabledGridHandler>();
        b.playable[c] = cell->activeInHierarchy() &&
                        (!lock || lock->MyLockType == DisabledGridHandler::LockedGridType::None);
        Stack& s = b.cells[c];
        const Transform& t = cell->transform();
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
                if (c.destroyPending() || !c.GetComponent<Morvane::Draggable>()) continue;
                offer.container = &c;
                for (int k = 0; k < c.transform().childCount(); ++k)
                    offer.pieces.push_back(colours_.Of(c.transform().GetChild(k)->gameObject()));
                break;
            }
        }
        offers.push_back(std::move(offer));
    }
    return offers;
}

class Player {
  public:
    Player(const AttemptOptions& o, SimRunner& sim) : o_(o), sim_(sim) {}

    AttemptResult Play();

  private:
    GamePlayHandler* Gp() const { return GamePlayHandler::instance.get(); }
    bool Playing() const { return Gp() && Gp()->state() == GamePlayHandler::LevelState::Playing; }

    Board ReadBoard() { return ReadBoardOf(*Gp(), colours_); }
    std::vector<Offer> ReadOffers() { return ReadOffersOf(*Gp(), colours_); }
    bool WaitForRest(int maxFrames);
    bool PlayMove(const Board& board, const std::vector<Offer>& offers, const Move& move);
    bool UseHammer(const Board& board);
    bool TakeSecondChance();

    const AttemptOptions& o_;
    SimRunner& sim_;
    long long releaseAt_ = 0;  // id of the tutorial hand's target marker for the next drop, or 0
    ColourTable colours_;
    AttemptResult r_;
};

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
        if (std::getenv("HEXPILE_BOT_TRACE"))
            std::fprintf(stderr,
                         "move %d: offer %d -> cell %d, free %d, score %d, t %.2f, scale %g, same %d\n",
                         r_.moves, move.offer, move.cell, real.FreeCells(), Gp()->TotalPiecesDestroyed,
                         sim_.engine().clock().time(), sim_.engine().clock().timeScale(), same ? 1 : 0);
    }
    return true;
}

// The stack hammer on the worst stack: the most colour changes, then the tallest.
bool Player::UseHammer(const Board& board) {
    GamePlayHandler* gp = Gp();
    if (!gp->GData || gp->GData->StackHammerPowerUp <= 0) return false;
    int worst = -1;
    long best = -1;
    for (int c = 0; c < kCells; ++c) {
        if (!board.playable[c] || board.cells[c].n == 0) continue;
        const long score = board.cells[c].Changes() * 1000L + board.cells[c].n;
        if (score > best) best = score, worst = c;
    }
    GameObject* button = sim_.FindByPath(kHammerButton);
    if (worst < 0 || !button || !button->activeInHierarchy()) return false;
    sim_.Click(SimTarget::Path(kHammerButton));
    sim_.Run(3);
    sim_.Click(SimTarget::Cell(worst));
    sim_.Run(3);
    ++r_.powerUps;
    if (std::getenv("HEXPILE_BOT_TRACE"))
        std::fprintf(stderr, "hammer on %d: selected %d, stock %d, children %d, state %d\n", worst,
                     gp->StackHammerPowerUp ? 1 : 0, gp->GData->StackHammerPowerUp,
                     gp->TheGrid[static_cast<size_t>(worst)]->transform().childCount(),
                     static_cast<int>(gp->state()));
    WaitForRest(kMoveFrames);
    return true;
}

// The fail panel's second chance through a rewarded advertisement watched to its end.
bool Player::TakeSecondChance() {
    GamePlayHandler* gp = Gp();
    if (r_.secondChance || !gp || gp->TotalLives <= 0) return false;
    GameObject* save = sim_.FindByPath(kSecondChanceButton);
    if (!save || !save->activeInHierarchy()) return false;
    r_.secondChance = true;
    sim_.Click(SimTarget::Path(kSecondChanceButton));
    sim_.Run(2);
    int shown = -1;
    for (int f = 0; f < 1800; ++f) {
        sim_.Run(1);
        GameObject* close = sim_.FindByPath("Test Ads/Test Ad/Close");
        const bool adUp = close && close->activeInHierarchy();
        if (!adUp) {
            if (shown >= 0 || Playing()) break;  // closed, or no ad at all
            continue;
        }
        if (shown < 0) shown = f;
        // The ad pays only when watched to the end of its countdown.
        if ((f - shown) % (6 * sim_.options().fps) == 6 * sim_.options().fps - 1) {
            sim_.Click(SimTarget::Path("Test Ads/Test Ad/Close"));
            sim_.Run(2);
        }
    }
    for (int f = 0; f < 120 && !Playing(); ++f) sim_.Run(1);
    if (std::getenv("HEXPILE_BOT_TRACE")) {
        GameObject* end = sim_.FindByPath("HUD/FailPanel");
        GameObject* ad = sim_.FindByPath("Test Ads/Test Ad");
        std::fprintf(stderr, "second chance: shown %d, playing %d, end %d, ad %d\n", shown, Playing() ? 1 : 0,
                     end && end->activeInHierarchy() ? 1 : 0, ad && ad->activeInHierarchy() ? 1 : 0);
    }
    return Playing() && WaitForRest(kMoveFrames);
}

AttemptResult Player::Play() {
    r_.level = o_.level;
    r_.seed = o_.seed;
    sim_.Run(1);
    if (!Gp()) return r_;
    // Without its record the level has no target and would run to the move limit.
    const LevelData* L = Gp()->Level();
    if (!L) throw std::runtime_error("no level record (catalogue not loaded)");
    r_.shape = L->WhichGrid;
    r_.target = L->ScoreToWin;
    // Ready-made stacks land and merge first.
    sim_.Run(90);
    WaitForRest(kMoveFrames);
    while (r_.moves < o_.maxMoves) {
        if (!Gp()) break;
        if (!Playing()) {
            if (Gp()->state() == GamePlayHandler::LevelState::Failed && TakeSecondChance()) continue;
            break;
        }
        std::vector<Offer> offers = ReadOffers();
        bool any = false;
        for (const Offer& off : offers) any = any || off.container;
        if (!any) {  // the slots refill
            sim_.Run(5);
            offers = ReadOffers();
        }
        std::vector<std::vector<std::uint8_t>> stacks;
        for (const Offer& off : offers)
            stacks.push_back(off.container ? off.pieces : std::vector<std::uint8_t>{});
        const Board board = ReadBoard();
        static const Weights weights = [] {
            Weights w;
            if (const char* e = std::getenv("HEXPILE_BOT_WEIGHTS"))
                std::sscanf(e, "%lf,%lf,%lf,%lf,%lf,%lf", &w.cleared, &w.free, &w.changes, &w.topRun,
                            &w.pairs, &w.height);
            return w;
        }();
        Move move = ChooseMove(board, stacks, o_.lookahead, weights);
        // The first level's tutorial lets only its guided drops through: play those.
        if (const TutorialHandler* tut = TutorialHandler::instance.get(); tut && tut->stage() <= 3) {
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
        }
        if (move.offer < 0) {
            // Nowhere to drop: a hammer frees a cell, else the fail countdown runs out.
            if (UseHammer(board)) continue;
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
    }
    if (GamePlayHandler* gp = Gp()) {
        r_.won = gp->state() == GamePlayHandler::LevelState::Won;
        r_.score = gp->TotalPiecesDestroyed;
    }
    r_.gameSeconds = sim_.engine().clock().time();
    return r_;
}

}  // namespace

bool ReadScene(Board& board, std::vector<std::vector<std::uint8_t>>& offers) {
    if (!GamePlayHandler::instance) return false;
    ColourTable colours;
    board = ReadBoardOf(*GamePlayHandler::instance, colours);
    offers.clear();
    for (const Offer& o : ReadOffersOf(*GamePlayHandler::instance, colours)) offers.push_back(o.pieces);
    return true;
}

std::uint32_t AttemptSeed(std::uint64_t runSeed, int level, int attempt) {
    // splitmix64 over (seed, level, attempt): independent of the order attempts run in.
    std::uint64_t z = runSeed * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(level) * 0xBF58476D1CE4E5B9ull +
                      static_cast<std::uint64_t>(attempt) * 0x94D049BB133111EBull + 0x2545F4914F6CDD1Dull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const auto s = static_cast<std::uint32_t>(z);
    return s ? s : 1;
}

AttemptResult PlayAttempt(const AttemptOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    SimOptions so;
    so.scene = "GamePlay";
    so.level = options.level;
    so.seed = options.seed;
    so.levelRecordPath = options.levelRecordPath;
    SimRunner sim(so);
    Player player(options, sim);
    AttemptResult r = player.Play();
    r.wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                   .count();
    return r;
}

}  // namespace app::bot
