/*
 * Runs jobs on a fixed set of threads fed from one queue. Run wraps a job in a packaged task,
 * queues it under fMutex and hands back its future; Serve, the loop of each thread, takes jobs
 * from the front, and both forms of Wait help with the queue until their own future is ready.
 * fQueued and fEndingSeen repeat the locked state so that Serve can watch for work without the
 * lock.
 */
#include "core/GWorkerPool.h"

#include <algorithm>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// A moment's pause in a loop that waits for another thread.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

GWorkerPool& GWorkerPool::Shared() {
    // hardware_concurrency may answer 0; raising it to 1 first keeps the subtraction from
    // wrapping. One processor gives 0 threads, 4 give 3, 16 give 7.
    static GWorkerPool pool(std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u) - 1, 7));
    return pool;
}

GWorkerPool::GWorkerPool(size_t threadCount) {
    fThreads.reserve(threadCount);
    for (size_t i = 0; i < threadCount; ++i) {
        try {
            fThreads.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            break; // fewer threads than asked for; with none, jobs run where they are given
        }
    }
}

GWorkerPool::~GWorkerPool() {
    {
        // Set under the lock, so that a thread between testing its wait condition and falling
        // asleep cannot miss the wake.
        std::lock_guard<std::mutex> lock(fMutex);
        fEnding = true;
    }
    fEndingSeen.store(true, std::memory_order_release);
    fWake.notify_all();
    for (std::thread& thread : fThreads)
        thread.join();
}

std::future<void> GWorkerPool::Run(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    if (fThreads.empty()) {
        task();
        return done;
    }
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fJobs.push_back(std::move(task));
        fQueued.store(fJobs.size(), std::memory_order_release);
        // A thread looking for work takes the job without being woken.
        wake = fSleeping > 0 && fJobs.size() > fLooking.load(std::memory_order_acquire);
    }
    if (wake)
        fWake.notify_one();
    return done;
}

bool GWorkerPool::TakeJob(std::packaged_task<void()>& task) {
    std::lock_guard<std::mutex> lock(fMutex);
    if (fJobs.empty())
        return false;
    task = std::move(fJobs.front());
    fJobs.pop_front();
    fQueued.store(fJobs.size(), std::memory_order_release);
    return true;
}

void GWorkerPool::Wait(std::future<void>& done) {
    std::packaged_task<void()> task;
    // Helping here lets a job wait for another job even when every thread is busy. Once the queue
    // is empty, get() blocks for the rest; it also uses up the future, so wait on each future
    // once.
    while (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready && TakeJob(task))
        task();
    done.get();
}

void GWorkerPool::Wait(std::future<void>& done, const std::function<void()>& meanwhile) {
    if (!meanwhile) {
        Wait(done);
        return;
    }
    constexpr auto kMeanwhile = std::chrono::milliseconds(10);
    std::packaged_task<void()> task;
    while (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        // A job taken here runs to its end before meanwhile is called again.
        if (TakeJob(task))
            task();
        else
            done.wait_for(kMeanwhile);
        meanwhile();
    }
    done.get();
}

void GWorkerPool::Serve() {
    for (;;) {
        // Jobs often come in a stream: a thread that has just finished one looks for the next for a
        // short while before it sleeps, which spares the giver waking it.
        const auto lookUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        fLooking.fetch_add(1, std::memory_order_acq_rel);
        while (fQueued.load(std::memory_order_acquire) == 0 && !fEndingSeen.load(std::memory_order_acquire) &&
               std::chrono::steady_clock::now() < lookUntil)
            Pause();
        std::packaged_task<void()> task;
        {
            std::unique_lock<std::mutex> lock(fMutex);
            // Given up under the same lock that Run holds while it compares: a thread counted
            // there as looking has yet to test fJobs, so it will see the new job.
            fLooking.fetch_sub(1, std::memory_order_acq_rel);
            ++fSleeping;
            fWake.wait(lock, [this] { return fEnding || !fJobs.empty(); });
            --fSleeping;
            // Awake with an empty queue means the pool is ending; queued jobs are therefore
            // finished first.
            if (fJobs.empty())
                return;
            task = std::move(fJobs.front());
            fJobs.pop_front();
            fQueued.store(fJobs.size(), std::memory_order_release);
        }
        // Runs outside the lock. What the job throws goes into its future and does not end the
        // thread.
        task();
    }
}
