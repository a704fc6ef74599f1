#pragma once

#include <nlohmann/json_fwd.hpp>

namespace MonetizationDravell {

// The advertising and consent keys of the sim dump's "services" section (docs/sim.md):
// sdkReady, ads.<kind>.{loaded, shown, ...}, consent.{status, answer}. Idempotent.
void RegisterMonetizationDump();
void AddMonetizationKeys(nlohmann::json& services);

}  // namespace MonetizationDravell
