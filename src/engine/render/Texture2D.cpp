/*
 * Cuts or zero-pads the given pixels to width * height * 4 bytes and numbers each newly built
 * texture.
 */
#include "engine/render/Texture2D.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), id_(g_nextTextureId++) {
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
}

}  // namespace engine
