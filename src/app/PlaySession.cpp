#include "app/PlaySession.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "app/PageQueries.h"
#include "app/ReplayActions.h"
#include "content/Catalogue.h"
#include "content/FinalState.h"
#include "content/GameAudio.h"
#include "content/Replay.h"
#include "engine/app/LaunchOptions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GameManager.h"
#include "platform/FramebufferReader.h"
#include "platform/openal/OpenALDevice.h"
#include "sdk/Haptics.h"
#include "sdk/Reachability.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebDevice.h"
#endif

namespace app {

namespace {

// Taken while the program's static objects are built, the closest this code gets to the
// moment the process started; the start-to-first-frame figure is measured from it.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

// The scene `play` opens without --scene: the game's first scene (the others when a build has
// no game scenes).
const char* const kDefaultScenes[] = {"Consent", "Showcase", "RenderTest"};

// Of a 60 Hz frame, what the music rendering may take: the menu tune is ready a few frames in.
// The browser's frames come further apart (software WebGL) and its code runs slower, so it
// takes a larger share to be ready as soon.
#ifdef __EMSCRIPTEN__
constexpr double kMusicMsPerFrame = 20.0;
#else
constexpr double kMusicMsPerFrame = 12.0;
#endif

double MsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart)
        .count();
}

double PeakMemoryMb() {
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

}  // namespace

PlaySession::PlaySession(std::unique_ptr<engine::Platform> platform, PlayOptions options,
                         std::unique_ptr<RunSetup> setup)
    : platform_(std::move(platform)), options_(std::move(options)), setup_(std::move(setup)) {
    // Info lines (the template's debug texts) go to the log file; the terminal shows warnings and
    // errors unless asked for more.
    engine::Log::SetTerminal(true, options_.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    // The store first (it takes the folder's lock): a copy whose folder another copy holds keeps
    // its log on the terminal.
    setup_->Start();
    InstallReplayActions();
    InstallPageQueries();
    if (!engine::LaunchOptions::Current().dataDirHeldElsewhere)
        engine::Log::OpenFile((setup_->dataDir() / "hexpile.log").string());
    if (auto audio = engine::CreateOpenALDevice())
        engine::AudioDevice::Install(std::move(audio));
    else
        engine::Log::Warning("No sound output available; playing silently");
#ifdef __EMSCRIPTEN__
    sdk::Haptics::SetMotor([](int ms) { engine::WebVibrate(ms); });
    sdk::Reachability::SetProbe([] { return engine::WebOnline(); });
#endif
    engine::Engine& e = setup_->engine();
    input_ = &engine::InputSystem::Install(e);
    render_ = &e.AddSubsystem<engine::RenderSystem>(e, std::make_unique<engine::gl::GlRenderDevice>(0u));
    render_->SetSkipUnchangedFrames(true);
    ApplySize(platform_->drawableWidth(), platform_->drawableHeight());
    platform_->AddLifecycleListener([this](engine::LifecycleEvent e) { OnLifecycle(e); });
    lastFrameStart_ = lastStep_ = platform_->Now();
}

PlaySession::~PlaySession() {
    setup_->DropEngine();
    engine::AudioDevice::Install(nullptr);
    setup_.reset();
    engine::Log::CloseFile();
}

bool PlaySession::LoadFirstScene(std::string& error) {
    if (!content::LoadCatalogue(error)) return false;
    // The tunes take longer to synthesise than the rest of the start together: they are
    // rendered after the first frame, in the time each frame leaves (Frame below).
    content::RenderMusicInFrames(true);
    // The set-up's scene: a replay has put its own there.
    std::string name = setup_->options().scene;
    // A level asked for by number (or a replay) opens that level directly.
    if (name.empty() && (options_.level || setup_->replay())) name = "GamePlay";
    if (name.empty()) {
        for (const char* candidate : kDefaultScenes)
            if (setup_->HasScene(candidate)) {
                name = candidate;
                break;
            }
        if (name.empty()) return true;
    }
    if (!setup_->HasScene(name)) {
        error = "unknown scene '" + name + "'";
        return false;
    }
    sceneLoaded_ = setup_->LoadScene(name);
    if (!sceneLoaded_) error = "scene '" + name + "' could not be loaded";
    return sceneLoaded_;
}

void PlaySession::ApplySize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised: keep the last size
    // Screen points (camera, UI, input) are in window units; the renderer draws real pixels.
    // They differ on high-DPI screens, where one unit is several pixels.
    int screenW = platform_->windowWidth(), screenH = platform_->windowHeight();
    if (screenW <= 0 || screenH <= 0) {
        screenW = width;
        screenH = height;
    }
    render_->SetTargetSize(width, height);
    if (const content::Replay* r = setup_->replay()) {
        // A replay's points are in its own screen: the camera and the input keep that screen
        // whatever the window's size; only the picture is scaled to the window.
        engine::Camera::SetScreenSize(r->screenWidth, r->screenHeight);
        input_->state().SetScreenSize(r->screenWidth, r->screenHeight);
        input_->state().SetDrawableSize(r->screenWidth, r->screenHeight);
        return;
    }
    engine::Camera::SetScreenSize(screenW, screenH);
    input_->state().SetScreenSize(screenW, screenH);
    input_->state().SetDrawableSize(width, height);
}

