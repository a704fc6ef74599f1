#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// RGBA8 pixels kept on the CPU side (atlases are built in code at start); the device uploads
// them once, keyed by id.
class Texture2D {
  public:
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    std::uint64_t id() const { return id_; }

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t id_;
};

using TexturePtr = std::shared_ptr<const Texture2D>;

}  // namespace engine
