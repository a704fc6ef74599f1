/*
 * Builds the common kinds of material and private copies of them, and keeps queue and sidedness in
 * step with the blend mode.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, ShaderKind shader, Color color)
    : name_(std::move(name)), shader_(shader), color_(color) {
    // Other shaders therefore start in the transparent queue and double-sided.
    if (shader_ != ShaderKind::Lit) SetBlend(BlendMode::Alpha);
}

void Material::SetBlend(BlendMode b) {
    ++changes_;
    blend_ = b;
    // Replaces any queue set earlier, so call SetRenderQueue after this. Going back to Opaque
    // restores the queue but leaves doubleSided_ on.
    queue_ = b == BlendMode::Opaque ? kQueueOpaque : kQueueTransparent;
    if (b != BlendMode::Opaque) doubleSided_ = true;
}

std::shared_ptr<Material> Material::Lit(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), ShaderKind::Lit, color);
}

std::shared_ptr<Material> Material::Textured(std::string name, TexturePtr texture, Color color) {
    auto m = std::make_shared<Material>(std::move(name), ShaderKind::Textured, color);
    m->SetTexture(std::move(texture));
    return m;
}

std::shared_ptr<Material> Material::Particles(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), ShaderKind::Particle, color);
}

std::shared_ptr<Material> Material::CreateInstance() const {
    auto m = std::make_shared<Material>(*this);
    const std::string suffix = " (Instance)";
    // Adds the suffix only once: an instance of "Gem (Instance)" keeps that name.
    if (name_.size() < suffix.size() ||
        name_.compare(name_.size() - suffix.size(), suffix.size(), suffix) != 0)
        m->name_ = name_ + suffix;
    return m;
}

}  // namespace engine
