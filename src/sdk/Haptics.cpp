/*
 * Counts and logs each pulse, then passes a fixed duration to the motor callback if one is
 * installed.
 */
#include "sdk/Haptics.h"

#include <string>

#include "engine/log/Log.h"

namespace sdk {

namespace {
int g_pulses = 0;
std::function<void(int)>& Motor() {
    static std::function<void(int)> motor;
    return motor;
}
constexpr int kLightPulseMs = 15;
}  // namespace

void Haptics::LightPulse() {
    ++g_pulses;
    engine::Log::Info("Haptic light pulse " + std::to_string(g_pulses));
    // Calling an empty std::function throws, so without a motor the pulse is just counted and
    // logged.
    if (Motor()) Motor()(kLightPulseMs);
}

int Haptics::pulses() {
    return g_pulses;
}

void Haptics::SetMotor(std::function<void(int)> motor) {
    Motor() = std::move(motor);
}

void Haptics::Reset() {
    g_pulses = 0;
}

}  // namespace sdk
