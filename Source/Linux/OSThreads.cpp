// Worker threads and recursive mutexes on Linux.

#include "core/OSThreads.h"
#include "core/GKRXThread.h"
#include "core/GUtils.h"

#include <mutex>
#include <system_error>
#include <unistd.h>

// Wraps a recursive mutex in a handle and gives GKRXThread its start and stop. A thread holding
// the mutex may lock it again, and must unlock it as many times. Stopping raises fExitRequest,
// sleeps until fAlive is false, then joins.
struct SOSMutex {
    std::recursive_mutex mutex;
};

SOSMutex* OSNewMutex() {
    return new SOSMutex;
}

void OSDisposeMutex(SOSMutex*& holder) {
    delete holder;
    holder = nullptr;
}

bool OSLockMutex(SOSMutex* mutex) {
    if (!mutex)
        return false;
    mutex->mutex.lock();
    return true;
}

bool OSTryLockMutex(SOSMutex* mutex, int32_t tries) {
    if (!mutex)
        return false;
    int32_t failures = 0;
    for (;;) {
        if (mutex->mutex.try_lock())
            return true;
        ++failures;
        usleep(1000);
        // The test follows the attempt, so a tries of 2 makes three attempts, each failure costing
        // at least a millisecond.
        if (failures > tries)
            return false;
    }
}

bool OSUnlockMutex(SOSMutex* mutex) {
    if (!mutex)
        return false;
    mutex->mutex.unlock();
    return true;
}

bool GKRXThread::OSStartThread() {
    try {
        // The new thread uses this object directly, so the object must outlive it.
        fThread = std::thread([this] { ThreadProc(); });
    } catch (const std::system_error&) {
        Trace(L"Could not start a worker thread", __FILE__, __func__, __LINE__);
        return false;
    }
    return true;
}

void GKRXThread::ThreadProc() {
    Main();
}

void GKRXThread::OSStopThread() {
    fExitRequest = true;
    // A thread that never started (or was already reaped) has nothing to wait for.
    if (!fThread.joinable())
        return;
    while (fAlive)
        usleep(1000);
    fThread.join();
}
