#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A GL ES 3 context with no window, for rendering a picture to a file (`hexpile shot`) and for
// render tests. It tries a surfaceless EGL display first (Mesa's llvmpipe works with no X server
// at all), then a hidden GLFW window (needs a display, e.g. under `xvfb-run -a`).
// Drawing goes into framebuffer(), an RGBA8 + depth framebuffer object of the requested size
// that stands in for the screen; it is bound when Create returns.
class OffscreenContext {
  public:
    // Multisampling chosen by the renderer: 4x on a GPU, none on a software rasteriser, where
    // 4x costs more than twice the frame (llvmpipe: 10.6 against 5.3 ms at 720 x 1280).
    static constexpr int kAutoSamples = -1;

    // Null with a message in `error` when neither way gives a context. `samples` > 1 asks for a
    // multisampled target (kAutoSamples: see above); ReadPixels resolves it.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error,
                                                    int samples = 0);
    // llvmpipe, softpipe, SwiftShader and the like: every pixel is shaded on the CPU.
    static bool IsSoftwareRenderer(const std::string& glRenderer);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const char* backend() const { return backend_; }  // "egl-surfaceless" or "glfw-hidden"
    std::string renderer() const;                     // GL_RENDERER, e.g. "llvmpipe (...)"
    int samples() const { return samples_; }          // of the target: 0 when not multisampled

    unsigned framebuffer() const { return drawFbo_; }
    // Binds framebuffer() and sets the viewport to the whole target.
    void Bind() const;
    // The finished picture as RGBA bytes, top row first (the order image files use).
    bool ReadPixels(std::vector<std::uint8_t>& rgba, std::string* error) const;

    struct Native;  // the EGL or GLFW objects behind the context

  private:
    OffscreenContext() = default;
    bool MakeTargets(std::string* error);

    std::unique_ptr<Native> native_;
    const char* backend_ = "";
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    unsigned drawFbo_ = 0, resolveFbo_ = 0;
    unsigned colorRb_ = 0, depthRb_ = 0, resolveRb_ = 0;
};

}  // namespace engine
