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
    // Draws into `framebuffer`: 0 is the window's, an offscreen context passes its own.
    explicit GlRenderDevice(unsigned framebuffer = 0);
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    void BeginFrame(const FrameDesc& frame) override;
    void Draw(const RenderPass& pass) override;
    void EndFrame() override;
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
        int viewProj = -1, lightDir = -1, tex = -1, alphaOnly = -1, top = -1, bottom = -1;
    };

    const GpuMesh& MeshFor(const Mesh& mesh);
    unsigned TextureFor(const Texture2D& tex);
    Program& ProgramFor(ShaderKind kind);
    Program Link(const char* vs, const char* fs);
    void DrawBackground();

    unsigned framebuffer_;
    unsigned instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned emptyVao_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, unsigned> textures_;
    std::unordered_map<int, Program> programs_;
    Program background_;
    FrameDesc frame_;
    bool backgroundPending_ = false;
    std::string error_;
};

}  // namespace engine::gl
