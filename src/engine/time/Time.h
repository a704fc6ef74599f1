#pragma once

#include <cstdint>

namespace engine {

class Clock;

// Unity-style static access to the current engine's clock. The engine hands over the way to
// reach it (SetClockSource) when it is created, so this layer needs nothing from core.
class Time {
  public:
    using ClockSource = Clock& (*)();
    static void SetClockSource(ClockSource source);

    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled game clock in seconds since the engine started.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
};

}  // namespace engine
