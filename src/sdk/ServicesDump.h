#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sdk {

// The sim dump's "services" section is shared by several services (ads, consent, analytics,
// sound...): each adds its keys under its own name, and the one section merges them in
// registration order. Registering a name again replaces its function.
using ServicesKeysFn = std::function<void(nlohmann::json& services)>;
void RegisterServicesKeys(const std::string& name, ServicesKeysFn fn);
void UnregisterServicesKeys(const std::string& name);

}  // namespace sdk
