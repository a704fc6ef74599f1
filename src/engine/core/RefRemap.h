#pragma once

#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

// Original -> copy for every object of a subtree copied by Instantiate. Components apply it to
// their Ref<> fields in RemapReferences so references inside the copied subtree point at the
// copy, while references to anything outside stay as they were.
class RefRemap {
  public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

    template <class T>
    void operator()(Ref<T>& ref) const {
        if (T* target = ref.get())
            if (Object* copy = Find(target)) ref = static_cast<T*>(copy);
    }

    template <class T>
    void operator()(T*& ptr) const {
        if (ptr)
            if (Object* copy = Find(ptr)) ptr = static_cast<T*>(copy);
    }

    // Containers of handles (lists of cells, pieces...) are remapped element by element.
    template <class Container>
    auto operator()(Container& items) const -> decltype(items.begin(), items.end(), void()) {
        for (auto& item : items) (*this)(item);
    }

    // Anything else that knows how to remap itself (events with persistent listeners).
    template <class T>
    auto operator()(T& value) const -> decltype(value.RemapReferences(*this), void()) {
        value.RemapReferences(*this);
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
