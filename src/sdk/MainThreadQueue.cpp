/*
 * Work runs on one worker thread and returns a Task, which Drain later runs on the thread that
 * calls it. Each submission has an entry with a due time, keyed by a rising id, that becomes ready
 * when the worker delivers its Task; Post adds an entry that is ready at once. Install hooks Drain
 * into the engine's frame, and due times are measured on the same unscaled clock that Now() reads.
 * One mutex guards the entries, the work list and the stop flag.
 */
#include "sdk/MainThreadQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace sdk {

namespace {

// Drains the queue at step 2 of every frame of the engine it was added to.
struct QueuePump : engine::Subsystem {
    explicit QueuePump(engine::Engine& e) : engine(e) {}
    void OnInput() override { MainThreadQueue::Get().Drain(engine.clock().unscaledTime()); }
    engine::Engine& engine;
};

}  // namespace

MainThreadQueue& MainThreadQueue::Get() {
    static MainThreadQueue queue;
    return queue;
}

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {
#ifndef __EMSCRIPTEN__
    worker_ = std::thread([this] { WorkerLoop(); });
    workerId_ = worker_.get_id();
#endif
}

MainThreadQueue::~MainThreadQueue() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    workReady_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void MainThreadQueue::Install(engine::Engine& engine) {
    MainThreadQueue& q = Get();
    q.mainThread_ = std::this_thread::get_id();
    if (engine.GetSubsystem<QueuePump>()) return;  // several services share the one drain
    // Entries left from an earlier engine have due times on that engine's clock, so they are
    // dropped before this one starts draining.
    q.Clear();
    engine.AddSubsystem<QueuePump>(engine);
}

double MainThreadQueue::Now() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->clock().unscaledTime() : 0.0;
}

void MainThreadQueue::Submit(double due, Work work) {
#ifdef __EMSCRIPTEN__
    // No threads in the browser build: the work runs here, the answer still waits for a drain.
    Post(work ? work() : Task{}, due);
#else
    {
        std::lock_guard lock(mutex_);
        std::uint64_t id = nextId_++;
        // The entry and its work are added under one lock, so the worker cannot pick up a job
        // before its entry exists.
        entries_.emplace(id, Entry{due, false, {}});
        work_.emplace_back(id, std::move(work));
    }
    workReady_.notify_one();
#endif
}

void MainThreadQueue::Post(Task task, double due) {
    std::lock_guard lock(mutex_);
    entries_.emplace(nextId_++, Entry{due, true, std::move(task)});
}

void MainThreadQueue::WorkerLoop() {
    for (;;) {
        std::pair<std::uint64_t, Work> job;
        {
            std::unique_lock lock(mutex_);
            workReady_.wait(lock, [this] { return stopping_ || !work_.empty(); });
            // Stopping wins over queued work: jobs not yet begun are abandoned.
            if (stopping_) return;
            job = std::move(work_.front());
            work_.pop_front();
        }
        // Runs without the lock, so a job may itself call Submit or Post. Empty work still yields
        // an empty Task, so its entry becomes ready and Drain does not wait on it forever.
        Task task = job.second ? job.second() : Task{};
        {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(job.first);
            if (it != entries_.end()) {  // gone after a Clear: the answer is dropped
                it->second.task = std::move(task);
                it->second.ready = true;
            }
        }
        workDone_.notify_all();
    }
}

void MainThreadQueue::Drain(double now) {
    std::vector<Task> run;
    {
        std::unique_lock lock(mutex_);
        // Waiting releases the lock, so new entries can arrive meanwhile. Ids from this value on
        // are left for the next drain.
        const std::uint64_t last = nextId_;
        auto dueNotReady = [&] {
            for (const auto& [id, e] : entries_)
                if (id < last && e.due <= now && !e.ready) return true;
            return false;
        };
        // Worker jobs are short (no real network): waiting keeps fixed-step runs repeatable.
        workDone_.wait(lock, [&] { return stopping_ || !dueNotReady(); });
        std::vector<std::pair<double, std::uint64_t>> order;
        for (const auto& [id, e] : entries_)
            if (id < last && e.due <= now && e.ready) order.emplace_back(e.due, id);
        // Sorts by due time, then by id: (2.0, 5), (1.5, 7), (2.0, 3) run as 7, 3, 5.
        std::sort(order.begin(), order.end());
        run.reserve(order.size());
        for (const auto& [due, id] : order) {
            auto it = entries_.find(id);
            if (it->second.task) run.push_back(std::move(it->second.task));
            entries_.erase(it);
        }
    }
    // Runs after the lock is released, because tasks may call Submit or Post, which take it
    // themselves.
    for (Task& t : run) t();
}

// nextId_ is not reset, so a job still running cannot deliver its answer into a newer entry.
void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    work_.clear();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace sdk
