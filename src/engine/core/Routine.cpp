#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void Routine::Reset() {
    if (h_) h_.destroy();
    h_ = {};
}

bool Routine::await_ready() const noexcept {
    return !h_ || h_.done();
}

bool Routine::await_suspend(Handle parent) {
    detail::RoutineTask* task = parent.promise().task;
    auto& p = h_.promise();
    p.parent = parent;
    p.task = task;
    if (task) task->current = h_;
    // Run the child here, up to its first suspension. This nests one native frame per level of
    // `co_await child` only; resumptions after a wait always come from the scheduler's loop.
    h_.resume();
    if (h_.done()) {
        if (task) task->current = parent;
        return false;
    }
    return true;
}

void Routine::await_resume() {
    if (h_ && h_.done() && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
}

bool WaitForSeconds::await_suspend(Routine::Handle h) const {
    detail::RoutineTask* task = h.promise().task;
    if (task && !task->cancelled) task->owner->gameObject().engine().routines().SuspendSeconds(task, seconds);
    return true;
}

bool NextFrame::await_suspend(Routine::Handle h) const {
    detail::RoutineTask* task = h.promise().task;
    if (task && !task->cancelled) task->owner->gameObject().engine().routines().SuspendFrame(task);
    return true;
}

bool EndOfFrame::await_suspend(Routine::Handle h) const {
    detail::RoutineTask* task = h.promise().task;
    if (task && !task->cancelled) task->owner->gameObject().engine().routines().SuspendEndOfFrame(task);
    return true;
}

}  // namespace engine
