#pragma once

#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {

// Original -> copy for every object of a subtree copied by Instantiate. Applied to every field of
// a component's field list (ENGINE_FIELDS): references inside the copied subtree then point at
// the copy, while references to anything outside stay as they were.
class RefRemap {
  public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

    // Any field: handles and pointers are re-pointed; events, nested field lists, pairs and
    // containers are walked; plain values are left alone.
    template <class T>
    void operator()(T& value) const {
        if constexpr (detail::HandleLike<T>) {
            if (Object* target = value.object())
                if (Object* copy = Find(target)) value.RepointUnchecked(copy);
        } else if constexpr (detail::ObjectPointer<T>) {
            if (value)
                if (Object* copy = Find(value)) value = static_cast<T>(copy);
        } else if constexpr (std::is_pointer_v<T>) {
        } else if constexpr (requires { value.RemapReferences(*this); }) {
            value.RemapReferences(*this);
        } else if constexpr (detail::HasFieldList<T>) {
            auto visit = [this](const char*, auto& field) { (*this)(field); };
            T::VisitFields(visit, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
        } else if constexpr (requires { value.first, value.second; }) {
            (*this)(value.second);  // map keys are const
        } else if constexpr (requires { value.begin(), value.end(); }) {
            for (auto&& item : value) (*this)(item);
        }
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