void PlaySession::OnLifecycle(engine::LifecycleEvent e) {
    if (e == engine::LifecycleEvent::FocusLost) engine::AudioDevice::Current().SetPaused(true);
    if (e == engine::LifecycleEvent::FocusGained) engine::AudioDevice::Current().SetPaused(false);
    // Components hear it first, so what they save is in the store before it is flushed below.
    if (setup_ && setup_->hasEngine()) {
        engine::Engine& engine = setup_->engine();
        if (e == engine::LifecycleEvent::FocusLost) engine.BroadcastApplicationFocus(false);
        if (e == engine::LifecycleEvent::FocusGained) engine.BroadcastApplicationFocus(true);
        if (e == engine::LifecycleEvent::Quitting) engine.BroadcastApplicationQuit();
    }
    // Leaving the window may be the last thing that happens (a closed laptop, a killed tab):
    // what the player has must be on disk before this returns.
    if (e == engine::LifecycleEvent::FocusLost || e == engine::LifecycleEvent::Quitting) {
        if (setup_->prefs().dirty()) engine::PlayerPrefs::Save();
    }
}

void PlaySession::HandleEvent(const engine::PlatformEvent& e) {
    using T = engine::PlatformEventType;
    switch (e.type) {
        case T::PointerDown:
            if (!e.pointer.primary) break;
            pressed_ = true;
            dragMoves_ = 0;
            pointerX_ = e.pointer.x;
            pointerY_ = e.pointer.y;
            if (options_.logInput)
                std::printf("input: pointer down at %.0f,%.0f\n", e.pointer.x, e.pointer.y);
            break;
        case T::PointerMove:
            if (!e.pointer.primary) break;
            pointerX_ = e.pointer.x;
            pointerY_ = e.pointer.y;
            if (pressed_) ++dragMoves_;
            break;
        case T::PointerUp:
            if (!e.pointer.primary) break;
            if (options_.logInput && pressed_)
                std::printf("input: pointer up at %.0f,%.0f after %d drag moves\n", e.pointer.x, e.pointer.y,
                            dragMoves_);
            pressed_ = false;
            break;
        case T::Resize:
            ApplySize(e.size.width, e.size.height);
            if (options_.logInput) std::printf("input: resized to %dx%d\n", e.size.width, e.size.height);
            break;
        default:
            break;
    }
    if (options_.logInput) std::fflush(stdout);
}

void PlaySession::DrawPlaceholder() {
    int w = platform_->drawableWidth(), h = platform_->drawableHeight();
    painter_.Begin(w, h, 0.55f, 0.75f, 0.95f);
    // A band at the bottom, like an offer row, and a marker that follows the pointer while it is
    // pressed: enough to see the window, the scaling and the input are alive.
    painter_.FillRect(0, h - h / 6, w, h / 6, 0.80f, 0.90f, 1.0f);
    int s = w / 8;
    if (pressed_)
        painter_.FillRect(static_cast<int>(pointerX_) - s / 2, static_cast<int>(pointerY_) - s / 2, s, s,
                          0.95f, 0.45f, 0.20f);
    painter_.End();
}

