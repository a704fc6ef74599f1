#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/ComponentBase.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {

using detail::RoutineTask;
using detail::WaitKind;

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineTask* RoutineScheduler::NewTask(Component* owner) {
    RoutineTask* t;
    if (!free_.empty()) {
        t = free_.back();
        free_.pop_back();
        *t = RoutineTask{};
    } else {
        pool_.emplace_back();
        t = &pool_.back();
    }
    t->id = ++nextId_;
    t->owner = owner;
    owner->tasks_.push_back(t);
    ++live_;
    return t;
}

std::uint64_t RoutineScheduler::Start(Component* owner, Routine routine) {
    RoutineTask* t = NewTask(owner);
    t->root = routine.Release();
    t->current = t->root;
    t->root.promise().task = t;
    const std::uint64_t id = t->id;
    Run(t);
    return id;
}

std::uint64_t RoutineScheduler::StartInvoke(Component* owner, std::string method, double delay,
                                            double period) {
    RoutineTask* t = NewTask(owner);
    t->isInvoke = true;
    t->method = std::move(method);
    t->period = period;
    t->repeating = period > 0.0;
    t->wait = WaitKind::Seconds;
    t->wakeTime = clock_.time() + (delay > 0.0 ? delay : 0.0);
    t->suspendFrame = clock_.frameCount();
    t->queued = true;
    waiting_.push_back(t);
    return t->id;
}

void RoutineScheduler::SuspendSeconds(RoutineTask* t, float seconds) {
    t->wait = WaitKind::Seconds;
    // A NaN or negative wait would never (or always) be due: it counts as 0, one frame.
    if (!(seconds > 0.0f)) seconds = 0.0f;
    t->wakeTime = clock_.time() + static_cast<double>(seconds);
    t->suspendFrame = clock_.frameCount();
    t->queued = true;
    waiting_.push_back(t);
}

void RoutineScheduler::SuspendFrame(RoutineTask* t) {
    t->wait = WaitKind::Frame;
    t->suspendFrame = clock_.frameCount();
    t->queued = true;
    waiting_.push_back(t);
}

void RoutineScheduler::SuspendEndOfFrame(RoutineTask* t) {
    t->wait = WaitKind::EndOfFrame;
    // Before this frame's end-of-frame point: this frame. During or after it (or between frames):
    // the next frame's.
    const FramePhase p = phase_;
    const bool before = p != FramePhase::Idle && p < FramePhase::EndOfFrame;
    t->eofFrame = clock_.frameCount() + (before ? 0 : 1);
    t->queued = true;
    endOfFrame_.push_back(t);
}

