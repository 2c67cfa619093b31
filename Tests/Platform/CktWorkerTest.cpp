/*
 * Runs work on other threads and checks that completions wait for the main thread to ask for them,
 * that throwing work still completes, and that waiting ends at its time limit.
 */
#include <Foundation/CktWorker.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(CktWorkerTest, WorkRunsAwayAndCompletesOnTheMainThread)
{
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> workers;
    std::vector<std::thread::id> completions;
    // The work may run on several threads at once and needs the lock; completions is touched by
    // the main thread alone and does not.
    std::mutex guard;
    for (int i = 0; i < 3; ++i) {
        CktWorker::Run(
            [&] {
                std::lock_guard<std::mutex> lock(guard);
                workers.push_back(std::this_thread::get_id());
            },
            [&] { completions.push_back(std::this_thread::get_id()); });
    }
    // Nothing completes before the main context is iterated.
    EXPECT_TRUE(completions.empty());
    // Work counts as pending until its completion has run, even if the work itself is already
    // done.
    EXPECT_EQ(3, CktWorker::GetPendingCount());
    EXPECT_EQ(0, CktWorker::RunPendingCompletions(10.0));
    ASSERT_EQ(3u, workers.size());
    ASSERT_EQ(3u, completions.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(main, workers[i]);
        EXPECT_EQ(main, completions[i]);
    }
}

TEST(CktWorkerTest, FailedWorkStillCompletesAndWaitingIsBounded)
{
    bool completed = false;
    CktWorker::Run([] { throw std::runtime_error("failed"); }, [&] { completed = true; });
    EXPECT_EQ(0, CktWorker::RunPendingCompletions(10.0));
    EXPECT_TRUE(completed);

    std::atomic<bool> release {false};
    CktWorker::Run([&] {
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }, nullptr);
    // The work loops until release is set, so the wait times out with one item left. It must be
    // drained before the test returns, because it refers to the local release.
    EXPECT_EQ(1, CktWorker::RunPendingCompletions(0.05));
    release = true;
    EXPECT_EQ(0, CktWorker::RunPendingCompletions(10.0));
}
