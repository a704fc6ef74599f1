#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class StateReporter;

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

// Visits T's field list (or with `runtime`, its ENGINE_RUNTIME list) and those of the component
// classes it derives from, base first.
template <class T, bool runtime = false, class V, class... Objects>
void VisitFieldChain(V& visit, Objects&... objects) {
    using Parent = typename T::EngineFieldsParent_;
    using Above = std::conditional_t<std::is_void_v<Parent>, Component, Parent>;
    if constexpr (!std::is_void_v<Parent>) VisitFieldChain<Parent, runtime>(visit, objects...);
    if constexpr (!runtime) {
        T::VisitFields(visit, objects...);
    } else if constexpr (!std::is_same_v<typename T::EngineRuntimeTag_, typename Above::EngineRuntimeTag_>) {
        T::VisitRuntime(visit, objects...);
    }
}

struct SpanCollector {
    const char* base;
    FieldSpan* out;
    std::size_t count = 0;
    template <class F>
    void operator()(const char* name, const F& field) {
        out[count++] = {name, static_cast<std::size_t>(reinterpret_cast<const char*>(&field) - base),
                        sizeof(F), alignof(F)};
    }
};

// The place of each interface a component names in ENGINE_IMPLEMENTS.
template <class T, class... Interfaces>
void CollectInterfaces(SpanCollector& collect, const T& self, Implements<Interfaces...>) {
    static_assert(((std::is_polymorphic_v<Interfaces> && sizeof(Interfaces) == sizeof(void*)) && ...),
                  "an interface in ENGINE_IMPLEMENTS holds no data, only virtual functions");
    auto add = [&collect]<class I>(const I* part) {
        const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(part) - collect.base);
        collect.out[collect.count++] = {ShortTypeName(typeid(I)), offset, sizeof(I), alignof(I)};
    };
    (add(static_cast<const Interfaces*>(&self)), ...);
}

template <class... Interfaces>
constexpr std::size_t CountInterfaces(Implements<Interfaces...>) {
    return sizeof...(Interfaces);
}

template <class T>
constexpr std::size_t InterfaceCount() {
    if constexpr (requires { typename T::EngineInterfaces_; })
        return CountInterfaces(typename T::EngineInterfaces_{});
    else
        return 0;
}

struct SpanCounter {
    std::size_t count = 0;
    template <class F>
    void operator()(const char*, const F&) {
        ++count;
    }
};

// Checks once per type that the field lists of T cover all of T's members.
template <class T>
void CheckFieldList(const T& self) {
    static const bool checked = [&self] {
        SpanCounter counter;
        VisitFieldChain<T>(counter, self);
        VisitFieldChain<T, true>(counter, self);
        std::unique_ptr<FieldSpan[]> spans(new FieldSpan[counter.count + 2 + InterfaceCount<T>()]);
        const char* base = reinterpret_cast<const char*>(&self);
        SpanCollector collect{base, spans.get()};
        collect.out[collect.count++] = {"(Component)", 0, sizeof(Component), alignof(Component)};
        if constexpr (std::is_base_of_v<StateReporter, T>) {
            const auto* mixin = static_cast<const StateReporter*>(&self);
            collect.out[collect.count++] = {
                "(StateReporter)", static_cast<std::size_t>(reinterpret_cast<const char*>(mixin) - base),
                sizeof(void*), alignof(void*)};
        }
        if constexpr (InterfaceCount<T>() > 0)
            CollectInterfaces(collect, self, typename T::EngineInterfaces_{});
        VisitFieldChain<T>(collect, self);
        VisitFieldChain<T, true>(collect, self);
        CheckFieldSpans(ShortTypeName(typeid(T)), spans.get(), collect.count, 0, sizeof(T), alignof(T));
        return true;
    }();
    (void)checked;
}
}  // namespace detail

// CRTP helper: `class Foo : public engine::ComponentT<Foo> { ... ENGINE_FIELDS(a, b) };` gives
// TypeName() "Foo", and a Clone(), RemapReferences() and WriteFields() driven by the field list
// (engine/core/Fields.h). To derive from another component type, name it as Base:
// `class Bar : public engine::ComponentT<Bar, Foo>`; Bar's list then holds only Bar's own fields.
// Clone() default-constructs the copy (so methods registered in the constructor bind to the copy)
// and then copies the listed fields.
template <class Derived, class Base = Component>
class ComponentT : public Base {
  public:
    using Base::Base;
    // Whose field list comes before Derived's (void: none).
    using EngineFieldsParent_ = std::conditional_t<std::is_same_v<Base, Component>, void, Base>;

    using EngineTypeSelf_ = Derived;
    bool IsA(const void* tag) const override {
        return tag == &detail::TypeTag<Derived>::id || Base::IsA(tag);
    }

    const char* TypeName() const override {
        static const char* name = detail::ShortTypeName(typeid(Derived));
        return name;
    }

    std::unique_ptr<Component> Clone() const override {
        CheckList();
        const auto& self = static_cast<const Derived&>(*this);
        auto copy = std::make_unique<Derived>();
        copy->SetEnabledFlagForCopy(this->enabled());
        auto assign = [](const char*, auto& to, const auto& from) { to = from; };
        detail::VisitFieldChain<Derived>(assign, *copy, self);
        return copy;
    }

    void RemapReferences(const RefRemap& remap) override {
        auto visit = [&remap](const char*, auto& field) { remap(field); };
        detail::VisitFieldChain<Derived>(visit, static_cast<Derived&>(*this));
    }

    void WriteFields(FieldWriter& writer) const override {
        CheckList();
        auto visit = [&writer](const char* name, const auto& field) {
            detail::WriteField(writer, name, field);
        };
        detail::VisitFieldChain<Derived>(visit, static_cast<const Derived&>(*this));
    }

    unsigned ProcessMask() const override {
        // Names the class that last declared the method: Component itself means "not overridden".
        constexpr bool update = !std::is_same_v<decltype(&Derived::Update), void (Component::*)()>;
        constexpr bool late = !std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>;
        return (update ? 1u : 0u) | (late ? 2u : 0u);
    }

  private:
    void CheckList() const {
        static_assert(
            detail::HasFieldList<Derived> &&
                !std::is_same_v<typename Derived::EngineFieldsTag_, typename Base::EngineFieldsTag_>,
            "list the component's fields with ENGINE_FIELDS(...) (engine/core/Fields.h), "
            "ENGINE_FIELDS() when it has none");
        detail::CheckFieldList(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
