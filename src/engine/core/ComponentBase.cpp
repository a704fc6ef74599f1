/*
 * Implements the part of a component that does not depend on its concrete type: enabled state,
 * opting in to the per-frame walks, methods called by name, and routines with delayed calls. The
 * component holds flags, method tables and tasks_, while activation and scheduling go to the
 * Engine reached through gameObject_. Routines and invokes share tasks_ and are told apart by
 * isInvoke. A name must be registered before it is invoked, because scheduling looks it up first.
 */
#include "engine/core/ComponentBase.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/log/Log.h"

namespace engine {

namespace detail {

// A null target, or one that is not a Component, is skipped silently, since dynamic_cast then
// yields null.
void CallNamedMethod(Object* target, const std::string& method) {
    if (auto* c = dynamic_cast<Component*>(target)) c->CallMethod(method);
}

void CallNamedMethodWithArg(Object* target, const std::string& method, const std::type_info& type,
                            const void* arg) {
    if (auto* c = dynamic_cast<Component*>(target)) c->CallMethodWithArg(method, type, arg);
}

Object* AsObject(Component* c) {
    return c;
}

}  // namespace detail

Component::~Component() = default;

// The component must be attached: gameObject_ is dereferenced without a test.
Transform& Component::transform() const {
    return gameObject_->transform();
}

// gameObject_ is tested before its use, so an unattached component simply reports false.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy() &&
           !gameObject_->isTemplate();
}

// Negative means no explicit choice, so the class's mask decides. A class overriding only
// LateUpdate has mask 2: 2 & 1 is 0, so it stays out of this walk, while processLateUpdate sees 2
// & 2 and joins.
bool Component::processUpdate() const {
    return processUpdate_ < 0 ? (ProcessMask() & 1u) != 0 : processUpdate_ != 0;
}

bool Component::processLateUpdate() const {
    return processLateUpdate_ < 0 ? (ProcessMask() & 2u) != 0 : processLateUpdate_ != 0;
}

void Component::SetProcessUpdate(bool on) {
    // Only a repeated explicit choice returns early. The first call replaces -1 and marks the
    // lists dirty even when it agrees with the class's mask.
    if (processUpdate_ >= 0 && (processUpdate_ != 0) == on) return;
    processUpdate_ = on ? 1 : 0;
    if (gameObject_) gameObject_->engine().processListsDirty_ = true;
}

