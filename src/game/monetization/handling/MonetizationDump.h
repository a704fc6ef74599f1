#pragma once

#include <nlohmann/json_fwd.hpp>

namespace MonetizationDravell {

// The advertising and consent keys of the sim dump's "services" section (docs/sim.md):
// sdkReady, ads.<kind>.{loaded, shown, ...}, consent.{status, answer}. The sim registers them
// with the other services' keys (content/ServicesDump.h).
void AddMonetizationKeys(nlohmann::json& services);

}  // namespace MonetizationDravell