bool RoutineScheduler::Due(const RoutineTask* t) const {
    const std::int64_t frame = clock_.frameCount();
    switch (t->wait) {
        case WaitKind::Frame:
            return frame > t->suspendFrame;
        case WaitKind::Seconds:
            return frame > t->suspendFrame && clock_.time() >= t->wakeTime;
        case WaitKind::EndOfFrame:
            return frame >= t->eofFrame;
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::Run(RoutineTask* t) {
    t->running = true;
    t->wait = WaitKind::None;
    std::exception_ptr error;
    bool finished = false;
    try {
        for (;;) {
            Routine::Handle h = t->current;
            h.resume();
            if (!h.done()) break;  // suspended on a wait (or on a child)
            Routine::Handle parent = h.promise().parent;
            if (!parent) {
                finished = true;
                error = h.promise().exception;
                break;
            }
            // The child is done: continue its parent, which rethrows the child's exception from
            // its co_await if there was one. The child's frame is freed by the parent's Routine.
            t->current = parent;
            if (t->cancelled) break;
        }
    } catch (...) {
        // Only an exception out of a parent's await_resume chain can land here.
        error = std::current_exception();
        finished = true;
    }
    t->running = false;
    if (finished || t->cancelled) Kill(t);
    if (error) {
        Log::Error("A routine ended with an exception");
        std::rethrow_exception(error);
    }
}

void RoutineScheduler::Fire(RoutineTask* t) {
    t->running = true;
    t->wait = WaitKind::None;
    // Copy: the call may cancel (and recycle) this invoke.
    const std::string method = t->method;
    Component* owner = t->owner;
    try {
        owner->CallMethod(method);
    } catch (...) {
        t->running = false;
        Kill(t);
        throw;
    }
    t->running = false;
    if (t->cancelled || !t->repeating) {
        Kill(t);
        return;
    }
    t->wait = WaitKind::Seconds;
    t->wakeTime += t->period;
    t->suspendFrame = clock_.frameCount();
    t->queued = true;
    waiting_.push_back(t);
}

void RoutineScheduler::Cancel(RoutineTask* t) {
    if (t->dead) return;
    t->cancelled = true;
    if (!t->running) Kill(t);
}

void RoutineScheduler::Kill(RoutineTask* t) {
    if (t->dead) return;
    t->dead = true;
    t->cancelled = true;
    if (t->root) {
        Routine::Handle root = t->root;
        t->root = {};
        t->current = {};
        root.destroy();  // frees the nested children through their Routine objects
    }
    if (t->owner) {
        auto& list = t->owner->tasks_;
        auto it = std::find(list.begin(), list.end(), t);
        if (it != list.end()) list.erase(it);
        t->owner = nullptr;
    }
    --live_;
    if (!t->queued) Free(t);
}

void RoutineScheduler::Free(RoutineTask* t) {
    t->method.clear();
    free_.push_back(t);
}

namespace {

// Runs `run` over the tasks of `queue` that are due, in queue order. Tasks suspending again while
// the pass runs go to the back of the queue (after everything already waiting), as do new ones.
template <class DueFn, class RunFn>
void Pass(std::vector<RoutineTask*>& queue, DueFn due, RunFn run, std::vector<RoutineTask*>& freed) {
    std::vector<RoutineTask*> current;
    current.swap(queue);
    std::vector<RoutineTask*> kept;
    kept.reserve(current.size());
    std::size_t i = 0;
    try {
        for (; i < current.size(); ++i) {
            RoutineTask* t = current[i];
            t->queued = false;
            if (t->dead) {
                freed.push_back(t);
                continue;
            }
            if (!due(t)) {
                t->queued = true;
                kept.push_back(t);
                continue;
            }
            run(t);
        }
    } catch (...) {
        // Put back what was not visited so no routine is lost, then let the error through.
        for (++i; i < current.size(); ++i) kept.push_back(current[i]);
        kept.insert(kept.end(), queue.begin(), queue.end());
        queue.swap(kept);
        throw;
    }
    kept.insert(kept.end(), queue.begin(), queue.end());
    queue.swap(kept);
}

}  // namespace

void RoutineScheduler::RunDue() {
    std::vector<RoutineTask*> freed;
    Pass(
        waiting_, [this](const RoutineTask* t) { return Due(t); },
        [this](RoutineTask* t) {
            if (t->isInvoke)
                Guarded([&] { Fire(t); });
            else
                Guarded([&] { Run(t); });
        },
        freed);
    for (RoutineTask* t : freed) Free(t);
}

void RoutineScheduler::RunEndOfFrame() {
    std::vector<RoutineTask*> freed;
    Pass(
        endOfFrame_, [this](const RoutineTask* t) { return Due(t); },
        [this](RoutineTask* t) { Guarded([&] { Run(t); }); }, freed);
    for (RoutineTask* t : freed) Free(t);
}

void RoutineScheduler::Clear() {
    for (RoutineTask& t : pool_) {
        if (t.dead) continue;
        t.dead = true;
        if (t.root) t.root.destroy();
        t.root = {};
        t.owner = nullptr;
    }
    waiting_.clear();
    endOfFrame_.clear();
    free_.clear();
    pool_.clear();
    live_ = 0;
}

}  // namespace engine
