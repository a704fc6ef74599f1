#include "content/ReplayCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "content/LevelProgress.h"
#include "content/LevelRecord.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/UtcStamp.h"
#include "engine/ui/Canvas.h"
#include "game/GameData.h"
#include "game/GameHost.h"
#include "game/GameManager.h"
#include "game/GamePlayHandler.h"
#include "game/GameServices.h"
#include "game/static_data/Levels.h"
#include "morvane/Host.h"

namespace content {

namespace {

namespace fs = std::filesystem;

std::optional<Replay>& Pending() {
    static std::optional<Replay> r;
    return r;
}
std::optional<Replay>& Playing() {
    static std::optional<Replay> r;
    return r;
}
std::string& NextDaily() {
    static std::string d;
    return d;
}
std::string& ThisDaily() {
    static std::string d;
    return d;
}
std::uint32_t& NextDailySeed() {
    static std::uint32_t seed = 0;
    return seed;
}
std::string& LastWritten() {
    static std::string s;
    return s;
}
std::function<void(const Replay&)>& Listener() {
    static std::function<void(const Replay&)> f;
    return f;
}

// What BeginGamePlayReplay captured for the attempt the next AttachGamePlayReplay records.
struct AttemptStart {
    Replay header;
    std::int64_t firstFrame = 0;  // the clock's frame count before the attempt's first step
};
std::optional<AttemptStart>& Captured() {
    static std::optional<AttemptStart> s;
    return s;
}
// The device's insets while a playback run lays the screen out with the replay's.
std::optional<engine::Canvas::Insets>& DeviceSafeArea() {
    static std::optional<engine::Canvas::Insets> s;
    return s;
}

// What moved since the attempt began that decides where its points land: the window's size and
// the safe area's insets. Empty when nothing did.
std::string LayoutChange(const Replay& r) {
    if (engine::InputSystem* input = engine::InputSystem::Current())
        if (input->state().screenWidth() != r.screenWidth || input->state().screenHeight() != r.screenHeight)
            return "the window changed size";
    const engine::Canvas::Insets now = engine::Canvas::safeArea();
    if (now.left != r.safeArea[0] || now.top != r.safeArea[1] || now.right != r.safeArea[2] ||
        now.bottom != r.safeArea[3])
        return "the safe area (notch, home bar) changed";
    return {};
}

// The overlays of the outside parties (test ads, the consent form) take the pointer above the
// game; a gesture on them is theirs, and a replay, which shows none of them, must not see it.
bool OnOverlay(engine::InputSystem& input, engine::Vector2 bottomLeft) {
    engine::PointerPick pick = input.Pick(bottomLeft);
    const engine::GameObject* o = pick.object;
    if (!o) return false;
    const engine::Transform* t = &o->transform();
    while (t->parent()) t = t->parent();
    const std::string& root = t->gameObject().name();
    return root == "Test Ads" || root == "Consent Form";
}

// Lives on the gameplay scene's root: keeps the attempt's input and writes the replay when the
// attempt is finished.
class ReplayRecorder : public engine::ComponentT<ReplayRecorder> {
  public:
    void Begin(AttemptStart start, GamePlayHandler& gp) {
        state_ = std::make_shared<State>();
        state_->replay = std::move(start.header);
        state_->firstFrame = start.firstFrame;
        gp_ = &gp;
    }

    void OnEnable() override {
        if (!state_) return;
        std::shared_ptr<State> s = state_;
        if (engine::InputSystem* input = engine::InputSystem::Current()) {
            input_ = input;
            input->SetTap(
                [s, input](const std::vector<engine::PlatformEvent>& events) { Take(*s, *input, events); });
        }
        if (GameManager* gm = GameManager::instance.get())
            gm->rewardObserver = [s] {
                // Paid during this step; the replay pays it before the next one.
                if (!s->over) s->replay.events.push_back({Step(*s) + 1, ReplayEvent::Kind::Reward, 0, 0, 0});
            };
    }

    void OnDisable() override { Detach(); }

    // After the step's updates and routines, where a win or a full board is decided.
    void LateUpdate() override {
        // A change even for a while (a phone turned round and back) moved the points taken then.
        if (state_ && !state_->over && state_->layoutChange.empty())
            state_->layoutChange = LayoutChange(state_->replay);
        Observe();
    }

