#pragma once
// Recursive locks, message timers and the millisecond tick. The Linux bodies live in
// Source/Linux/OSThreads.cpp and Source/Linux/OSTimers.cpp; starting and stopping worker threads
// are operations of GKRXThread.

#include <cstdint>

// A recursive mutex, opaque to the common code. The thread that holds it may take it again; every
// lock needs its unlock. Any thread may use it.
struct SOSMutex;

SOSMutex* OSNewMutex();
// Destroys the mutex the holder points to (no thread may hold it) and leaves the holder empty.
// An empty holder is left as it is.
void OSDisposeMutex(SOSMutex*& holder);
// Takes the mutex, waiting as long as needed. False only for a missing mutex.
bool OSLockMutex(SOSMutex* mutex);
// Tries to take the mutex; after each failed try it sleeps 1 ms and tries again, tries + 1 times in
// all (once when tries <= 0). True when the mutex was taken.
bool OSTryLockMutex(SOSMutex* mutex, int32_t tries);
// Releases one hold of the mutex. False only for a missing mutex.
bool OSUnlockMutex(SOSMutex* mutex);

// Milliseconds of a monotonic clock, modulo 2^32: elapsed times are differences of these values
// taken as unsigned 32-bit numbers.
uint32_t OSGetTickCountMS();
// OSGetTickCountMS in seconds.
double OSGetTickSeconds();

class GStdObject;
struct STimerConnection;

// A message timer: while it runs, it sends its message and data to its target every period, on the
// GUI thread's main loop. Timers are started, stopped and fired on the GUI thread only.
class GKRXTimer {
public:
    enum { kBlank = 0, kRunning = 1, kStopped = 2 };

    GKRXTimer();
    // Stops the timer when it runs.
    ~GKRXTimer();
    GKRXTimer(const GKRXTimer&) = delete;
    GKRXTimer& operator=(const GKRXTimer&) = delete;

    // Sets the period (ms), target, message and data and marks the timer stopped; does not start it.
    void Init(int32_t periodMS, GStdObject* target, int32_t message, void* data);
    // Stops a running timer; otherwise does nothing.
    void Stop();
    // Sends the message and data to the target; nothing without a target.
    void Fire();

    int32_t GetState() const { return fState; }
    int32_t GetPeriod() const { return fPeriod; }
    int32_t GetMessage() const { return fMessage; }
    GStdObject* GetTarget() const { return fTarget; }
    void* GetData() const { return fData; }
    // The serial id of the current run (4096 for the first timer started in a run, then one more
    // for every start), or 0 while the timer is not running.
    int32_t GetRunningID() const;

private:
    friend void OSStartTimer(GKRXTimer* timer);

    int32_t fState = kBlank;
    GStdObject* fTarget = nullptr;
    int32_t fPeriod = 0;
    int32_t fMessage = 55;
    void* fData = nullptr;
    STimerConnection* fRunning = nullptr;
};

// Starts the timer on the main loop with a new serial id; a timer that already runs is stopped first.
void OSStartTimer(GKRXTimer* timer);

// Tests only: starts the serial ids again at 4096. Refused (false) while a timer runs.
bool OSResetTimerIDsForTesting();
