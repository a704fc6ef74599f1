#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace content {

// Adds the audio / analytics keys to the shared "services" dump section (sdk/ServicesDump.h)
// and registers the sim action
// {"reachability": "online" | "offline" | "flaky" | "auto"}.
void RegisterServicesDump();

// Sound, analytics, attribution, haptics, reachability and the tracking step:
// "sound", "events", "attribution", "haptics", "reachability", "consent".
void AddAudioAnalyticsServices(nlohmann::json& services);

// A new run of the stand-ins: counters, held events and consent answers cleared, modes taken
// from the command line (sdk::DeviceOptions, sdk::ServiceSettings).
void ResetAudioAnalyticsServices();

}  // namespace content
