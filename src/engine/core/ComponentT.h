#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

namespace detail {
// "Morvane::CheckNeighbours" -> "CheckNeighbours": the unqualified class name.
const char* ShortTypeName(const std::type_info& type);
}  // namespace detail

// CRTP helper: `class Foo : public engine::ComponentT<Foo> { ... };` gives TypeName() "Foo" and
// a Clone() that copies every field. To derive from another component type, name it as Base:
// `class Bar : public engine::ComponentT<Bar, Foo>`.
// Clone() default-constructs the copy (so methods registered in the constructor bind to the copy)
// and then copy-assigns the fields; types that cannot be assigned fall back to copy-construction.
template <class Derived, class Base = Component>
class ComponentT : public Base {
  public:
    using Base::Base;

    const char* TypeName() const override {
        static const char* name = detail::ShortTypeName(typeid(Derived));
        return name;
    }

    std::unique_ptr<Component> Clone() const override {
        const auto& self = static_cast<const Derived&>(*this);
        if constexpr (std::is_default_constructible_v<Derived> && std::is_copy_assignable_v<Derived>) {
            auto copy = std::make_unique<Derived>();
            *copy = self;
            return copy;
        } else if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(self);
        } else {
            return nullptr;
        }
    }
};

}  // namespace engine
