// The worker pool: every job runs once and its result is seen by the waiter, a waiter runs jobs no
// thread has taken, what a job throws reaches the waiter, a pool without threads runs jobs where they
// are given, and ending the pool runs the jobs still waiting.

#include "core/GWorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPoolThreadTest, EveryJobRunsOnceAndItsResultIsSeenByTheWaiter) {
    GWorkerPool pool(3);
    ASSERT_EQ(pool.GetThreadCount(), 3u);
    std::vector<long> sums(200, 0);
    std::vector<std::future<void>> done;
    for (size_t i = 0; i < sums.size(); ++i)
        done.push_back(pool.Run([&sums, i] {
            for (long k = 0; k <= static_cast<long>(i); ++k)
                sums[i] += k;
        }));
    for (size_t i = 0; i < sums.size(); ++i) {
        pool.Wait(done[i]);
        EXPECT_EQ(sums[i], static_cast<long>(i * (i + 1) / 2)) << i;
    }
}

TEST(WorkerPoolThreadTest, AWaiterRunsJobsNoThreadHasTaken) {
    // The only thread is held by the first job until the waiter has run the second one itself.
    GWorkerPool pool(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    std::future<void> holder = pool.Run([&] {
        holding = true;
        released.wait();
    });
    while (!holding)
        std::this_thread::yield();
    std::thread::id ranOn;
    std::future<void> second = pool.Run([&ranOn] { ranOn = std::this_thread::get_id(); });
    pool.Wait(second);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    release.set_value();
    pool.Wait(holder);
}

// A waiter with something to do meanwhile (a reader's progress window) does it while the job it waits
// for runs on a thread, not only once the job ended: here the job ends only after it was done thrice.
TEST(WorkerPoolThreadTest, AWaiterDoesItsOwnWorkMeanwhileWhileAThreadRunsTheJob) {
    GWorkerPool pool(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    std::future<void> held = pool.Run([&] {
        holding = true;
        // Bounded, so that a waiter that never calls back fails instead of hanging.
        released.wait_for(std::chrono::seconds(10));
    });
    while (!holding)
        std::this_thread::yield();
    int calls = 0;
    const auto start = std::chrono::steady_clock::now();
    pool.Wait(held, [&] {
        if (++calls == 3)
            release.set_value();
    });
    EXPECT_GE(calls, 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Jobs no thread has taken are still run by the waiter, with its work between them.
    GWorkerPool none(0);
    int ran = 0;
    std::future<void> done = none.Run([&ran] { ran = 1; });
    none.Wait(done, [] {});
    EXPECT_EQ(ran, 1);
}

TEST(WorkerPoolThreadTest, WhatAJobThrowsReachesTheWaiter) {
    for (const size_t threads : {size_t{0}, size_t{2}}) {
        GWorkerPool pool(threads);
        std::future<void> done = pool.Run([] { throw std::runtime_error("no room"); });
        EXPECT_THROW(pool.Wait(done), std::runtime_error) << threads;
        // The pool goes on.
        int ran = 0;
        std::future<void> next = pool.Run([&ran] { ran = 1; });
        pool.Wait(next);
        EXPECT_EQ(ran, 1);
    }
}

TEST(WorkerPoolThreadTest, APoolWithoutThreadsRunsJobsWhereTheyAreGiven) {
    GWorkerPool pool(0);
    std::thread::id ranOn;
    std::future<void> done = pool.Run([&ranOn] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

TEST(WorkerPoolThreadTest, EndingThePoolRunsTheJobsStillWaiting) {
    std::atomic<int> ran{0};
    {
        GWorkerPool pool(2);
        for (int i = 0; i < 50; ++i)
            pool.Run([&ran] {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                ++ran;
            });
    }
    EXPECT_EQ(ran, 50);
}

} // namespace
