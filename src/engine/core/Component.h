#pragma once

// What a component's .cpp includes: the Component class (engine/core/ComponentBase.h), ComponentT,
// GameObject with the GetComponent conveniences, and the field-list code that copies, remaps,
// dumps and checks a component's fields. Headers include engine/core/ComponentT.h (or
// ComponentBase.h for a plain base class) and leave this to their .cpp:
//
//     // Spinner.cpp
//     #include "Spinner.h"
//     #include "engine/core/Component.h"
//     ENGINE_FIELD_CODE(Spinner);
//
// ENGINE_FIELD_CODE compiles Spinner's Clone(), RemapReferences() and WriteFields() in this file,
// where the types its fields point at can be complete. A component class defined inside a .cpp
// (a test's) needs only the include: the code is compiled where its vtable is.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/ComponentBase.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RefRemap.h"
#include "engine/core/Routine.h"

namespace engine {

class StateReporter;

namespace detail {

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

template <class Derived, class Base>
std::unique_ptr<Component> ComponentT<Derived, Base>::Clone() const {
    CheckList();
    const auto& self = static_cast<const Derived&>(*this);
    auto copy = std::make_unique<Derived>();
    copy->SetEnabledFlagForCopy(this->enabled());
    auto assign = [](const char*, auto& to, const auto& from) { to = from; };
    detail::VisitFieldChain<Derived>(assign, *copy, self);
    return copy;
}

template <class Derived, class Base>
void ComponentT<Derived, Base>::RemapReferences(const RefRemap& remap) {
    auto visit = [&remap](const char*, auto& field) { remap(field); };
    detail::VisitFieldChain<Derived>(visit, static_cast<Derived&>(*this));
}

template <class Derived, class Base>
void ComponentT<Derived, Base>::WriteFields(FieldWriter& writer) const {
    CheckList();
    auto visit = [&writer](const char* name, const auto& field) { detail::WriteField(writer, name, field); };
    detail::VisitFieldChain<Derived>(visit, static_cast<const Derived&>(*this));
}

template <class Derived, class Base>
void ComponentT<Derived, Base>::CheckList() const {
    static_assert(detail::HasFieldList<Derived> &&
                      !std::is_same_v<typename Derived::EngineFieldsTag_, typename Base::EngineFieldsTag_>,
                  "list the component's fields with ENGINE_FIELDS(...) (engine/core/Fields.h), "
                  "ENGINE_FIELDS() when it has none");
    detail::CheckFieldList(static_cast<const Derived&>(*this));
}

}  // namespace engine

// Compiles the field-list code of component class Class (one derived through ComponentT) in this
// .cpp. Write it once per class, outside any namespace, after including engine/core/Component.h:
// `ENGINE_FIELD_CODE(Morvane::CheckNeighbours);`.
#define ENGINE_FIELD_CODE(Class) template class ::engine::ComponentT<Class, Class::EngineComponentBase_>
