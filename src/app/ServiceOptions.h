#pragma once

#include <string>

#include "sdk/ServiceSettings.h"

namespace app {

// The service options shared by `play` and `sim` (docs/sim.md): --ads ok|slow|fail|none,
// --consent-region eea|other
// (--platform is parsed with the device options). Returns false when `name` is not one
// of them; true when it is, with `error` set (and `out` unchanged) for a bad value.
bool ParseServiceOption(const std::string& name, const std::string& value, sdk::ServiceSettings& out,
                        std::string& error);
bool IsServiceOption(const std::string& name);
// One line for a usage text.
const char* ServiceOptionsUsage();

}  // namespace app
