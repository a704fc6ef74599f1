/*
 * Keeps a renderer's shared material and makes its own instance from it on first request.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(MaterialPtr m) {
    NoteDrawn();
    shared_ = std::move(m);
    // An instance left over would still win in drawnMaterial().
    instance_.reset();
}

Material* Renderer::material() {
    if (!instance_ && shared_) instance_ = shared_->CreateInstance();
    return instance_.get();
}

Color Renderer::color() const {
    const Material* m = drawnMaterial();
    return m ? m->color() : Color::white;
}

}  // namespace engine