void PlaySession::Pace() {
#ifndef __EMSCRIPTEN__
    // Some presenters (Xvfb, a hidden window) do not wait for the display: cap at 60 frames a
    // second so the loop does not burn a core.
    constexpr double kFrame = 1.0 / 60.0;
    double spent = platform_->Now() - lastFrameStart_;
    if (spent < kFrame) std::this_thread::sleep_for(std::chrono::duration<double>(kFrame - spent));
#endif
    lastFrameStart_ = platform_->Now();
}

bool PlaySession::Frame() {
    events_.clear();
    platform_->PollEvents(events_);
    const bool replaying = setup_->replay() != nullptr;
    for (const auto& e : events_) {
        HandleEvent(e);
        // A replay takes no input of the player's: what it shows is the recorded attempt.
        using T = engine::PlatformEventType;
        if (replaying && (e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp ||
                          e.type == T::KeyDown || e.type == T::KeyUp))
            continue;
        input_->Enqueue(e);  // read at the engine's input step
    }
    if (platform_->quitRequested()) return false;

    if (platform_->TakeRepaintRequest() && render_) render_->ForceNextFrame();
    const bool last = options_.frames > 0 && frame_ + 1 >= options_.frames;
    if (last && !options_.screenshot.empty() && render_) render_->ForceNextFrame();
    const bool stepped = StepFixed(platform_->Now());

    if (!sceneLoaded_) DrawPlaceholder();  // the render step drew the scene otherwise
    ++frame_;
    if (last && !options_.screenshot.empty()) SaveScreenshot();
    // A frame that drew nothing new (no step was due, or nothing changed) presents nothing: the
    // window keeps the last picture and the loop only waits for the next tick (Pace), so a still
    // screen costs almost no CPU.
    const bool drawn = !sceneLoaded_ || !render_ || (stepped && render_->lastFrameDrawn());
    if (drawn) platform_->SwapBuffers();
    // Half a second without a new picture: the browser may run the loop on a plain timer.
    stillFrames_ = drawn ? 0 : stillFrames_ + 1;
    const bool still = stillFrames_ >= 30;
    if (still != stillLoop_) {
        stillLoop_ = still;
        engine::SetStillLoop(still);
    }
    if (frame_ == 1) {
        firstFrameMs_ = MsSinceStart();
        Report("hexpile: first frame after " + std::to_string(std::lround(firstFrameMs_)) + " ms (" +
               std::to_string(platform_->drawableWidth()) + "x" +
               std::to_string(platform_->drawableHeight()) + " pixels, " + platform_->name() + ")");
    }
    if (musicPending_) {
        std::vector<std::string> finished;
        musicPending_ = !content::RenderPendingMusic(kMusicMsPerFrame, &finished);
        for (const std::string& tune : finished)
            Report("hexpile: " + tune + " ready " +
                   std::to_string(std::lround(MsSinceStart() - firstFrameMs_)) + " ms after the first frame");
    }
    if (last) return false;
    Pace();
    return true;
}

bool PlaySession::StepFixed(double now) {
    // The game advances in whole steps of 1/60 s whatever the display's rate, so an attempt
    // taken in by step replays exactly (content/Replay.h). A long stall is dropped, not caught up.
    // A replay watched faster (--replay-speed) takes more of the same steps per frame.
    constexpr double kStep = 1.0 / 60.0;
    const int speed = setup_->replay() ? options_.replaySpeed : 1;
    const int maxSteps = 4 * speed;
    pending_ += std::clamp((now - lastStep_) * speed, 0.0, kStep * maxSteps);
    lastStep_ = now;
    int steps = 0;
    while (pending_ >= kStep * 0.999 && steps < maxSteps) {
        FeedReplay();
        setup_->engine().Step(static_cast<float>(kStep));
        CheckReplayEnd();
        pending_ = std::max(0.0, pending_ - kStep);
        ++steps;
    }
    if (frame_ == 0 && steps == 0) {
        // The first frame always shows something.
        FeedReplay();
        setup_->engine().Step(static_cast<float>(kStep));
        CheckReplayEnd();
        steps = 1;
    }
    return steps > 0;
}

