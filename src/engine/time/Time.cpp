/*
 * Forwards static time calls to the clock that the registered source returns. The source is asked
 * on each call and no clock is cached here, so SetClockSource has to run before the first read.
 */
#include "engine/time/Time.h"

#include <cstdio>
#include <cstdlib>

#include "engine/time/Clock.h"

namespace engine {

namespace {

Time::ClockSource g_source = nullptr;

Clock& Current() {
    // Passing nullptr to SetClockSource brings this state back.
    if (!g_source) {
        std::fprintf(stderr, "engine: no Engine exists (create one before reading the time)\n");
        std::abort();
    }
    return g_source();
}

}  // namespace

void Time::SetClockSource(ClockSource source) {
    g_source = source;
}

float Time::deltaTime() {
    return Current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Current().unscaledDeltaTime();
}
float Time::time() {
    // At 100000 s neighbouring floats lie about 0.008 s apart; timeAsDouble keeps the finer steps.
    return static_cast<float>(Current().time());
}
double Time::timeAsDouble() {
    return Current().time();
}
float Time::unscaledTime() {
    return static_cast<float>(Current().unscaledTime());
}
float Time::timeScale() {
    return Current().timeScale();
}
void Time::SetTimeScale(float scale) {
    Current().SetTimeScale(scale);
}
std::int64_t Time::frameCount() {
    return Current().frameCount();
}

}  // namespace engine
