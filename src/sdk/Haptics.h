#pragma once

#include <functional>

namespace sdk {

// Stand-in for the haptics SDK: counts pulses and logs each one; where the device has a motor
// (the browser's navigator.vibrate) the platform installs it with SetMotor.
class Haptics {
  public:
    static void LightPulse();
    static int pulses();
    static void SetMotor(std::function<void(int milliseconds)> motor);
    static void Reset();  // count back to 0 (a new run); the motor stays
};

}  // namespace sdk
