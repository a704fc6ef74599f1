/*
 * Updates a node's own state and then tells its engine about changes that affect lifecycle:
 * activation goes to RefreshActive, a new component to ComponentAttached. Both calls come last, so
 * the engine sees the object already updated.
 */
#include "engine/core/GameObject.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, std::uint64_t id, bool isTemplate)
    : engine_(&engine), name_(std::move(name)), id_(id), template_(isTemplate), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A destroyed object keeps the new flag, but the engine is not told.
    if (destroyed_) return;
    engine_->RefreshActive(this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " for '" + name_ + "' is outside 0..31; kept " +
                   std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (component->gameObject_) {
        Log::Error(std::string("AddComponent: this ") + component->TypeName() +
                   " already belongs to an object");
        return nullptr;
    }
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // Owner and list entry must be set by now, because Awake may run inside this call and look up
    // sibling components.
    engine_->ComponentAttached(c);
    return c;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    // Destroyed components can still sit in the list, so the result may be shorter than
    // componentCount().
    for (const auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

}  // namespace engine
