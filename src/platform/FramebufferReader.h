#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Reads a framebuffer's colour (0 = the window's back buffer, before it is presented) as RGBA
// bytes, top row first. False when GL reports an error.
bool ReadFramebuffer(unsigned framebuffer, int width, int height, std::vector<std::uint8_t>& rgba);

}  // namespace engine
