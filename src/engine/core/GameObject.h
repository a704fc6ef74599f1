#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ComponentBase.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

// A named node of the scene: active flag, layer, a Transform and components. Created through
// Engine::CreateGameObject or Instantiate, destroyed through Destroy / DestroyImmediate.
// Template objects (prototypes held by the TemplateLibrary) are GameObjects too: they keep their
// authored flags but never receive lifecycle calls and are never found by scene queries.
class GameObject : public Object {
  public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable / OnDisable on everything whose active-in-hierarchy state changes;
    // deactivation also stops the routines and pending invokes of those objects.
    void SetActive(bool active);
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; other values are refused with an error line
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // Creation counter, stable for a run: dumps and deterministic orders use it.
    std::uint64_t id() const { return id_; }
    Engine& engine() const { return *engine_; }
    bool isTemplate() const { return template_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    // True from Destroy until the object is gone (it stays usable until the end of the frame).
    bool destroyPending() const { return destroyQueued_; }

    // Adds and attaches a component; on an active scene object Awake and OnEnable run before this
    // returns (inside a scene build they run when the build ends), Start in the next Start phase.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Attaches an existing component (as AddComponent does).
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        // The transform is a member, not a component, but Unity-style code asks for it this way.
        if constexpr (std::is_same_v<T, Transform>) return const_cast<Transform*>(&transform_);
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = Component::As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // Self first, then each ancestor; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const GameObject& g = t->gameObject();
            if (!includeInactive && !g.activeInHierarchy_) continue;
            if (T* c = g.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const GameObject& g = t->gameObject();
            if (includeInactive || g.activeInHierarchy_) g.CollectOwn(out);
        }
        return out;
    }
    // Self included, depth-first pre-order in child order; inactive subtrees are skipped unless
    // includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (const Transform* child : transform_.children())
            if (T* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectBeneath(out, includeInactive);
        return out;
    }

    std::vector<Component*> components() const;
    std::size_t componentCount() const { return components_.size(); }

  private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend class TemplateLibrary;

    GameObject(Engine& engine, std::string name, std::uint64_t id, bool isTemplate);
    Component* Attach(std::unique_ptr<Component> component);

    // What the transform asks of the engine, through its object (GameObject.cpp): a change of
    // structure counted engine-wide; moving under another parent (or to the roots) and
    // recomputing the active flags below; the place among the scene roots; the engine's update order
    // to be rebuilt.
    void CountStructureChange();
    void MoveUnder(Transform* parent);
    void RefreshActiveBelow();
    int RootIndex() const;
    bool SetRootIndex(int index);  // false when the object is not a root
    void NoteOrderChanged();

    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = Component::As<T>(c.get())) out.push_back(t);
    }
    template <class T>
    void CollectBeneath(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        CollectOwn(out);
        for (const Transform* child : transform_.children())
            child->gameObject().CollectBeneath(out, includeInactive);
    }

    Engine* engine_;
    std::string name_;
    std::uint64_t id_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    bool dontDestroyOnLoad_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Component conveniences, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Transform::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Transform::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Transform::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Transform::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
