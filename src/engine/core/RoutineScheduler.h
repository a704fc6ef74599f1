#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Routine.h"

namespace engine {

class Clock;
class Component;

namespace detail {

enum class WaitKind : std::uint8_t { None, Frame, Seconds, EndOfFrame };

// One running routine (with its chain of nested children) or one pending invoke.
struct RoutineTask {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    bool isInvoke = false;
    // Routine: root owns the frame chain; current is the innermost frame that is suspended.
    Routine::Handle root;
    Routine::Handle current;
    // Invoke: method name and repeat period (repeating when period > 0).
    std::string method;
    double period = 0.0;
    bool repeating = false;

    WaitKind wait = WaitKind::None;
    double wakeTime = 0.0;
    std::int64_t suspendFrame = 0;
    std::int64_t eofFrame = 0;

    bool cancelled = false;  // stop requested; frames are destroyed once not running
    bool running = false;
    bool dead = false;    // frames gone; the record waits to leave its queue
    bool queued = false;  // sits in one of the scheduler's queues
};

}  // namespace detail

// Drives routines and invokes in the order they suspended. Frames are destroyed only when no
// code of theirs is on the stack: a stop requested from inside a routine marks it, and the
// routine is reaped when it next suspends or returns to the scheduler.
class RoutineScheduler {
  public:
    // Reads the engine's clock and frame phase; counts its calls into game code in `callDepth`
    // (the engine reclaims memory only when that is zero).
    RoutineScheduler(const Clock& clock, const FramePhase& phase, int& callDepth)
        : clock_(clock), phase_(phase), callDepth_(callDepth) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine synchronously up to its first suspension. Returns its id (the routine may
    // already be finished when this returns).
    std::uint64_t Start(Component* owner, Routine routine);
    std::uint64_t StartInvoke(Component* owner, std::string method, double delay, double period);

    void Cancel(detail::RoutineTask* task);
    // Destroys every routine and invoke at once (engine teardown; nothing may be running).
    void Clear();

    void RunDue();         // routine phase: due waits and invokes
    void RunEndOfFrame();  // end-of-frame waits

    std::size_t liveCount() const { return live_; }

    // Called by the awaiters.
    void SuspendSeconds(detail::RoutineTask* task, float seconds);
    void SuspendFrame(detail::RoutineTask* task);
    void SuspendEndOfFrame(detail::RoutineTask* task);

  private:
    detail::RoutineTask* NewTask(Component* owner);
    void Run(detail::RoutineTask* task);
    void Fire(detail::RoutineTask* task);
    void Kill(detail::RoutineTask* task);
    void Free(detail::RoutineTask* task);
    bool Due(const detail::RoutineTask* task) const;

    template <class F>
    void Guarded(F&& f) {
        ++callDepth_;
        struct Exit {
            int& d;
            ~Exit() { --d; }
        } exit{callDepth_};
        f();
    }

    const Clock& clock_;
    const FramePhase& phase_;
    int& callDepth_;
    std::deque<detail::RoutineTask> pool_;
    std::vector<detail::RoutineTask*> free_;
    std::vector<detail::RoutineTask*> waiting_;  // frame / seconds / invoke, in suspension order
    std::vector<detail::RoutineTask*> endOfFrame_;
    std::uint64_t nextId_ = 0;
    std::size_t live_ = 0;
};

}  // namespace engine
