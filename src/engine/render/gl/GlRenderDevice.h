#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine::gl {

// Draws with OpenGL ES 3.0 (desktop Mesa through libGLESv2, WebGL2 in the browser). A context
// must be current when it is created and whenever it is used.
class GlRenderDevice : public RenderDevice {
public:
    // offscreen: draw into an own framebuffer (for `shot` and benchmarks), else into the
    // window's default framebuffer. msaaSamples applies to the offscreen target only.
    explicit GlRenderDevice(bool offscreen, int msaaSamples = 4);
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    void BeginFrame(const FrameDesc& frame) override;
    void Draw(const RenderPass& pass) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    bool isNull() const override { return false; }

    // Blocks until the GPU has finished (benchmarks time whole frames with it).
    void Finish();
    // Empty when everything compiled; otherwise the first shader or framebuffer error.
    const std::string& error() const { return error_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Program {
        unsigned id = 0;
        int viewProj = -1, lightDir = -1, tex = -1, top = -1, bottom = -1;
    };

    const GpuMesh& MeshFor(const Mesh& mesh);
    unsigned TextureFor(const Texture2D& tex);
    Program& ProgramFor(ShaderKind kind);
    Program Link(const char* vs, const char* fs);
    void EnsureTarget(int w, int h);
    void DestroyTarget();

    bool offscreen_;
    int samples_;
    int width_ = 0, height_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;       // drawing target (multisampled when samples_ > 1)
    unsigned resolveFbo_ = 0, resolveColor_ = 0;      // single-sample copy read back by ReadPixels
    unsigned instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned emptyVao_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, unsigned> textures_;
    std::unordered_map<int, Program> programs_;
    Program background_;
    FrameDesc frame_;
    std::string error_;
};

}  // namespace engine::gl
