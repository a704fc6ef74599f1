#include "engine/render/Texture2D.h"

#include <atomic>
#include <mutex>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
// Uploads happen on the thread that owns a GL context; the lock only keeps two devices on two
// threads from racing over one texture's pixels.
std::mutex g_pixelsLock;
}  // namespace

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
    : Texture2D(width, height, TextureFormat::Rgba8, std::move(rgba)) {}

Texture2D::Texture2D(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels,
                     Rebuild rebuild)
    : width_(width),
      height_(height),
      format_(format),
      pixels_(std::move(pixels)),
      rebuild_(std::move(rebuild)),
      id_(g_nextTextureId++) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * BytesPerPixel(format_), 0);
}

std::vector<std::uint8_t> Texture2D::TakePixels() const {
    std::lock_guard<std::mutex> guard(g_pixelsLock);
    const size_t size = static_cast<size_t>(width_) * height_ * BytesPerPixel(format_);
    if (!rebuild_) return pixels_;
    std::vector<std::uint8_t> out = pixels_.empty() ? rebuild_() : std::move(pixels_);
    pixels_ = {};
    out.resize(size, 0);
    return out;
}

bool Texture2D::holdsPixels() const {
    std::lock_guard<std::mutex> guard(g_pixelsLock);
    return !pixels_.empty();
}

}  // namespace engine
