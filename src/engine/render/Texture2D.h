#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class TextureFormat : std::uint8_t {
    Rgba8,   // four bytes a pixel
    Alpha8,  // one byte a pixel: coverage of a white texel, sampled as (1, 1, 1, a)
};

// Pixels built in code at start (glyph and icon atlases). The device uploads them once, keyed by
// id. A texture made with a `rebuild` function gives its pixels away at upload (TakePixels) and
// makes them again only if another device asks, so the CPU keeps no copy of what the GPU holds.
class Texture2D {
  public:
    using Rebuild = std::function<std::vector<std::uint8_t>()>;

    Texture2D(int width, int height, std::vector<std::uint8_t> rgba);
    Texture2D(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels,
              Rebuild rebuild = {});

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    std::uint64_t id() const { return id_; }
    static int BytesPerPixel(TextureFormat f) { return f == TextureFormat::Rgba8 ? 4 : 1; }

    // The pixels for an upload: moved out when the texture can rebuild them, copied otherwise.
    std::vector<std::uint8_t> TakePixels() const;
    // Whether the CPU side still holds the pixels.
    bool holdsPixels() const;

  private:
    int width_;
    int height_;
    TextureFormat format_;
    mutable std::vector<std::uint8_t> pixels_;
    Rebuild rebuild_;
    std::uint64_t id_;
};

using TexturePtr = std::shared_ptr<const Texture2D>;

}  // namespace engine
