#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Look of a surface: program, colour, texture, blending and queue. Renderers share a material
// until one asks for its own instance (Renderer::material()); the colour of a piece lives in that
// instance only. Instances that differ only in colour still batch together: the colour travels
// per instance, not per draw.
class Material {
  public:
    static constexpr int kQueueOpaque = 2000;
    static constexpr int kQueueTransparent = 3000;

    explicit Material(std::string name = "Default", ShaderKind shader = ShaderKind::Lit,
                      Color color = Color::white);

    // Convenience constructors for the common looks.
    static std::shared_ptr<Material> Lit(std::string name, Color color);
    static std::shared_ptr<Material> Textured(std::string name, TexturePtr texture,
                                              Color color = Color::white);
    static std::shared_ptr<Material> Particles(std::string name, Color color = Color::white);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Color color() const { return color_; }
    void SetColor(Color c) {
        color_ = c;
        ++changes_;
    }
    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind s) {
        shader_ = s;
        ++changes_;
    }
    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr t) {
        texture_ = std::move(t);
        ++changes_;
    }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode b);
    int renderQueue() const { return queue_; }
    void SetRenderQueue(int q) {
        queue_ = q;
        ++changes_;
    }
    bool doubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool d) {
        doubleSided_ = d;
        ++changes_;
    }

    // A copy named "<name> (Instance)", the way a renderer gets its own material.
    std::shared_ptr<Material> CreateInstance() const;

    // Grows with every change of any material (what a renderer draws with): the renderer skips
    // collecting an unchanged world by it (RenderSystem::SetSkipUnchangedFrames).
    static std::uint64_t changes() { return changes_; }

  private:
    static inline std::uint64_t changes_ = 0;
    std::string name_;
    ShaderKind shader_;
    Color color_;
    TexturePtr texture_;
    BlendMode blend_ = BlendMode::Opaque;
    int queue_ = kQueueOpaque;
    bool doubleSided_ = false;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
