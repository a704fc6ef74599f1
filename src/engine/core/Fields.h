#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

// One list of a component's fields, declared once next to them:
//
//     class Spinner : public engine::ComponentT<Spinner> {
//       public:
//         float speed = 90.f;
//         engine::Ref<engine::GameObject> target;
//         engine::Event<> OnTurn;
//         ENGINE_FIELDS(speed, target, OnTurn)
//
//       private:
//         int turns_ = 0;
//         ENGINE_RUNTIME(turns_)
//     };
//
// Instantiate copies exactly the ENGINE_FIELDS, re-points the references among them (Ref<>,
// pointers, events' persistent listeners, and lists or nested ENGINE_FIELDS structs of those) that
// lie in the copied subtree, and `hexpile sim` dumps them. ENGINE_RUNTIME names the state a
// copy starts afresh with (caches, running work, device handles): never copied nor dumped.
// Every data member is in one of the two; the first copy or dump of a type checks them against
// the class layout and throws std::logic_error naming the gap when a member is missing.
// An interface the component implements beside its component base is named with
// ENGINE_IMPLEMENTS (engine/core/ComponentT.h).
// Both macros open a `public:` section, so put them last in theirs (or follow with a label).
#define ENGINE_FIELDS(...)                                                 \
  public:                                                                  \
    struct EngineFieldsTag_ {};                                            \
    template <class EngineVisitor_, class... EngineObjects_>               \
    static void VisitFields([[maybe_unused]] EngineVisitor_& visit,        \
                            [[maybe_unused]] EngineObjects_&... objects) { \
        ENGINE_FIELDS_FOR_EACH_(ENGINE_FIELDS_VISIT_, __VA_ARGS__)         \
    }

#define ENGINE_RUNTIME(...)                                                 \
  public:                                                                   \
    struct EngineRuntimeTag_ {};                                            \
    template <class EngineVisitor_, class... EngineObjects_>                \
    static void VisitRuntime([[maybe_unused]] EngineVisitor_& visit,        \
                             [[maybe_unused]] EngineObjects_&... objects) { \
        ENGINE_FIELDS_FOR_EACH_(ENGINE_FIELDS_VISIT_, __VA_ARGS__)          \
    }

#define ENGINE_FIELDS_VISIT_(field) visit(#field, objects.field...);

// A for-each over macro arguments (up to 256 of them).
#define ENGINE_FIELDS_PARENS_ ()
#define ENGINE_FIELDS_EXPAND_(...) ENGINE_FIELDS_EXPAND3_(ENGINE_FIELDS_EXPAND3_(__VA_ARGS__))
#define ENGINE_FIELDS_EXPAND3_(...) ENGINE_FIELDS_EXPAND2_(ENGINE_FIELDS_EXPAND2_(__VA_ARGS__))
#define ENGINE_FIELDS_EXPAND2_(...) ENGINE_FIELDS_EXPAND1_(ENGINE_FIELDS_EXPAND1_(__VA_ARGS__))
#define ENGINE_FIELDS_EXPAND1_(...) ENGINE_FIELDS_EXPAND0_(ENGINE_FIELDS_EXPAND0_(__VA_ARGS__))
#define ENGINE_FIELDS_EXPAND0_(...) __VA_ARGS__
#define ENGINE_FIELDS_FOR_EACH_(macro, ...) \
    __VA_OPT__(ENGINE_FIELDS_EXPAND_(ENGINE_FIELDS_FOR_EACH_HELPER_(macro, __VA_ARGS__)))
#define ENGINE_FIELDS_FOR_EACH_HELPER_(macro, a1, ...) \
    macro(a1) __VA_OPT__(ENGINE_FIELDS_FOR_EACH_AGAIN_ ENGINE_FIELDS_PARENS_(macro, __VA_ARGS__))
#define ENGINE_FIELDS_FOR_EACH_AGAIN_() ENGINE_FIELDS_FOR_EACH_HELPER_