void PlaySession::FeedReplay() {
    const content::Replay* r = setup_->replay();
    if (!r || replayOver_) return;
    const long long step = setup_->engine().clock().frameCount() + 1 - r->frameCount;
    if (step < 1) return;
    while (replayNext_ < r->events.size() && r->events[replayNext_].step <= step) {
        const content::ReplayEvent& ev = r->events[replayNext_++];
        if (ev.step < step) continue;  // cannot happen in step order; never replay late input
        using K = content::ReplayEvent::Kind;
        engine::PlatformEvent pe;
        switch (ev.kind) {
            case K::Down:
            case K::Move:
            case K::Up:
            case K::Cancel:
                pe.type = ev.kind == K::Down   ? engine::PlatformEventType::PointerDown
                          : ev.kind == K::Move ? engine::PlatformEventType::PointerMove
                                               : engine::PlatformEventType::PointerUp;
                pe.pointer.x = ev.x;  // the replay's screen is the input's drawable here (ApplySize)
                pe.pointer.y = ev.y;
                pe.pointer.cancelled = ev.kind == K::Cancel;
                pe.pointer.pointerId = ev.touch ? 1 : 0;  // the browser numbers fingers from 1
                input_->Enqueue(pe);
                break;
            case K::KeyDown:
            case K::KeyUp:
                pe.type = ev.kind == K::KeyDown ? engine::PlatformEventType::KeyDown
                                                : engine::PlatformEventType::KeyUp;
                pe.key.key = static_cast<engine::PlatformKey>(ev.key);
                input_->Enqueue(pe);
                break;
            case K::Reward:
                if (GameManager* gm = GameManager::instance.get()) gm->OnWatchVideoSuccess();
                break;
        }
    }
}

void PlaySession::CheckReplayEnd() {
    const content::Replay* r = setup_->replay();
    if (!r || replayOver_) return;
    if (setup_->engine().clock().frameCount() - r->frameCount < r->steps) return;
    // The attempt's last step has run: one line with how it ended here, for the player's
    // terminal and the browser tests (its hash is the golden run's, docs/sim.md).
    replayOver_ = true;
    std::string line = "hexpile: replay finished: ";
    if (const std::optional<content::FinalState> end = content::FinalStateNow()) {
        const std::string diff = content::ReplayDifference(*r);
        line += std::string(end->won ? "won" : "lost") + ", score " + std::to_string(end->score) + ", " +
                std::to_string(end->moves) + " moves, final hash " + content::FinalStateHash(*end) +
                (diff.empty() ? ", as recorded" : ", not as recorded: " + diff);
    } else {
        line += "the level had not ended by the replay's last step, not as recorded";
    }
#ifndef __EMSCRIPTEN__
    line += " (close the window to leave)";
#endif
    std::fprintf(stderr, "%s\n", line.c_str());
}

void PlaySession::SaveScreenshot() {
    std::vector<std::uint8_t> rgba;
    int w = platform_->drawableWidth(), h = platform_->drawableHeight();
    if (!engine::ReadFramebuffer(0, w, h, rgba) || !engine::WritePng(options_.screenshot, w, h, rgba)) {
        std::fprintf(stderr, "hexpile play: could not write the screenshot %s\n",
                     options_.screenshot.c_str());
        screenshotFailed_ = true;
    }
}

// Start-up and closing figures: on the terminal when asked for (--verbose, or a measured run
// with --frames) and always in the browser, whose tests read them from the page's console;
// otherwise only in the log file, so normal play keeps the terminal quiet.
void PlaySession::Report(const std::string& line) const {
#ifdef __EMSCRIPTEN__
    const bool terminal = true;
#else
    const bool terminal = options_.verbose || options_.frames > 0;
#endif
    if (terminal)
        std::fprintf(stderr, "%s\n", line.c_str());
    else
        engine::Log::Info(line);
}

int PlaySession::Finish() {
    if (finished_) return 0;
    finished_ = true;
    platform_->RequestQuit();  // tells the listeners, which save
    char line[96];
    std::snprintf(line, sizeof line, "hexpile: %d frames, peak memory %.1f MB", frame_, PeakMemoryMb());
    Report(line);
    return screenshotFailed_ ? 1 : 0;
}

}  // namespace app
