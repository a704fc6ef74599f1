#include "engine/render/Renderer.h"

namespace engine {

Renderer::Renderer(const Renderer& o)
    : Component(o),
      shared_(o.shared_),
      instance_(o.instance_ ? o.instance_->CreateInstance() : nullptr),
      sortingOrder_(o.sortingOrder_) {}

Renderer& Renderer::operator=(const Renderer& o) {
    if (this == &o) return *this;
    Component::operator=(o);
    shared_ = o.shared_;
    instance_ = o.instance_ ? o.instance_->CreateInstance() : nullptr;
    sortingOrder_ = o.sortingOrder_;
    return *this;
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    shared_ = std::move(m);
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
