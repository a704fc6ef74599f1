#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/ComponentBase.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

// The interfaces a component class implements beside its component base, named in the class:
//
//     class Hud : public engine::ComponentT<Hud>, public ScoreDisplay {
//       public:
//         ENGINE_IMPLEMENTS(ScoreDisplay)
//         ...
//
// An interface holds no data, only its virtual functions: the field-list check counts its place
// in the object instead of asking for a field there.
template <class... Interfaces>
struct Implements {};

#define ENGINE_IMPLEMENTS(...) \
  public:                      \
    using EngineInterfaces_ = ::engine::Implements<__VA_ARGS__>;

namespace detail {
// "Morvane::CheckNeighbours" -> "CheckNeighbours": the unqualified class name.
const char* ShortTypeName(const std::type_info& type);
}  // namespace detail

// CRTP helper: `class Foo : public engine::ComponentT<Foo> { ... ENGINE_FIELDS(a, b) };` gives
// TypeName() "Foo", and a Clone(), RemapReferences() and WriteFields() driven by the field list
// (engine/core/Fields.h). To derive from another component type, name it as Base:
// `class Bar : public engine::ComponentT<Bar, Foo>`; Bar's list then holds only Bar's own fields.
// Clone() default-constructs the copy (so methods registered in the constructor bind to it) and
// then copies the listed fields.
//
// The field-list code (those three and the layout check) is not in this header: the component's
// .cpp includes engine/core/Component.h and compiles it there with ENGINE_FIELD_CODE(Foo), so a
// header that declares a component needs neither that code nor the types its fields point at.
template <class Derived, class Base = Component>
class ComponentT : public Base {
  public:
    using Base::Base;
    // Whose field list comes before Derived's (void: none).
    using EngineFieldsParent_ = std::conditional_t<std::is_same_v<Base, Component>, void, Base>;
    // The Base argument, for ENGINE_FIELD_CODE.
    using EngineComponentBase_ = Base;

    using EngineTypeSelf_ = Derived;
    bool IsA(const void* tag) const override {
        return tag == &detail::TypeTag<Derived>::id || Base::IsA(tag);
    }

    const char* TypeName() const override {
        static const char* name = detail::ShortTypeName(typeid(Derived));
        return name;
    }

    // Defined in engine/core/Component.h.
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const RefRemap& remap) override;
    void WriteFields(FieldWriter& writer) const override;

    unsigned ProcessMask() const override {
        // Names the class that last declared the method: Component itself means "not overridden".
        constexpr bool update = !std::is_same_v<decltype(&Derived::Update), void (Component::*)()>;
        constexpr bool late = !std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>;
        return (update ? 1u : 0u) | (late ? 2u : 0u);
    }

  private:
    void CheckList() const;
};

}  // namespace engine
