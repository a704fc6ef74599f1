#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Mesh;
class Texture2D;

// Which program draws a batch. Kept small on purpose: every look the game needs is one of these.
enum class ShaderKind : std::uint8_t {
    Lit,          // shaded opaque geometry (pieces, cells, boxes)
    Unlit,        // flat colour (UI panels)
    Textured,     // texture alpha x colour (sprites, icons, glyphs)
    Particle,     // soft round dot, colour x fade
    RoundedRect,  // anti-aliased rounded rectangle; uv rect carries (width, height, radius, 0)
};

enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive };

// Per-instance data streamed to the GPU: world matrix (column-major), colour, the texture
// sub-rectangle (u0, v0, u1, v1) mapped onto the mesh's 0..1 uv, and effect parameters
// (params[0]: dissolve amount 0..1 for textured items).
struct InstanceData {
    float model[16];
    float color[4];
    float uvRect[4];
    float params[4] = {0, 0, 0, 0};
};

// One draw call: `count` instances starting at `first` in the pass's instance array.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Texture2D* texture = nullptr;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    bool cull = true;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    // A part of the mesh's index list (indexCount 0: all of it); see PileCap.
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// A camera's worth of drawing: its matrix, the instances and the batches over them.
struct RenderPass {
    float viewProj[16];
    float lightDir[3] = {-0.35f, -0.85f, 0.4f};  // direction the light travels (world)
    bool clearDepth = true;
    std::vector<InstanceData> instances;
    std::vector<DrawBatch> batches;
};

struct FrameDesc {
    int width = 0;
    int height = 0;
    float clearTop[4] = {0.55f, 0.75f, 0.95f, 1};    // background gradient, top of screen
    float clearBottom[4] = {0.80f, 0.90f, 1.0f, 1};  // and bottom
    bool gradient = true;
};

struct RenderStats {
    int drawCalls = 0;  // device draw commands issued (background included)
    int batches = 0;
    int instances = 0;
    int triangles = 0;
    int passes = 0;
};

// The GPU behind the render system. The GL ES 3 device draws; the null device only counts, so
// headless runs (tests, sim) build exactly the same batches without a context.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    virtual void BeginFrame(const FrameDesc& frame) = 0;
    virtual void Draw(const RenderPass& pass) = 0;
    virtual void EndFrame() = 0;
    virtual bool isNull() const = 0;

    // Counters of the last finished frame.
    const RenderStats& lastFrameStats() const { return last_; }

  protected:
    RenderStats current_;
    RenderStats last_;
};

}  // namespace engine