void Component::SetProcessLateUpdate(bool on) {
    if (processLateUpdate_ >= 0 && (processLateUpdate_ != 0) == on) return;
    processLateUpdate_ = on ? 1 : 0;
    if (gameObject_) gameObject_->engine().processListsDirty_ = true;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the engine is told, so code run by Activate or Deactivate reads the new value.
    // An unattached or destroyed component keeps the flag but triggers nothing.
    enabled_ = enabled;
    if (!gameObject_ || destroyed_ || gameObject_->destroyed_) return;
    Engine& e = gameObject_->engine();
    e.NoteStructure(gameObject_);
    if (enabled)
        e.Activate(this);
    else
        e.Deactivate(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    // enabled_ is not part of this test, so a disabled component on an active object may still
    // start routines.
    if (!gameObject_ || destroyed_ || gameObject_->destroyed_ || gameObject_->isTemplate() ||
        !gameObject_->activeInHierarchy()) {
        Log::Warning(std::string("Routine couldn't be started on ") + TypeName() + " because '" +
                     (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive or destroyed");
        return {};
    }
    Engine& e = gameObject_->engine();
    std::uint64_t id = 0;
    // The id is assigned only when Start returns; if it throws, id keeps its 0.
    e.Guarded([&] { id = e.routines().Start(this, std::move(routine)); });
    return RoutineHandle(id);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    // Only this component's own tasks are searched, so a handle to another component's routine has
    // no effect. The loop ends right after Cancel, which may have removed entries from tasks_.
    for (detail::RoutineTask* t : tasks_) {
        if (t->id == handle.id() && !t->isInvoke) {
            gameObject_->engine().routines().Cancel(t);
            return;
        }
    }
}

void Component::StopAllRoutines() {
    CancelTasks(true, false);
}

std::size_t Component::runningRoutineCount() const {
    std::size_t n = 0;
    for (const detail::RoutineTask* t : tasks_)
        if (!t->isInvoke && !t->cancelled) ++n;
    return n;
}

// The two flags select which kinds of task to cancel. A method name narrows the choice to invokes
// of that name and rules out routines altogether.
void Component::CancelTasks(bool routines, bool invokes, const std::string* method) {
    // Returning here also avoids touching gameObject_, which is null on an unattached component.
    if (tasks_.empty()) return;
    // Cancel may remove entries from tasks_, so walk a copy.
    std::vector<detail::RoutineTask*> copy = tasks_;
    RoutineScheduler& s = gameObject_->engine().routines();
    for (detail::RoutineTask* t : copy) {
        if (t->cancelled) continue;
        if (t->isInvoke ? !invokes : !routines) continue;
        if (method && (!t->isInvoke || t->method != *method)) continue;
        s.Cancel(t);
    }
}

// Names stay unique: registering one again replaces its function in place.
void Component::RegisterMethod(std::string name, std::function<void()> fn) {
    for (auto& m : methods_) {
        if (m.first == name) {
            m.second = std::move(fn);
            return;
        }
    }
    methods_.emplace_back(std::move(name), std::move(fn));
}

bool Component::HasMethod(const std::string& name) const {
    for (const auto& m : methods_)
        if (m.first == name) return true;
    return false;
}

bool Component::CallMethod(const std::string& name) {
    for (const auto& m : methods_) {
        if (m.first == name) {
            // Copy: the method may register or replace methods while it runs.
            std::function<void()> fn = m.second;
            if (gameObject_) {
                gameObject_->engine().Guarded([&] { fn(); });
            } else {
                fn();
            }
            // True means the name was found, whatever the method itself did.
            return true;
        }
    }
    Log::Warning(std::string("Method ") + TypeName() + "." + name +
                 " couldn't be called: it is not registered");
    return false;
}

void Component::RegisterTyped(std::string name, const std::type_info& type,
                              std::function<void(const void*)> fn) {
    for (auto& m : typedMethods_) {
        // Name and argument type together form the key, so "SetVolume" for float and for int are
        // separate entries.
        if (m.name == name && *m.type == type) {
            m.fn = std::move(fn);
            return;
        }
    }
    typedMethods_.push_back({std::move(name), &type, std::move(fn)});
}

// Types must match exactly, with no conversion: an int 3 does not reach a method registered for
// float. It falls through to the version without arguments, and the value is dropped.
bool Component::CallMethodWithArg(const std::string& name, const std::type_info& type, const void* arg) {
    for (const auto& m : typedMethods_) {
        if (m.name == name && *m.type == type) {
            std::function<void(const void*)> fn = m.fn;
            if (gameObject_) {
                gameObject_->engine().Guarded([&] { fn(arg); });
            } else {
                fn(arg);
            }
            return true;
        }
    }
    return CallMethod(name);
}

void Component::Invoke(const std::string& name, float delay) {
    ScheduleInvoke(name, delay, 0.0f);
}

void Component::InvokeRepeating(const std::string& name, float delay, float period) {
    // Written as a negation so that NaN is refused along with zero and negative periods.
    if (!(period > 0.0f)) {
        Log::Error(std::string("InvokeRepeating of ") + TypeName() + "." + name + ": the period must be > 0");
        return;
    }
    ScheduleInvoke(name, delay, period);
}

void Component::ScheduleInvoke(const std::string& name, float delay, float period) {
    // Only methods without arguments count here; one registered solely with an argument type is
    // refused.
    if (!HasMethod(name)) {
        Log::Warning(std::string("Trying to invoke ") + TypeName() + "." + name + ": no method by that name");
        return;
    }
    if (!gameObject_ || destroyed_ || gameObject_->destroyed_ || gameObject_->isTemplate() ||
        !gameObject_->activeInHierarchy()) {
        Log::Warning(std::string("Invoke of ") + TypeName() + "." + name + " refused: '" +
                     (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive or destroyed");
        return;
    }
    // A negative delay is raised to zero, so -0.5 is scheduled like 0. A period of 0 comes from
    // Invoke, since InvokeRepeating rejects it.
    gameObject_->engine().routines().StartInvoke(this, name, delay < 0.0f ? 0.0 : delay, period);
}

void Component::CancelInvoke(const std::string& name) {
    CancelTasks(false, true, &name);
}

void Component::CancelInvoke() {
    CancelTasks(false, true);
}

bool Component::IsInvoking(const std::string& name) const {
    // Cancelled tasks can still be in the list, so they are skipped.
    for (const detail::RoutineTask* t : tasks_)
        if (t->isInvoke && !t->cancelled && t->method == name) return true;
    return false;
}

bool Component::IsInvoking() const {
    for (const detail::RoutineTask* t : tasks_)
        if (t->isInvoke && !t->cancelled) return true;
    return false;
}

}  // namespace engine
