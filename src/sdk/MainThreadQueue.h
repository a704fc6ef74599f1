#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
class Engine;
}

namespace sdk {

// The one way SDK answers reach the game. Work runs on the SDK worker thread; what it hands back
// runs on the main thread, at the engine's queue drain (frame step 2, before Update), never
// earlier than its due time on the engine's unscaled clock. So a fixed-step `sim` run sees every
// answer in the same frame on every run: a drain waits for work that is due but still running.
class MainThreadQueue {
  public:
    using Task = std::function<void()>;
    using Work = std::function<Task()>;

    static MainThreadQueue& Get();

    // Adds the drain to the engine (once per engine; later calls change nothing) and makes the
    // calling thread the main one. The first call for an engine empties the queue: answers meant
    // for an earlier engine are dropped.
    static void Install(engine::Engine& engine);

    // Runs `work` on the worker thread; the task it returns (if any) runs on the main thread at the
    // first drain whose time is >= due. Callable from any thread.
    void Submit(double due, Work work);
    // A task for the main thread, due at once (at the next drain) unless `due` says later.
    void Post(Task task, double due = 0);

    // Main thread: runs every task due by `now`, in order of due time, then of submission. Tasks
    // submitted while draining wait for a later drain.
    void Drain(double now);
    // Forgets every pending task (a new engine, a test's clean start).
    void Clear();

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    bool IsWorkerThread() const { return std::this_thread::get_id() == workerId_; }
    std::size_t pending() const;
    // Unscaled time of the installed engine (0 without one): the clock due times are read on.
    static double Now();

    ~MainThreadQueue();

  private:
    MainThreadQueue();
    void WorkerLoop();

    struct Entry {
        double due;
        bool ready;  // work finished (or none)
        Task task;
    };

    mutable std::mutex mutex_;
    std::condition_variable workReady_;  // worker: new work
    std::condition_variable workDone_;   // drain: a due entry became ready
    std::map<std::uint64_t, Entry> entries_;
    std::deque<std::pair<std::uint64_t, Work>> work_;
    std::uint64_t nextId_ = 1;
    bool stopping_ = false;
    std::thread::id mainThread_;
    std::thread::id workerId_;
    std::thread worker_;
};

}  // namespace sdk