    void Observe() {
        GamePlayHandler* gp = gp_.get();
        if (!state_ || !gp) return;
        const auto now = gp->state();
        if (now == last_) return;
        last_ = now;
        State& s = *state_;
        if (now == GamePlayHandler::LevelState::Playing) {
            s.over = false;  // a second chance: the attempt goes on
            return;
        }
        s.over = true;
        s.replay.won = now == GamePlayHandler::LevelState::Won;
        s.replay.score = gp->TotalPiecesDestroyed;
        s.replay.moves = Morvane::Host::Get().PlacedStacks();
        s.replay.steps = std::max(1, Step(s));
        s.replay.board = ReplayBoardNow();
        // Input after the end panel opened does not belong to the attempt.
        auto& ev = s.replay.events;
        ev.erase(std::remove_if(ev.begin(), ev.end(),
                                [&](const ReplayEvent& e) { return e.step > s.replay.steps; }),
                 ev.end());
        if (s.replay.won) Finish();
    }

    void OnDestroy() override {
        Observe();
        Detach();
        // Lost, and the player left from the fail panel: the attempt is finished too.
        if (state_ && state_->over && !state_->written) Finish();
    }

    // The player fields as the level set-up sees them.
    void NotePlayer(const GamePlayHandler& gp) {
        if (!state_ || !gp.GData) return;
        Replay& r = state_->replay;
        const GameData& d = *gp.GData;
        r.playerLevel = d.PlayerLevel;
        r.coins = static_cast<int>(std::lround(std::max(0.0f, d.TotalCoins)));
        r.stackHammer = d.StackHammerPowerUp;
        r.refresh = d.RefreshComingStacksPowerUp;
        r.swap = d.SwapStacksPowerUp;
        r.gridHammer = d.GridHammerStacksPowerUp;
        if (const LevelData* l = gp.Level()) r.level = *l;
    }

    ENGINE_FIELDS()

  private:
    struct State {
        Replay replay;
        std::int64_t firstFrame = 0;
        bool over = false;
        bool written = false;
        bool overlayGesture = false;
        std::string layoutChange;  // the first, while the attempt ran (LayoutChange)
    };

    static int Step(const State& s) {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        return e ? static_cast<int>(e->clock().frameCount() - s.firstFrame) : 0;
    }

    static void Take(State& s, engine::InputSystem& input, const std::vector<engine::PlatformEvent>& events) {
        if (s.over) return;
        const int step = Step(s);
        if (step < 1 || step > Replay::kMaxSteps || s.replay.events.size() >= Replay::kMaxEvents) return;
        using T = engine::PlatformEventType;
        const float h = static_cast<float>(input.state().screenHeight());
        for (const engine::PlatformEvent& e : events) {
            ReplayEvent r;
            r.step = step;
            switch (e.type) {
                case T::PointerDown:
                case T::PointerMove:
                case T::PointerUp: {
                    if (!e.pointer.primary) continue;
                    // Kept in screen units, origin top-left (the sim's convention).
                    const engine::Vector2 p = input.state().ToScreen(e.pointer.x, e.pointer.y);
                    if (e.type == T::PointerDown) s.overlayGesture = OnOverlay(input, p);
                    const bool overlay = s.overlayGesture;
                    if (e.type == T::PointerUp) s.overlayGesture = false;
                    if (overlay) continue;
                    r.kind = e.type == T::PointerDown ? ReplayEvent::Kind::Down
                             : e.type == T::PointerMove
                                 ? ReplayEvent::Kind::Move
                                 : (e.pointer.cancelled ? ReplayEvent::Kind::Cancel : ReplayEvent::Kind::Up);
                    r.x = p.x;
                    r.y = h - p.y;
                    r.touch = e.pointer.pointerId != 0;  // the mouse is 0
                    break;
                }
                case T::KeyDown:
                    if (e.key.repeat) continue;
                    r.kind = ReplayEvent::Kind::KeyDown;
                    r.key = static_cast<int>(e.key.key);
                    break;
                case T::KeyUp:
                    r.kind = ReplayEvent::Kind::KeyUp;
                    r.key = static_cast<int>(e.key.key);
                    break;
                default:
                    continue;
            }
            s.replay.events.push_back(r);
        }
    }

    void Detach() {
        if (input_) input_->SetTap(nullptr);
        input_ = nullptr;
        if (GameManager* gm = GameManager::instance.get()) gm->rewardObserver = nullptr;
    }

