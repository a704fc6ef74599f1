#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

namespace detail {
struct RoutineTask;
struct RoutinePromise;
}  // namespace detail

// A timed routine: a C++20 coroutine owned by a component and driven by the engine's
// scheduler. Write it as a member function returning engine::Routine and start it with
// Component::StartRoutine. Inside, suspend with
//   co_await engine::WaitForSeconds{t};   // game time; resumes in a later frame, t = 0 included
//   co_await engine::NextFrame{};         // the next frame's routine phase
//   co_await engine::EndOfFrame{};        // after rendering, this frame
//   co_await OtherRoutine(args);          // runs the child at once, to completion
// The scheduler is a trampoline: every resumption returns to it, so deep chains of waits never
// grow the native stack (no symmetric transfer; awaiters return bool).
class [[nodiscard]] Routine {
  public:
    using promise_type = detail::RoutinePromise;
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a child routine runs it synchronously up to its first suspension; the parent
    // resumes right after the child finishes (in the same scheduler pass).
    bool await_ready() const noexcept;
    bool await_suspend(Handle parent);
    void await_resume();

  private:
    void Reset();
    Handle h_;
};

namespace detail {
struct RoutinePromise {
    RoutineTask* task = nullptr;
    Routine::Handle parent;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Exceptions are never swallowed: they surface from the co_await of the parent, or from
    // StartRoutine / Engine::Step for a top-level routine.
    void unhandled_exception() { exception = std::current_exception(); }
};
}  // namespace detail

// Waits `seconds` of game (scaled) time: resumes in the routine phase of the first frame whose
// game clock is >= the clock at suspension + seconds, and never in the frame it suspended.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after rendering of the current frame (the next frame's, if that point has passed).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Names one started routine so it can be stopped; stays harmless after the routine ends.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id_ == b.id_; }

  private:
    std::uint64_t id_ = 0;
};

}  // namespace engine