// Receives the fields of a component for the state dump. `name` is null for the items of a
// list. Values of types it has no form for are left out.
class FieldWriter {
  public:
    virtual ~FieldWriter() = default;
    virtual void Bool(const char* name, bool value) = 0;
    virtual void Int(const char* name, long long value) = 0;
    virtual void Number(const char* name, double value) = 0;
    virtual void Float(const char* name, float value) = 0;
    virtual void String(const char* name, const std::string& value) = 0;
    // Vectors, quaternions, colours.
    virtual void Numbers(const char* name, const float* values, int count) = 0;
    // A reference (null when unset or destroyed).
    virtual void Reference(const char* name, const Object* target) = 0;
    virtual void BeginList(const char* name) = 0;
    virtual void EndList() = 0;
    virtual void BeginGroup(const char* name) = 0;
    virtual void EndGroup() = 0;
};

namespace detail {

template <class T>
concept HasFieldList = requires {
    typename T::EngineFieldsTag_;
};

// A raw pointer to an engine object. Pointers to types this file cannot see (data held elsewhere,
// forward-declared) are left as they are.
template <class T>
concept ObjectPointer = std::is_pointer_v<T> && requires {
    sizeof(std::remove_pointer_t<T>);
} && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class T>
concept HandleLike = requires(const T& r) {
    { r.object() } -> std::convertible_to<const Object*>;
};

template <class T>
void WriteField(FieldWriter& w, const char* name, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Bool(name, v);
    } else if constexpr (std::is_enum_v<T>) {
        w.Int(name, static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T>) {
        w.Int(name, static_cast<long long>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(name, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        w.Number(name, static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(name, v);
    } else if constexpr (HandleLike<T>) {
        w.Reference(name, v.object());
    } else if constexpr (ObjectPointer<T>) {
        w.Reference(name, v);
    } else if constexpr (requires { v.r, v.g, v.b, v.a; }) {
        const float f[4] = {float(v.r), float(v.g), float(v.b), float(v.a)};
        w.Numbers(name, f, 4);
    } else if constexpr (requires { v.x, v.y, v.z, v.w; }) {
        const float f[4] = {float(v.x), float(v.y), float(v.z), float(v.w)};
        w.Numbers(name, f, 4);
    } else if constexpr (requires { v.x, v.y, v.z; }) {
        const float f[3] = {float(v.x), float(v.y), float(v.z)};
        w.Numbers(name, f, 3);
    } else if constexpr (requires { v.x, v.y; }) {
        const float f[2] = {float(v.x), float(v.y)};
        w.Numbers(name, f, 2);
    } else if constexpr (requires {
                             v.ForEachPersistentListener([](const Object*, const std::string&) {});
                         }) {
        w.BeginList(name);
        v.ForEachPersistentListener([&](const Object* target, const std::string& method) {
            w.BeginGroup(nullptr);
            w.Reference("target", target);
            w.String("method", method);
            w.EndGroup();
        });
        w.EndList();
    } else if constexpr (HasFieldList<T>) {
        w.BeginGroup(name);
        auto visit = [&w](const char* n, const auto& f) { WriteField(w, n, f); };
        T::VisitFields(visit, v);
        w.EndGroup();
    } else if constexpr (requires { v.first, v.second; }) {
        w.BeginList(name);
        WriteField(w, nullptr, v.first);
        WriteField(w, nullptr, v.second);
        w.EndList();
    } else if constexpr (requires { v.begin(), v.end(); }) {
        w.BeginList(name);
        for (const auto& item : v) WriteField(w, nullptr, item);
        w.EndList();
    }
    // Anything else (shared data assets, callables, handles of running work) is not dumped.
}

// Where each field of an object lies, to find members missing from its list.
struct FieldSpan {
    const char* name;
    std::size_t offset, size, align;
};
// Throws std::logic_error naming the type and the gap when the spans (sorted here) leave room
// for an unlisted member between `begin` (where the class's own members may start) and `size`.
void CheckFieldSpans(const char* typeName, FieldSpan* spans, std::size_t count, std::size_t begin,
                     std::size_t size, std::size_t align);

}  // namespace detail
}  // namespace engine
