/*
 * Draws frames with OpenGL ES 3: BeginFrame clears the target, Draw runs one pass of instanced
 * batches, and EndFrame publishes the counts. Programs, meshes and textures are built on first use
 * and cached; the destructor deletes them, so the context must be current there too. Mesh vertex
 * arrays take their instance data from one shared buffer, which Draw refills for every pass that
 * has batches. A gradient background stays pending until the first blended batch or the end of the
 * pass, whichever comes first.
 */
#include "engine/render/gl/GlRenderDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

namespace {

// Returns the shader object even when compilation fails. Linking then fails as well, but error
// keeps the first message, which is the one nearest the cause.
unsigned Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error.empty()) error = std::string("shader compile failed: ") + log;
    }
    return s;
}

const char* FragmentFor(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return kUnlitFragment;
        case ShaderKind::Unlit:
            return kUnlitFragment;
        case ShaderKind::Textured:
            return kTexturedFragment;
        case ShaderKind::Particle:
            return kParticleFragment;
        case ShaderKind::RoundedRect:
            return kRoundedRectFragment;
    }
    // Reached only by a value outside the cases above.
    return kUnlitFragment;
}

constexpr GLsizei kInstanceStride = sizeof(InstanceData);

}  // namespace

// The framebuffer name is only stored here and bound in BeginFrame. The destructor does not delete
// it, so that stays with whoever created it.
GlRenderDevice::GlRenderDevice(unsigned framebuffer) : framebuffer_(framebuffer) {
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &emptyVao_);
    background_ = Link(kBackgroundVertex, kBackgroundFragment);
}

GlRenderDevice::~GlRenderDevice() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
    for (auto& [k, p] : programs_) glDeleteProgram(p.id);
    glDeleteProgram(background_.id);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &emptyVao_);
}

GlRenderDevice::Program GlRenderDevice::Link(const char* vs, const char* fs) {
    Program p;
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, error_);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error_);
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        if (error_.empty()) error_ = std::string("program link failed: ") + log;
    }
    // The program still holds both shaders, so this only marks them; GL frees them together with
    // the program.
    glDeleteShader(v);
    glDeleteShader(f);
    // A uniform the program does not use gets location -1, which Draw checks before setting the
    // optional ones.
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.tex = glGetUniformLocation(p.id, "uTex");
    p.alphaOnly = glGetUniformLocation(p.id, "uAlphaOnly");
    p.top = glGetUniformLocation(p.id, "uTop");
    p.bottom = glGetUniformLocation(p.id, "uBottom");
    return p;
}

// A program that failed to link is cached too, so a broken shader is not compiled again for every
// batch.
GlRenderDevice::Program& GlRenderDevice::ProgramFor(ShaderKind kind) {
    auto it = programs_.find(static_cast<int>(kind));
    if (it != programs_.end()) return it->second;
    const char* vs = kind == ShaderKind::Lit ? kLitVertex : kInstancedVertex;
    return programs_[static_cast<int>(kind)] = Link(vs, FragmentFor(kind));
}

// Vertices and indices are uploaded once per mesh id; data changed later under the same id would
// not reach the GPU.
const GlRenderDevice::GpuMesh& GlRenderDevice::MeshFor(const Mesh& mesh) {
    auto it = meshes_.find(mesh.id());
    if (it != meshes_.end()) return it->second;
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // g.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    // Instance attributes read the shared per-frame buffer; their offsets are set per batch.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Locations 3 to 6 take the model matrix columns, 7 the colour, 8 the uv rectangle and 9 the
    // params. A divisor of 1 advances them once per instance instead of once per vertex.
    for (GLuint loc = 3; loc <= 9; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices().size());
    return meshes_[mesh.id()] = g;
}

