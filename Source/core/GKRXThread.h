#pragma once
// A worker thread that runs one piece of periodic work: an init function, then passes of the work
// function 40 ms apart, then an exit function. Between two passes the owner can have the thread call
// its start or stop function.

#include <atomic>
#include <cstdint>
#include <thread>

class GKRXThread {
public:
    // Every function takes the owner's user object. The work function's -1 ends the thread; the init
    // and exit functions answer 0 for failure; the results of the start and stop functions are not
    // used. Any of them may be absent (null).
    using ThreadFunction = int (*)(void* user);

    // The unused argument has no meaning on this platform. With onePass the thread runs exactly one
    // pass; otherwise it runs until the work function answers -1 or the thread is stopped.
    GKRXThread(ThreadFunction work, ThreadFunction stop, ThreadFunction start, ThreadFunction init,
               ThreadFunction exit, void* user, int32_t unused = 0, bool onePass = false);
    // Stop the thread (OSStopThread) before deleting it; a thread still running is stopped here.
    virtual ~GKRXThread();
    GKRXThread(const GKRXThread&) = delete;
    GKRXThread& operator=(const GKRXThread&) = delete;

    // The thread body; answers the last result of the work function (0 when it never ran). A thread
    // object runs once.
    int Main();

    // Runs Main on a new thread; false when no thread could be made.
    bool OSStartThread();
    // Asks the thread to end, waits until Main has returned and reaps the thread. Returns at once for
    // a thread that was never started.
    void OSStopThread();

    // Requests served at the start of the next pass: the stop function first, then the start function.
    void SetStartRequest() { fStartRequest = true; }
    void SetStopRequest() { fStopRequest = true; }
    bool IsStartRequested() const { return fStartRequest; }
    bool IsStopRequested() const { return fStopRequest; }
    // Set by OSStopThread; a long work function may read it and return early.
    bool IsExitRequested() const { return fExitRequest; }
    // True from construction until Main ends.
    bool IsAlive() const { return fAlive; }

protected:
    // The entry of the platform thread: runs Main.
    virtual void ThreadProc();

private:
    ThreadFunction fWork;
    ThreadFunction fStop;
    ThreadFunction fStart;
    ThreadFunction fInit;
    ThreadFunction fExit;
    void* fUser;
    std::thread fThread;
    // Shared between the owner and the worker.
    std::atomic<bool> fExitRequest;
    std::atomic<bool> fAlive{true};
    std::atomic<bool> fStartRequest{false};
    std::atomic<bool> fStopRequest{false};
    const bool fOnePass;
};
