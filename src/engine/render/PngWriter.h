#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes top-down RGBA8 rows as a PNG file; false (file untouched or removed) on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
