#pragma once

#include <cstdint>

namespace engine {

// The engine's frame clock. Game time is scaled by timeScale; the scaled frame time is capped so
// one long hitch (a breakpoint, a suspended tab) cannot move the game by seconds at once. The
// clocks are doubles so tiny time scales (1e-5) still advance them frame by frame.
class Clock {
  public:
    static constexpr float kMaximumDeltaTime = 0.1f;

    // Step 1 of a frame: deltaTime = min(realDt, 0.1) * timeScale.
    void Advance(float realDt);

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    // Negative or non-finite scales are refused (kept as they were).
    void SetTimeScale(float scale);
    // Held: game time stands (almost) still whatever the time scale says, as under the
    // level-end panels (kHeldScale, never 0), and the scale itself is left alone, so the
    // panels' own scale changes meanwhile are kept. A full-screen ad holds the game.
    static constexpr float kHeldScale = 0.00001f;
    void SetHeld(bool held) { held_ = held; }
    bool held() const { return held_; }
    std::int64_t frameCount() const { return frameCount_; }
    // Puts the clocks back to a recorded moment (a replay starts where its attempt started, so
    // every timer falls due in the same step as it did then).
    void Restore(double time, double unscaledTime, std::int64_t frameCount, float timeScale);

  private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.0f;
    bool held_ = false;
    std::int64_t frameCount_ = 0;
};

}  // namespace engine