    void Finish() {
        State& s = *state_;
        if (s.written) return;
        s.written = true;
        // Points are kept in the screen and the safe area the attempt began with: after a resize
        // or a turn they would land elsewhere, so such an attempt is not kept rather than kept wrong.
        if (s.layoutChange.empty()) s.layoutChange = LayoutChange(s.replay);
        if (!s.layoutChange.empty()) {
            engine::Log::Warning("Replay not kept: " + s.layoutChange + " during the attempt");
            return;
        }
        // The level path's record (a daily attempt keeps its own, content/DailyChallenge.h).
        if (s.replay.daily.empty()) {
            LevelProgress progress = LevelProgress::Load();
            progress.Finish(s.replay.playerLevel, s.replay.won, s.replay.score, s.replay.moves);
            progress.Save();
        }
        const std::string path = WriteReplayFile(ReplaysFolder(), s.replay);
        if (!path.empty()) LastWritten() = path;
        if (auto& f = Listener()) f(s.replay);
    }

    std::shared_ptr<State> state_;
    engine::Ref<GamePlayHandler> gp_;
    engine::InputSystem* input_ = nullptr;
    GamePlayHandler::LevelState last_ = GamePlayHandler::LevelState::Playing;
    ENGINE_RUNTIME(state_, gp_, input_, last_)
};

// The services as they were before a playback run silenced them.
std::optional<GameServices>& Unsilenced() {
    static std::optional<GameServices> s;
    return s;
}

}  // namespace

// A playback run shows no ads, sends no analytics and never finds the network gone.
void SilenceServices() {
    GameServices& s = GameServices::Get();
    if (!Unsilenced()) {
        Unsilenced().emplace();
        std::swap(*Unsilenced(), s);
        s = GameServices(*Unsilenced());
    }
    s.showBanner = [](bool) {};
    s.showInterstitial = [](bool) {};
    s.showRewarded = [] {};
    s.firstLoading = [] {};
    s.mainMenu = [] {};
    s.gamePlayStart = [] {};
    s.levelComplete = [] {};
    s.levelFail = [] {};
    s.attributionEvent = [](const std::string&, const std::map<std::string, std::string>&) {};
    s.startAttribution = [](bool, const std::string&) {};
    s.isReachable = [] { return true; };
}

void RestoreServices() {
    if (!Unsilenced()) return;
    std::swap(GameServices::Get(), *Unsilenced());
    Unsilenced().reset();
}

void SetPendingPlayback(std::optional<Replay> replay) {
    Pending() = std::move(replay);
    if (Pending()) Playing() = Pending();
}

void EndPlaybackRun() {
    RestoreServices();
    if (DeviceSafeArea()) {
        engine::Canvas::SetSafeArea(*DeviceSafeArea());
        DeviceSafeArea().reset();
    }
    Pending().reset();
    Playing().reset();
    Captured().reset();
    NextDaily().clear();
    ThisDaily().clear();
    GameHost::Shared().levelForTemplate = -1;
}

bool IsPlaybackRun() {
    return Playing().has_value();
}

const Replay* PlaybackReplay() {
    return Playing() ? &*Playing() : nullptr;
}

void SetNextAttemptDaily(const std::string& date, std::uint32_t offerSeed) {
    NextDaily() = date;
    NextDailySeed() = offerSeed;
}

const std::string& CurrentDailyDate() {
    return ThisDaily();
}

std::string ReplaysFolder() {
    const std::string& dir = engine::LaunchOptions::Current().dataDir;
    return dir.empty() ? std::string() : (fs::path(dir) / "replays").string();
}

const std::string& LastWrittenReplay() {
    return LastWritten();
}

void SetFinishedAttemptListener(std::function<void(const Replay&)> listener) {
    Listener() = std::move(listener);
}

void BeginGamePlayReplay(engine::Engine& e) {
    Captured().reset();
    // A daily attempt plays as a full-difficulty level whoever plays it, its offers drawn from
    // the date (a playback of one from the replay's state, below).
    ThisDaily() = Pending() ? Pending()->daily : IsPlaybackRun() ? std::string() : NextDaily();
    NextDaily().clear();
    GameHost::Shared().levelForTemplate = ThisDaily().empty() ? -1 : Levels::kFirstRepeatedLevel;
    if (!ThisDaily().empty() && !Pending()) engine::Random::Global().Seed(NextDailySeed());
    if (Pending()) {
        // Play back: the generator, the clock, the level and the player's level as recorded.
        const Replay& r = *Pending();
        engine::Random::Global().SetState({r.random[0], r.random[1], r.random[2], r.random[3]});
        e.clock().Restore(r.time, r.unscaledTime, r.frameCount, r.timeScale);
        engine::LaunchOptions::Current().level = r.playerLevel;
        SetPendingLevelRecord(r.level);
        // Laid out with the insets it was recorded with, whatever this device's are: the
        // controls and the board's framing are where its points were taken.
        if (!DeviceSafeArea()) DeviceSafeArea() = engine::Canvas::safeArea();
        engine::Canvas::SetSafeArea({r.safeArea[0], r.safeArea[1], r.safeArea[2], r.safeArea[3]});
        SilenceServices();
        return;
    }
    if (IsPlaybackRun()) {
        // A later gameplay scene of a playback run (none is expected): still silent.
        SilenceServices();
        return;
    }
    AttemptStart s;
    const engine::Random::State st = engine::Random::Global().state();
    s.header.build = BuildId();
    s.header.random[0] = st.x;
    s.header.random[1] = st.y;
    s.header.random[2] = st.z;
    s.header.random[3] = st.w;
    s.header.time = e.clock().time();
    s.header.unscaledTime = e.clock().unscaledTime();
    s.header.frameCount = e.clock().frameCount();
    s.header.timeScale = e.clock().timeScale();
    s.header.fps = 60;
    if (engine::InputSystem* input = engine::InputSystem::Current()) {
        s.header.screenWidth = input->state().screenWidth();
        s.header.screenHeight = input->state().screenHeight();
    }
    const engine::Canvas::Insets safe = engine::Canvas::safeArea();
    s.header.safeArea[0] = safe.left;
    s.header.safeArea[1] = safe.top;
    s.header.safeArea[2] = safe.right;
    s.header.safeArea[3] = safe.bottom;
    s.header.daily = ThisDaily();
    s.firstFrame = e.clock().frameCount();
    Captured() = std::move(s);
}

void AttachGamePlayReplay(engine::Engine&, engine::GameObject& root, GamePlayHandler& gp) {
    std::function<void(GamePlayHandler&)> before;
    before.swap(gp.beforeSetUp);
    std::function<void(GamePlayHandler&)> after;
    if (Pending()) {
        Replay r = std::move(*Pending());
        Pending().reset();
        after = [before, r](GamePlayHandler& h) {
            if (before) before(h);
            if (!h.GData) return;
            // The player's purse and stocks as they were: the shop and power-up buttons answer alike.
            h.GData->TotalCoins = static_cast<float>(r.coins);
            h.GData->StackHammerPowerUp = r.stackHammer;
            h.GData->RefreshComingStacksPowerUp = r.refresh;
            h.GData->SwapStacksPowerUp = r.swap;
            h.GData->GridHammerStacksPowerUp = r.gridHammer;
        };
    } else if (Captured() && Captured()->header.screenWidth > 0) {
        auto* rec = root.AddComponent<ReplayRecorder>();
        rec->Begin(std::move(*Captured()), gp);
        Captured().reset();
        engine::Ref<ReplayRecorder> ref(rec);
        after = [before, ref](GamePlayHandler& h) {
            if (before) before(h);
            if (ReplayRecorder* r = ref.get()) r->NotePlayer(h);
        };
    } else {
        gp.beforeSetUp.swap(before);
        return;
    }
    gp.beforeSetUp.swap(after);
}

std::string WriteReplayFile(const std::string& folder, const Replay& replay) {
    if (folder.empty()) return {};
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        engine::Log::Warning("Replay not kept: cannot create " + folder + ": " + ec.message());
        return {};
    }
    // Names sort by time; a counter, one past the highest of the same second, keeps attempts
    // of one second apart and in order (a removed older name is never reused).
    const std::string stamp = engine::UtcStamp();
    int next = 0;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == stamp.size() + 5 + 10 && name.compare(0, stamp.size() + 1, stamp + "-") == 0) {
            const std::string digits = name.substr(stamp.size() + 1, 4);
            if (digits.find_first_not_of("0123456789") == std::string::npos)
                next = std::max(next, std::stoi(digits) + 1);
        }
    }
    if (next > 9999) {
        engine::Log::Warning("Replay not kept: too many attempts in one second");
        return {};
    }
    char counter[16];
    std::snprintf(counter, sizeof counter, "%04d", next);
    const fs::path path = fs::path(folder) / (stamp + "-" + counter + ".hexreplay");
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << ReplayToJson(replay);
        out.flush();
        if (!out) {
            engine::Log::Warning("Replay not kept: cannot write " + tmp.string());
            fs::remove(tmp, ec);
            return {};
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        engine::Log::Warning("Replay not kept: cannot rename " + tmp.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return {};
    }
    // Only the newest few.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".hexreplay")
            kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + kKeptReplays < kept.size(); ++i) fs::remove(kept[i], ec);
    engine::Log::Info("Replay kept: " + path.string());
    return path.string();
}

}  // namespace content
