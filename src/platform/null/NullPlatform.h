#pragma once

#include <chrono>
#include <vector>

#include "platform/Platform.h"

namespace engine {

// No window, no GL: for unit tests and `hexpile sim`. Events are fed in by the caller (a test or
// the sim script runner) and come out of PollEvents like a real backend's.
class NullPlatform : public Platform {
  public:
    // The size is what the input layer sees as the screen (the virtual 1080x1920 by default).
    explicit NullPlatform(int width = 1080, int height = 1920, std::string dataDir = {});

    const char* name() const override { return "null"; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void SwapBuffers() override { ++swapCount_; }
    int drawableWidth() const override { return width_; }
    int drawableHeight() const override { return height_; }
    double Now() const override;
    bool focused() const override { return lastFocused_; }
    bool fullscreen() const override { return fullscreen_; }
    void SetFullscreen(bool on) override { fullscreen_ = on; }

    // Queues an event for the next PollEvents. Resize, focus and quit events also change the
    // platform's state (and tell the lifecycle listeners) the way a native backend would.
    void Push(const PlatformEvent& e);
    void Resize(int width, int height);

    // Freezes the clock at `seconds` (deterministic runs); a negative value restores real time.
    void SetClock(double seconds) { manualClock_ = seconds; }

    int swapCount() const { return swapCount_; }

  private:
    int width_;
    int height_;
    bool fullscreen_ = false;
    int swapCount_ = 0;
    double manualClock_ = -1;
    std::chrono::steady_clock::time_point start_;
    std::vector<PlatformEvent> pending_;
};

}  // namespace engine
