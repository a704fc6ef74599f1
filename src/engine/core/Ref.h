#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to a GameObject, Transform or component. Reads null once the target has been
// destroyed, so it is the only kind of reference to keep across frames.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Attach(p); }
    Ref(T& p) { Attach(&p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Attach(static_cast<T*>(o.get()));
    }
    Ref(const Ref& o) : block_(o.block_) {
        if (block_) ++block_->count;
    }
    Ref(Ref&& o) noexcept : block_(o.block_) { o.block_ = nullptr; }
    Ref& operator=(const Ref& o) {
        if (o.block_) ++o.block_->count;
        Release();
        block_ = o.block_;
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            Release();
            block_ = o.block_;
            o.block_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* p) {
        Ref tmp(p);
        return *this = std::move(tmp);
    }
    Ref& operator=(std::nullptr_t) {
        Release();
        return *this;
    }
    ~Ref() { Release(); }

    T* get() const {
        if (!block_ || !block_->object) return nullptr;
        return static_cast<T*>(block_->object);
    }
    // The target as an Object, without the cast to T (which would need T's definition).
    Object* object() const { return block_ ? block_->object : nullptr; }
    // Points the handle at `o`, which must be a T (reference remapping only).
    void RepointUnchecked(Object* o) {
        Release();
        if (!o) return;
        block_ = o->block_;
        ++block_->count;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Cast to a more derived type; null when the target is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // Two handles are equal when they point at the same live object; handles to destroyed
    // objects compare equal to null (and to each other).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    template <class U>
    friend class Ref;

    void Attach(T* p) {
        if (!p) return;
        const Object* o = p;  // T must derive from engine::Object
        block_ = o->block_;
        ++block_->count;
    }
    void Release() {
        if (block_ && --block_->count == 0) delete block_;
        block_ = nullptr;
    }

    detail::LiveBlock* block_ = nullptr;
};

}  // namespace engine
