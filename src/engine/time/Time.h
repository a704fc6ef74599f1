#pragma once

#include <cstdint>

namespace engine {

// Unity-style static access to the current engine's clock (Engine::Current()).
class Time {
  public:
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