namespace {
// The next mipmap level: each texel the rounded mean of the 2 x 2 below it (edge texels repeat
// when a side is odd).
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& src, int w, int h, int channels, int& w2,
                                   int& h2) {
    // A side never drops below 1: a 4 x 1 level becomes 2 x 1, and its single row is then read
    // twice for the mean.
    w2 = std::max(1, w / 2);
    h2 = std::max(1, h / 2);
    std::vector<std::uint8_t> out(static_cast<size_t>(w2) * h2 * channels);
    for (int y = 0; y < h2; ++y) {
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < w2; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            for (int c = 0; c < channels; ++c) {
                const auto at = [&](int px, int py) {
                    return static_cast<unsigned>(src[(static_cast<size_t>(py) * w + px) * channels + c]);
                };
                // Adding 2 before dividing rounds to nearest: 10, 11, 11 and 11 sum to 43, and 45
                // / 4 gives 11.
                out[(static_cast<size_t>(y) * w2 + x) * channels + c] =
                    static_cast<std::uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
            }
        }
    }
    return out;
}
}  // namespace

unsigned GlRenderDevice::TextureFor(const Texture2D& tex) {
    auto it = textures_.find(tex.id());
    if (it != textures_.end()) return it->second;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte format whose width is
    // not a multiple of 4 would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The mipmaps are made here rather than by glGenerateMipmap: a software rasteriser (llvmpipe)
    // compiles blit shaders for that, which cost more than the rest of the first frame.
    const bool alpha = tex.format() == TextureFormat::Alpha8;
    const int channels = Texture2D::BytesPerPixel(tex.format());
    // Asked for only on a cache miss, since a texture that can rebuild its pixels gives them away
    // here.
    std::vector<std::uint8_t> level = tex.TakePixels();
    int w = tex.width(), h = tex.height();
    // Halves down to 1 x 1, so an 8 x 2 texture gets the levels 8 x 2, 4 x 1, 2 x 1 and 1 x 1. The
    // mipmap filter set below needs this complete chain; without it the texture would be
    // incomplete and sample as black.
    for (int n = 0;; ++n) {
        glTexImage2D(GL_TEXTURE_2D, n, alpha ? GL_R8 : GL_RGBA8, w, h, 0, alpha ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, level.data());
        if (w == 1 && h == 1) break;
        int w2 = 0, h2 = 0;
        level = HalfSize(level, w, h, channels, w2, h2);
        w = w2;
        h = h2;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return textures_[tex.id()] = t;
}

void GlRenderDevice::BeginFrame(const FrameDesc& frame) {
    // Frees the buffers of meshes that no longer exist. An id this device never uploaded is not in
    // the map and is skipped.
    for (std::uint64_t id : Mesh::TakeRetiredIds()) {
        auto it = meshes_.find(id);
        if (it == meshes_.end()) continue;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
    frame_ = frame;
    current_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, frame.width, frame.height);
    // glClear obeys the depth mask, and the last frame may have ended with it off after a blended
    // batch or the gradient.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearBottom[0], frame.clearBottom[1], frame.clearBottom[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The gradient is drawn after the first pass's opaque batches, behind them, so it only
    // shades the pixels the board leaves free (a full-screen pass is costly on llvmpipe).
    backgroundPending_ = frame.gradient;
}

// Clears the pending flag first, so the gradient is drawn at most once per frame. Depth is tested
// but not written: nearer opaque pixels keep their colour, and later batches are not hidden by the
// gradient.
void GlRenderDevice::DrawBackground() {
    backgroundPending_ = false;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(background_.id);
    glUniform4fv(background_.top, 1, frame_.clearTop);
    glUniform4fv(background_.bottom, 1, frame_.clearBottom);
    // No vertex attributes are enabled here, so the background's vertex shader has to produce the
    // positions itself.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, kBackgroundVertexCount);
    current_.drawCalls++;
}

void GlRenderDevice::Draw(const RenderPass& pass) {
    current_.passes++;
    if (pass.clearDepth) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // A pass without batches must still paint the gradient, or a pass after it could draw onto the
    // bare clear colour.
    if (pass.batches.empty()) {
        if (backgroundPending_) DrawBackground();
        return;
    }
    const size_t bytes = pass.instances.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Growing to twice the need avoids reallocating for small increases: 100 bytes reserve 200,
    // which serves later passes up to that size. The buffer keeps its name, so the vertex arrays
    // that refer to it stay valid.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), pass.instances.data());

    // Starts at no program in each pass, because the view matrix and light belong to the pass and
    // must be sent again even if the program is unchanged.
    int lastProgram = -1;
    for (const DrawBatch& b : pass.batches) {
        if (!b.mesh || b.count == 0) continue;
        // Blended pixels mix with what is already in the target, so the gradient has to be there
        // before the first of them.
        if (backgroundPending_ && b.blend != BlendMode::Opaque) {
            DrawBackground();
            // DrawBackground switched programs, so the next batch must bind its own again.
            lastProgram = -1;
        }
        Program& p = ProgramFor(b.shader);
        if (lastProgram != static_cast<int>(p.id)) {
            glUseProgram(p.id);
            glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, pass.viewProj);
            if (p.lightDir >= 0) glUniform3fv(p.lightDir, 1, pass.lightDir);
            if (p.tex >= 0) glUniform1i(p.tex, 0);
            lastProgram = static_cast<int>(p.id);
        }
        if (b.texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(*b.texture));
            // Set for each textured batch, since batches sharing a program can use textures of
            // different formats.
            if (p.alphaOnly >= 0)
                glUniform1f(p.alphaOnly, b.texture->format() == TextureFormat::Alpha8 ? 1.0f : 0.0f);
        }
        // With the depth test disabled GL writes no depth either, whatever depthWrite says.
        if (b.depthTest)
            glEnable(GL_DEPTH_TEST), glDepthFunc(GL_LEQUAL);
        else
            glDisable(GL_DEPTH_TEST);
        glDepthMask(b.depthWrite ? GL_TRUE : GL_FALSE);
        if (b.cull)
            glEnable(GL_CULL_FACE), glCullFace(GL_BACK);
        else
            glDisable(GL_CULL_FACE);
        if (b.blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75. The additive mode leaves the target's alpha as it was.
            if (b.blend == BlendMode::Alpha)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        }
        const GpuMesh& m = MeshFor(*b.mesh);
        glBindVertexArray(m.vao);
        // glVertexAttribPointer records the buffer bound at the time of the call, and binding a
        // vertex array does not restore that binding.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // ES 3.0 has no base instance for draws, so the attribute pointers are moved to the
        // batch's first instance instead.
        const size_t base = static_cast<size_t>(b.first) * sizeof(InstanceData);
        // A matrix attribute fills four locations of 16 bytes each: column 2 goes to location 5,
        // 32 bytes into the model.
        for (GLuint col = 0; col < 4; ++col)
            glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  reinterpret_cast<void*>(base + offsetof(InstanceData, model) + col * 16));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, uvRect)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, params)));
        // An index count of zero means the whole mesh.
        const int indexCount = b.indexCount ? static_cast<int>(b.indexCount) : m.indexCount;
        // GL wants the start as a byte offset, so a firstIndex of 6 becomes 24.
        glDrawElementsInstanced(
            GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(std::uint32_t)),
            static_cast<GLsizei>(b.count));
        current_.drawCalls++;
        current_.batches++;
        current_.instances += static_cast<int>(b.count);
        // Ten instances of a 6-index quad count as 10 * 6 / 3 = 20 triangles.
        current_.triangles += static_cast<int>(b.count) * indexCount / 3;
    }
    // No blended batch came up in this pass, so the gradient goes in behind the opaque ones now.
    if (backgroundPending_) DrawBackground();
    glBindVertexArray(0);
}

// Covers a frame without any Draw call, then publishes the counts; until here last_ still holds
// the previous frame's.
void GlRenderDevice::EndFrame() {
    if (backgroundPending_) DrawBackground();
    last_ = current_;
}

// Blocks until the GPU has completed all commands issued so far.
void GlRenderDevice::Finish() {
    glFinish();
}

}  // namespace engine::gl
