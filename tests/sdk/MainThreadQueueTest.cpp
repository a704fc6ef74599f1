/*
 * Drives the queue through a real engine whose clock moves only when a test steps it, so due times
 * are exact and nothing sleeps. Submitted work runs on a worker thread and returns a task; that
 * task, like posted ones, runs on the main thread during a later step.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "sdk/MainThreadQueue.h"

namespace {

using sdk::MainThreadQueue;

class MainThreadQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { MainThreadQueue::Install(engine); }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    engine::Engine engine;
    // Bound before SetUp runs and used across installs, so Get must give the same object whichever
    // engine is installed.
    MainThreadQueue& q = MainThreadQueue::Get();
};

TEST_F(MainThreadQueueTest, WorkRunsOnTheWorkerAndItsAnswerOnTheMainThreadAtItsDueTime) {
    std::thread::id workThread, answerThread;
    std::vector<double> answeredAt;
    q.Submit(MainThreadQueue::Now() + 0.35, [&]() -> MainThreadQueue::Task {
        workThread = std::this_thread::get_id();
        return [&] {
            answerThread = std::this_thread::get_id();
            answeredAt.push_back(engine.clock().unscaledTime());
        };
    });
    // Nothing here waits for the worker, so the step that reaches 0.35 s must itself hold until
    // the answer exists.
    Frames(3);  // 0.3 s: not yet due
    EXPECT_TRUE(answeredAt.empty());
    Frames(1);
    ASSERT_EQ(answeredAt.size(), 1u);
    EXPECT_NEAR(answeredAt[0], 0.4, 1e-6);
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(answerThread, std::this_thread::get_id());
}

TEST_F(MainThreadQueueTest, AnswersRunInDueOrderThenSubmissionOrder) {
    std::vector<int> order;
    const double now = MainThreadQueue::Now();
    q.Submit(now + 0.2, [&]() -> MainThreadQueue::Task { return [&] { order.push_back(1); }; });
    q.Submit(now + 0.1, [&]() -> MainThreadQueue::Task { return [&] { order.push_back(2); }; });
    q.Post([&] { order.push_back(3); }, now + 0.1);
    // No due time means due at once, so 4 comes first; 2 and 3 tie at 0.1 and keep submission
    // order; 1 waits for 0.2.
    q.Post([&] { order.push_back(4); });
    Frames(3);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 1}));
}

TEST_F(MainThreadQueueTest, TasksPostedFromATaskOrAnotherThreadWaitForALaterDrain) {
    int runs = 0;
    q.Post([&] {
        ++runs;
        q.Post([&] { ++runs; });  // a handler that triggers another answer
    });
    // The join puts this post in the queue before the frame, which makes the count of 2 certain.
    std::thread([&] { q.Post([&] { ++runs; }); }).join();
    Frames(1);
    EXPECT_EQ(runs, 2);
    Frames(1);
    EXPECT_EQ(runs, 3);
}

TEST_F(MainThreadQueueTest, ANewEngineDropsAnswersMeantForTheOldOne) {
    bool ran = false;
    q.Submit(MainThreadQueue::Now() + 0.05, [&]() -> MainThreadQueue::Task { return [&] { ran = true; }; });
    {
        engine::Engine other;
        MainThreadQueue::Install(other);  // first install on this engine: a clean queue
        MainThreadQueue::Install(other);  // a second service on the same engine keeps it
        other.Step(0.1f);
    }
    MainThreadQueue::Install(engine);  // already installed here: nothing is cleared
    // Brings the first engine to 0.2 s, past the 0.05 s due time, so a kept answer would have run.
    Frames(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(q.pending(), 0u);
}

}  // namespace
