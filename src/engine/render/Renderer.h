#pragma once

#include <cstdint>

#include "engine/core/ComponentBase.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class RenderCollector;

// A renderer's own material instance: copying it makes a new instance, never a shared one.
class OwnMaterial {
  public:
    OwnMaterial() = default;
    OwnMaterial(const OwnMaterial& o) : ptr_(o.ptr_ ? o.ptr_->CreateInstance() : nullptr) {}
    OwnMaterial& operator=(const OwnMaterial& o) {
        if (this != &o) ptr_ = o.ptr_ ? o.ptr_->CreateInstance() : nullptr;
        return *this;
    }
    OwnMaterial& operator=(MaterialPtr m) {
        ptr_ = std::move(m);
        return *this;
    }
    Material* get() const { return ptr_.get(); }
    void reset() { ptr_.reset(); }
    explicit operator bool() const { return ptr_ != nullptr; }

  private:
    MaterialPtr ptr_;
};

// Base of everything drawn in the world. A renderer may have no material at all (it then draws
// nothing and reports white as its colour). material() gives this renderer its own instance of
// the shared material on first use, so changing its colour never touches another renderer; a
// copied renderer (Instantiate) gets its own copy of that instance, never a shared one.
class Renderer : public Component {
    ENGINE_COMPONENT_BASE(Renderer, Component)

  public:
    Renderer() = default;

    const char* TypeName() const override { return "Renderer"; }

    const MaterialPtr& sharedMaterial() const { return shared_; }
    // Assigning a material (shared or not) drops this renderer's own instance.
    void SetSharedMaterial(MaterialPtr m);
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    // This renderer's own material instance (created from the shared one); null without material.
    Material* material();
    bool hasMaterial() const { return instance_ || shared_; }
    bool hasOwnMaterialInstance() const { return static_cast<bool>(instance_); }
    // The drawn material's colour, white without material.
    Color color() const;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) {
        sortingOrder_ = o;
        NoteDrawn();
    }

    // World-space box around what this renderer draws (a zero-size box at the object's position
    // when it draws nothing).
    virtual Bounds bounds() const = 0;
    // Adds this frame's draw items; only called for enabled renderers of active objects.
    virtual void Collect(RenderCollector& out) = 0;

    // Grows with every change of what some renderer draws that its transform does not count
    // (material, colour, sorting order): the renderer skips collecting an unchanged world by it
    // together with the transforms' and the materials' counters.
    static std::uint64_t drawChanges() { return drawChanges_; }

  protected:
    static void NoteDrawn() { ++drawChanges_; }
    const Material* drawnMaterial() const { return instance_ ? instance_.get() : shared_.get(); }

  private:
    static inline std::uint64_t drawChanges_ = 0;
    MaterialPtr shared_;
    OwnMaterial instance_;
    int sortingOrder_ = 0;

    ENGINE_FIELDS(shared_, instance_, sortingOrder_)
};

}  // namespace engine
