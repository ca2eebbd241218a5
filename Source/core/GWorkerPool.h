#pragma once
// A few threads for work that splits into independent pieces, such as formatting or reading the rows
// of long columns. The threads start on first use and take jobs in the order they were given; a job
// touches only what its giver hands it and waits for, never the object model.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

class GWorkerPool {
public:
    // The program's pool: one thread fewer than the processors, seven at the most.
    static GWorkerPool& Shared();

    explicit GWorkerPool(size_t threadCount);
    // Lets the jobs given so far run, then ends the threads.
    ~GWorkerPool();
    GWorkerPool(const GWorkerPool&) = delete;
    GWorkerPool& operator=(const GWorkerPool&) = delete;

    // 0 when the machine has no processor to spare: Run then does the job before it returns.
    size_t GetThreadCount() const { return fThreads.size(); }
    // Gives the job to the next free thread; the future is ready once it has run and carries what it
    // threw.
    std::future<void> Run(std::function<void()> job);
    // Waits until the future given by Run is ready, running jobs that no thread has taken yet in the
    // meantime; then answers what the job threw, as get() does.
    void Wait(std::future<void>& done);
    // The same, calling meanwhile after each job it runs and every few milliseconds while it waits:
    // what a reader on the GUI thread waits with, to keep its progress window live.
    void Wait(std::future<void>& done, const std::function<void()>& meanwhile);

private:
    void Serve();
    // Takes the oldest job no thread has taken; false when there is none.
    bool TakeJob(std::packaged_task<void()>& task);

    std::mutex fMutex;
    std::condition_variable fWake;
    std::deque<std::packaged_task<void()>> fJobs; // under fMutex
    bool fEnding = false;                         // under fMutex
    size_t fSleeping = 0;                         // threads waiting on fWake; under fMutex
    std::atomic<size_t> fQueued{0};               // the size of fJobs, read without the lock
    std::atomic<size_t> fLooking{0};              // threads looking for a job before they sleep
    std::atomic<bool> fEndingSeen{false};
    std::vector<std::thread> fThreads;
};
