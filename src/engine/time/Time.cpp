/*
 * Forwards static calls to the clock of whichever engine is current at that moment, holding no
 * state of its own.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::Current().clock().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::Current().clock().unscaledDeltaTime();
}
// Narrowing to float coarsens with time: past 262144 s (about three days) neighbouring values are
// 1/32 s apart, so use timeAsDouble() for long runs.
float Time::time() {
    return static_cast<float>(Engine::Current().clock().time());
}
double Time::timeAsDouble() {
    return Engine::Current().clock().time();
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().clock().unscaledTime());
}
float Time::timeScale() {
    return Engine::Current().clock().timeScale();
}
void Time::SetTimeScale(float scale) {
    Engine::Current().clock().SetTimeScale(scale);
}
std::int64_t Time::frameCount() {
    return Engine::Current().clock().frameCount();
}

}  // namespace engine
