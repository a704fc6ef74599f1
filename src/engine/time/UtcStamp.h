#pragma once

#include <string>

namespace engine {

// The current UTC time as a compact ISO 8601 basic stamp ("20261222T235930Z"), safe in file
// names and preference keys (no colons), the same whatever the device's language.
std::string UtcStamp();

}  // namespace engine
