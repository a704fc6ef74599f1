#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/PlayOptions.h"
#include "app/RunSetup.h"
#include "platform/PlaceholderPainter.h"
#include "platform/Platform.h"

namespace engine {
class Engine;
class InputSystem;
class RenderSystem;
}  // namespace engine

namespace app {

// One run of the game in a window: the run's set-up (app/RunSetup.h) with a window, sound, the
// renderer and a real-time loop. Lives on the heap because the browser's loop outlives RunPlay's
// stack.
class PlaySession {
  public:
    PlaySession(std::unique_ptr<engine::Platform> platform, PlayOptions options,
                std::unique_ptr<RunSetup> setup);
    ~PlaySession();

    engine::Platform& platform() { return *platform_; }
    // One frame: events, step, draw, present. False once the session should end.
    bool Frame();
    // Saves and prints the run's figures; the exit code of `play`.
    int Finish();

    engine::Engine& engine() { return setup_->engine(); }
    // Loads the first scene: --scene, else the first of kDefaultScenes that is registered (the
    // placeholder picture when none is). False (with `error`) for a scene nobody registered.
    bool LoadFirstScene(std::string& error);

    // Milliseconds from process start to the first presented frame (negative before it).
    double firstFrameMs() const { return firstFrameMs_; }

  private:
    void Report(const std::string& line) const;
    void OnLifecycle(engine::LifecycleEvent e);
    void HandleEvent(const engine::PlatformEvent& e);
    void DrawPlaceholder();
    void ApplySize(int width, int height);
    void SaveScreenshot();
    void Pace();
    // Steps the engine by whole fixed steps for the time that passed (none, one, or a few when
    // the frame was late); false when no step was due and nothing new was drawn.
    bool StepFixed(double now);
    // A replay's input for the step about to run (play --replay).
    void FeedReplay();
    // After a step: once the replay's last step has run, reports how it ended (once).
    void CheckReplayEnd();

    std::unique_ptr<engine::Platform> platform_;
    PlayOptions options_;
    std::unique_ptr<RunSetup> setup_;
    engine::RenderSystem* render_ = nullptr;  // owned by the engine
    int stillFrames_ = 0;                     // frames in a row that drew nothing new
    bool stillLoop_ = false;
    engine::InputSystem* input_ = nullptr;  // owned by the engine
    bool sceneLoaded_ = false;
    engine::PlaceholderPainter painter_;
    std::vector<engine::PlatformEvent> events_;

    int frame_ = 0;
    double firstFrameMs_ = -1;
    bool musicPending_ = true;
    double lastFrameStart_ = 0;
    double lastStep_ = 0;
    double pending_ = 0;  // real time not yet stepped, below one fixed step
    std::size_t replayNext_ = 0;
    bool replayOver_ = false;
    bool pressed_ = false;
    float pointerX_ = 0, pointerY_ = 0;
    int dragMoves_ = 0;
    bool finished_ = false;
    bool screenshotFailed_ = false;
};

}  // namespace app
