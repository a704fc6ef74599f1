#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "sdk/DeviceOptions.h"

namespace sdk {

// Whether the device can reach the internet. The mode comes from DeviceOptions (or a sim
// script's {"reachability": "offline"}): online / offline as given; flaky answers from a
// generator seeded by the run's seed (about one check in three fails); auto asks the platform's
// probe (the browser's navigator.onLine), online when there is none.
class Reachability {
  public:
    static bool IsReachable();
    static void SetMode(DeviceOptions::Network mode);
    static DeviceOptions::Network mode();
    static void SetProbe(std::function<bool()> probe);
    // Mode and seed from DeviceOptions::Current(), counters cleared.
    static void Reset();
    static nlohmann::json State();  // {"mode", "checks", "unreachable", "last"}
};

}  // namespace sdk
