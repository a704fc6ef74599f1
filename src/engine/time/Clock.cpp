/*
 * Turns each frame's real duration into two running clocks: an unscaled one that takes the full
 * step, and a game one that takes the capped step times the scale.
 */
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace engine {

void Clock::Advance(float realDt) {
    // A NaN, infinite or negative step counts as a frame of zero length, so Advance never moves
    // the clocks backwards.
    if (!std::isfinite(realDt) || realDt < 0.0f) realDt = 0.0f;
    ++frameCount_;
    unscaledDeltaTime_ = realDt;
    unscaledTime_ += realDt;
    const float scale = held_ ? timeScale_ * kHeldScale : timeScale_;
    deltaTime_ = std::min(realDt, kMaximumDeltaTime) * scale;
    // With realDt 0.5 and scale 2 this adds 0.2 s, while the unscaled clock gains 0.5 s.
    time_ += static_cast<double>(std::min(realDt, kMaximumDeltaTime)) * static_cast<double>(scale);
}

void Clock::Restore(double time, double unscaledTime, std::int64_t frameCount, float timeScale) {
    time_ = time;
    unscaledTime_ = unscaledTime;
    frameCount_ = frameCount;
    SetTimeScale(timeScale);
}

void Clock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time scale must be a finite value >= 0, got " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

}  // namespace engine
