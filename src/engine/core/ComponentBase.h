#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class GameObject;
class RefRemap;
class Transform;
struct PointerEventData;

namespace detail {
struct RoutineTask;
// One address per type: what Component::IsA compares, so a component lookup needs no
// dynamic_cast (which resolves through type-name string compares).
template <class T>
struct TypeTag {
    static constexpr char id = 0;
};
// A component class that names itself as its tag's owner (ComponentT does, a plain base class
// with ENGINE_COMPONENT_BASE); a class that does not is looked up by dynamic_cast.
template <class T>
concept HasTypeTag = requires {
    typename T::EngineTypeSelf_;
}
&&std::is_same_v<typename T::EngineTypeSelf_, T>;
}  // namespace detail

// Base of all behaviour attached to a GameObject. Derive through ComponentT<Foo>
// (engine/core/ComponentT.h) to get TypeName() and Clone() for free. This header is the class
// alone, for headers that declare components; a component's .cpp includes engine/core/Component.h,
// which adds the field-list code, GameObject and the GetComponent conveniences.
//
// Lifecycle (driven by the engine): Awake once when the object is first active; OnEnable each
// time the component becomes active and enabled; Start once, in the Start phase after that, before
// the first Update; Update / LateUpdate each frame while active and enabled; OnDisable when it
// stops being active and enabled; OnDestroy once when destroyed (if it was awake).
class Component : public Object {
  public:
    Component() = default;
    // A copy is a fresh, unattached component: only the designer-facing state (fields of the
    // derived class, the enabled flag) is copied, never engine bookkeeping.
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component& o) {
        enabled_ = o.enabled_;
        return *this;
    }
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    // Application moments, sent to the components of every active object (Engine::Broadcast...):
    // the game is closing; the window or page gained/lost focus; it was sent to / back from the
    // background (a phone's home button, a hidden tab).
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    virtual void OnEndDrag(const PointerEventData& /*e*/) {}
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}

    virtual const char* TypeName() const { return "Component"; }
    // True when this component is a T or derives from it, for T with a type tag (detail::HasTypeTag).
    virtual bool IsA(const void* tag) const { return tag == &detail::TypeTag<Component>::id; }
    using EngineTypeSelf_ = Component;
    // The component as a T, or null: a type-tag test where T has one, else dynamic_cast.
    template <class T>
    static T* As(Component* c) {
        if constexpr (detail::HasTypeTag<T>)
            return c->IsA(&detail::TypeTag<T>::id) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    // The three users of a component's field list (ENGINE_FIELDS, implemented by ComponentT):
    // a copy for Instantiate (null when the type cannot be copied); pointing references at the
    // copies of their targets when those lie in the copied subtree; the fields for the dump.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    virtual void RemapReferences(const RefRemap& /*remap*/) {}
    virtual void WriteFields(FieldWriter& /*writer*/) const {}

    // The empty field list every list starts from (see ComponentT).
    struct EngineFieldsTag_ {};
    struct EngineRuntimeTag_ {};
    using EngineFieldsParent_ = void;
    template <class V, class... Objects>
    static void VisitFields(V& /*visit*/, Objects&... /*objects*/) {}
    template <class V, class... Objects>
    static void VisitRuntime(V& /*visit*/, Objects&... /*objects*/) {}

    // Per-frame work is opt-in: the engine visits a component in the Update (LateUpdate) walk
    // only when its class overrides Update (LateUpdate), so a still scene costs little. A
    // component with nothing to do for a while can leave the walk and come back; a change made
    // during a walk counts from the next walk.
    void SetProcessUpdate(bool on);
    void SetProcessLateUpdate(bool on);
    bool processUpdate() const;
    bool processLateUpdate() const;
    // Bit 0: the class overrides Update, bit 1: LateUpdate (ComponentT fills it in; a class
    // deriving Component directly is visited in both walks).
    virtual unsigned ProcessMask() const { return 3u; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // True once the engine destroyed the component (it may still be reachable for the rest of
    // the call that destroyed it).
    bool destroyed() const { return destroyed_; }

    // Routines. StartRoutine runs the body synchronously up to its first wait. Routines keep
    // running while the component is disabled; they stop when its object is deactivated or
    // destroyed. Starting one on an inactive object is refused (with a warning).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    // Safe from inside one of this component's routines: the caller runs on to its next wait.
    void StopAllRoutines();
    std::size_t runningRoutineCount() const;

    // Operations callable by name (invokes, persistent event listeners). Register them in the
    // constructor; Clone() re-runs the constructor, so copies get their own registrations.
    void RegisterMethod(std::string name, std::function<void()> fn);
    bool HasMethod(const std::string& name) const;
    // Calls the method now; false (and a warning) when there is none by that name.
    bool CallMethod(const std::string& name);
    // Methods taking one argument (a slider value, a designer-set number): registered with the
    // argument type, e.g. RegisterMethodWithArg<float>("SetVolume", [this](float v) { ... }).
    template <class A>
    void RegisterMethodWithArg(std::string name, std::function<void(A)> fn) {
        RegisterTyped(std::move(name), typeid(std::decay_t<A>), [fn = std::move(fn)](const void* arg) {
            fn(*static_cast<const std::decay_t<A>*>(arg));
        });
    }
    // Calls the one-argument method of that name and argument type; falls back to a method of that
    // name without arguments; false (and a warning) when there is neither.
    template <class A>
    bool CallMethod(const std::string& name, const A& arg) {
        return CallMethodWithArg(name, typeid(A), &arg);
    }
    bool CallMethodWithArg(const std::string& name, const std::type_info& type, const void* arg);

    // Delayed calls on game time; same due rule as WaitForSeconds. Deactivating or destroying the
    // object cancels them; disabling the component does not.
    void Invoke(const std::string& name, float delay);
    void InvokeRepeating(const std::string& name, float delay, float period);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Conveniences forwarding to the GameObject (defined in GameObject.h, which a caller includes).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  protected:
    void SetEnabledFlagForCopy(bool enabled) { enabled_ = enabled; }

  private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;

    void CancelTasks(bool routines, bool invokes, const std::string* method = nullptr);
    void ScheduleInvoke(const std::string& name, float delay, float period);
    void RegisterTyped(std::string name, const std::type_info& type, std::function<void(const void*)> fn);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool inStartQueue_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool pendingBuild_ = false;  // Awake/OnEnable wait for the open build scope to close
    // -1: as the class's ProcessMask says, else the value set.
    signed char processUpdate_ = -1;
    signed char processLateUpdate_ = -1;
    std::vector<detail::RoutineTask*> tasks_;
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
    struct TypedMethod {
        std::string name;
        const std::type_info* type;
        std::function<void(const void*)> fn;
    };
    std::vector<TypedMethod> typedMethods_;
};

}  // namespace engine

// For a component base class that derives Component directly (not through ComponentT), so that
// lookups of the base are tag tests too: `class Renderer : public Component {
// ENGINE_COMPONENT_BASE(Renderer, Component) ... };` (opens a public: section).
#define ENGINE_COMPONENT_BASE(Class, Base)                                     \
  public:                                                                      \
    using EngineTypeSelf_ = Class;                                             \
    bool IsA(const void* tag) const override {                                 \
        return tag == &::engine::detail::TypeTag<Class>::id || Base::IsA(tag); \
    }
