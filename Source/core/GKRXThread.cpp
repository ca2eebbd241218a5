/*
 * Drives the caller's functions from one thread body: Main runs init, repeats the work function
 * with a pause between passes, then runs exit, while the owner steers it through atomic flags read
 * at the start of each pass.
 */
#include "core/GKRXThread.h"

#include "core/GUtils.h"
#include "core/OSServices.h"

GKRXThread::GKRXThread(ThreadFunction work, ThreadFunction stop, ThreadFunction start, ThreadFunction init,
                       ThreadFunction exit, void* user, int32_t /*unused*/, bool onePass)
    : fWork(work), fStop(stop), fStart(start), fInit(init), fExit(exit), fUser(user), fExitRequest(onePass),
      fOnePass(onePass) {}

GKRXThread::~GKRXThread() {
    // Owners stop their threads first; a worker left running would go on using this object.
    if (fThread.joinable())
        OSStopThread();
}

int GKRXThread::Main() {
    // After a failed init neither the work nor the exit function is called.
    if (fInit && fInit(fUser) == 0) {
        Assert(false, "GKRXThread", "Main", __LINE__);
        fAlive = false;
        return 0;
    }

    int result = 0;
    if (fWork) {
        // A one-pass thread has fExitRequest set from construction, so without the fOnePass test
        // its work would never run.
        while (fOnePass || !fExitRequest) {
            if (fStopRequest) {
                if (fStop)
                    fStop(fUser);
                fStopRequest = false;
            }
            if (fStartRequest) {
                if (fStart)
                    fStart(fUser);
                fStartRequest = false;
            }
            result = fWork(fUser);
            // Leaving on -1 skips the pause, but the exit function below still runs.
            if (result == -1 || fOnePass)
                break;
            if (!fExitRequest) {
                OSShortSleep();
                OSSleepMilliseconds(30);
            }
        }
    }

    if (fExit && fExit(fUser) == 0)
        Assert(false, "GKRXThread", "Main", __LINE__);
    fAlive = false;
    return result;
}
