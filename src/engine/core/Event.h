#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefRemap.h"

namespace engine {

class Component;

namespace detail {
// Calls a method registered by name on `target` (a Component); a warning when it has none.
void CallNamedMethod(Object* target, const std::string& method);
// The same for a one-argument method (falls back to the method without arguments).
void CallNamedMethodWithArg(Object* target, const std::string& method, const std::type_info& type,
                            const void* arg);
}  // namespace detail

// A designer-wired event: listeners run in the order they were added.
// - Code listeners (AddListener) are plain callables; they belong to the object that added
//   them and are not copied when the owning component is copied (they capture the original).
// - Persistent listeners (AddPersistentListener) name a target component and one of its
//   registered methods; they are copied with the component, and Instantiate remaps the target
//   when it lies inside the copied subtree.
// Adding or removing listeners while the event runs is safe: the running invocation calls the
// listeners that were present when it began, minus any removed meanwhile.
template <class... Args>
class Event {
  public:
    using ListenerId = std::uint64_t;

    Event() = default;
    Event(const Event& o) { CopyPersistent(o); }
    Event& operator=(const Event& o) {
        if (this != &o) {
            for (auto& l : listeners_) l->removed = true;
            listeners_.clear();
            CopyPersistent(o);
        }
        return *this;
    }

    ListenerId AddListener(std::function<void(Args...)> fn) {
        auto l = std::make_shared<Listener>();
        l->id = ++nextId_;
        l->fn = std::move(fn);
        listeners_.push_back(std::move(l));
        return nextId_;
    }

    // The method gets the event's argument when the event has one and the target registered a
    // method taking that type (RegisterMethodWithArg); otherwise it is called without arguments.
    ListenerId AddPersistentListener(Component* target, std::string method) {
        auto l = std::make_shared<Listener>();
        l->id = ++nextId_;
        SetTarget(*l, target);
        l->method = std::move(method);
        l->persistent = true;
        listeners_.push_back(std::move(l));
        return nextId_;
    }
    // A designer-set argument: the method is always called with `value`.
    template <class V>
    ListenerId AddPersistentListener(Component* target, std::string method, V value) {
        ListenerId id = AddPersistentListener(target, std::move(method));
        listeners_.back()->fixed = [value](Object* t, const std::string& m) {
            detail::CallNamedMethodWithArg(t, m, typeid(V), &value);
        };
        return id;
    }

    bool RemoveListener(ListenerId id) {
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (listeners_[i]->id == id) {
                listeners_[i]->removed = true;
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& l : listeners_) l->removed = true;
        listeners_.clear();
    }

    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        // The snapshot keeps every listener alive while it runs, even if it removes itself.
        std::vector<std::shared_ptr<Listener>> snapshot = listeners_;
        for (auto& l : snapshot) {
            if (l->removed) continue;
            if (l->persistent) {
                Object* t = l->target.get();
                if (!t) continue;
                if (l->fixed) {
                    l->fixed(t, l->method);
                } else if constexpr (sizeof...(Args) == 1) {
                    CallWithFirst(t, l->method, args...);
                } else {
                    detail::CallNamedMethod(t, l->method);
                }
            } else if (l->fn) {
                l->fn(args...);
            }
        }
    }

    void RemapReferences(const RefRemap& remap) {
        for (auto& l : listeners_)
            if (l->persistent) remap(l->target);
    }

    // fn(target or null, method) for each designer-wired listener, in order.
    template <class F>
    void ForEachPersistentListener(F&& fn) const {
        for (const auto& l : listeners_)
            if (l->persistent) fn(static_cast<const Object*>(l->target.object()), l->method);
    }

  private:
    struct Listener {
        ListenerId id = 0;
        std::function<void(Args...)> fn;
        Ref<Object> target;
        std::string method;
        std::function<void(Object*, const std::string&)> fixed;  // call with a designer-set value
        bool persistent = false;
        bool removed = false;
    };

    template <class A>
    static void CallWithFirst(Object* t, const std::string& method, const A& a) {
        detail::CallNamedMethodWithArg(t, method, typeid(std::decay_t<A>), &a);
    }

    static void SetTarget(Listener& l, Component* target);

    void CopyPersistent(const Event& o) {
        nextId_ = o.nextId_;
        for (const auto& l : o.listeners_) {
            if (!l->persistent) continue;
            auto c = std::make_shared<Listener>(*l);
            listeners_.push_back(std::move(c));
        }
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    ListenerId nextId_ = 0;
};

namespace detail {
Object* AsObject(Component* c);
}  // namespace detail

template <class... Args>
void Event<Args...>::SetTarget(Listener& l, Component* target) {
    l.target = Ref<Object>(detail::AsObject(target));
}

}  // namespace engine
