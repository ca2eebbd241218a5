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
    static GWorkerPool pool(std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u) - 1, 7));
    return pool;
}

GWorkerPool::GWorkerPool(size_t threadCount) {
    m_threads.reserve(threadCount);
    for (size_t i = 0; i < threadCount; ++i) {
        try {
            m_threads.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            break; // fewer threads than asked for; with none, jobs run where they are given
        }
    }
}

GWorkerPool::~GWorkerPool() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_endingSeen.store(true, std::memory_order_release);
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

std::future<void> GWorkerPool::Run(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    if (m_threads.empty()) {
        task();
        return done;
    }
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(task));
        m_queued.store(m_jobs.size(), std::memory_order_release);
        // A thread looking for work takes the job without being woken.
        wake = m_sleeping > 0 && m_jobs.size() > m_looking.load(std::memory_order_acquire);
    }
    if (wake)
        m_wake.notify_one();
    return done;
}

bool GWorkerPool::TakeJob(std::packaged_task<void()>& task) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_jobs.empty())
        return false;
    task = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_queued.store(m_jobs.size(), std::memory_order_release);
    return true;
}

void GWorkerPool::Wait(std::future<void>& done) {
    std::packaged_task<void()> task;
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
        m_looking.fetch_add(1, std::memory_order_acq_rel);
        while (m_queued.load(std::memory_order_acquire) == 0 &&
               !m_endingSeen.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < lookUntil)
            Pause();
        std::packaged_task<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_looking.fetch_sub(1, std::memory_order_acq_rel);
            ++m_sleeping;
            m_wake.wait(lock, [this] { return m_ending || !m_jobs.empty(); });
            --m_sleeping;
            if (m_jobs.empty())
                return;
            task = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_queued.store(m_jobs.size(), std::memory_order_release);
        }
        task();
    }
}
