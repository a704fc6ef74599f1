#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace content {

// The dump's "services" section is shared: each group of services adds its keys through a
// contributor registered under its own name (re-registering replaces).
using ServicesContributor = std::function<void(nlohmann::json& services)>;
void RegisterServicesContributor(const std::string& name, ServicesContributor fn);
// Registers the "services" dump section, the audio/analytics contributor and the sim action
// {"reachability": "online" | "offline" | "flaky" | "auto"}.
void RegisterServicesDump();

// Sound, analytics, attribution, haptics, reachability and the tracking step:
// "sound", "events", "attribution", "haptics", "reachability", "consent".
void AddAudioAnalyticsServices(nlohmann::json& services);

// A new run of the stand-ins: counters, held events and consent answers cleared, modes taken
// from the command line (sdk::DeviceOptions).
void ResetAudioAnalyticsServices();

}  // namespace content
