/*
 * Holds the parts of a scene node that need the complete Engine. The node keeps its own flags and
 * component list, and passes active-state changes, new components and moves in the hierarchy on to
 * the engine, whose root list and update-order flag it also edits directly.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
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
    // A destroyed object still records the flag, but the engine is no longer asked to refresh it.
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
    // The raw pointer is taken before the move empties `component`; owner and list are set before
    // the engine hears of it.
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    engine_->ComponentAttached(c);
    return c;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

void GameObject::CountStructureChange() {
    ++engine_->structureChanges_;
}

void GameObject::MoveUnder(Transform* parent) {
    engine_->Unlink(this);
    engine_->Link(this, parent);
}

void GameObject::RefreshActiveBelow() {
    engine_->RefreshActive(this);
}

int GameObject::RootIndex() const {
    const auto& roots = engine_->roots();
    auto it = std::find(roots.begin(), roots.end(), this);
    // A non-root also yields 0, the same as the first root.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

bool GameObject::SetRootIndex(int index) {
    auto& roots = engine_->roots_;
    auto it = std::find(roots.begin(), roots.end(), this);
    if (it == roots.end()) return false;
    roots.erase(it);
    // Clamped after the erase, so the last valid index is the end: index 5 for A in A, B, C gives
    // 2, hence B, C, A.
    const int clamped = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + clamped, this);
    return true;
}

void GameObject::NoteOrderChanged() {
    engine_->updateListDirty_ = true;
}

}  // namespace engine
