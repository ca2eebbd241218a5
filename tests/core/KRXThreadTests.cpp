/*
 * Drives a GKRXThread through its callbacks and checks which calls it makes, in what order, and
 * what Main returns. The tests pass free functions plus an SWorkerLog as the user pointer; the
 * functions cast that pointer back, note their name and answer with results set in the log. Some
 * tests call Main directly on the test thread, which keeps timing out of the order, while the
 * others start a real worker and poll the log or the thread's flags up to a deadline. The thread
 * keeps using the log until it has stopped, so the log is declared first and destroyed last.
 */
#include "core/GKRXThread.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// The owner's side of a worker: records what the thread calls, in order.
struct SWorkerLog {
    // Guards calls and passTimes, which the worker appends to while a test may be reading.
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<Clock::time_point> passTimes;
    // Atomic because tests poll it without taking the mutex.
    std::atomic<int> passes{0};
    // A plain int is enough here and below, since tests set these before the thread runs.
    int lastPass = 1000; // the pass that answers -1
    // Nonzero lets Main go on; 0 is the failure answer, for Exit as well.
    int initResult = 1;
    int exitResult = 1;

    void Add(const std::string& call) {
        std::lock_guard<std::mutex> guard(mutex);
        calls.push_back(call);
    }
    // Returns a copy made under the lock, so the caller can inspect it while the worker keeps
    // adding.
    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> guard(mutex);
        return calls;
    }
};

SWorkerLog& Log(void* user) {
    return *static_cast<SWorkerLog*>(user);
}

int Work(void* user) {
    SWorkerLog& log = Log(user);
    log.Add("work");
    {
        std::lock_guard<std::mutex> guard(log.mutex);
        log.passTimes.push_back(Clock::now());
    }
    // Counted last, so a test that sees 2 here knows two calls and two times are already logged.
    // With lastPass 2 the first pass returns 1 and the second -1, which ends Main's loop.
    int pass = ++log.passes;
    return pass >= log.lastPass ? -1 : pass;
}
int Stop(void* user) {
    Log(user).Add("stop");
    return 0;
}
int Start(void* user) {
    Log(user).Add("start");
    return 0;
}
int Init(void* user) {
    Log(user).Add("init");
    return Log(user).initResult;
}
int Exit(void* user) {
    Log(user).Add("exit");
    return Log(user).exitResult;
}

using Calls = std::vector<std::string>;

// Polls about every millisecond and returns false once the deadline has passed with the condition
// still unmet, so a hung worker fails the test instead of blocking it.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 2000) {
    auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace

TEST(KRXThreadTest, MainRunsItsFunctionsInOrder) {
    {
        SWorkerLog log;
        // With no work function Main still runs Init and Exit and returns 0; Stop and Start stay
        // uncalled because nothing requested them.
        GKRXThread thread(nullptr, Stop, Start, Init, Exit, &log);
        EXPECT_EQ(thread.Main(), 0);
        EXPECT_EQ(log.Calls(), (Calls{"init", "exit"}));
        EXPECT_FALSE(thread.IsAlive());
    }
    {
        SWorkerLog log;
        log.lastPass = 1;
        GKRXThread thread(Work, Stop, Start, Init, Exit, &log);
        EXPECT_EQ(thread.Main(), -1);
        EXPECT_EQ(log.Calls(), (Calls{"init", "work", "exit"}));
    }
    {
        // One pass although the exit request is already set.
        SWorkerLog log;
        GKRXThread thread(Work, nullptr, nullptr, nullptr, nullptr, &log, 0, true);
        EXPECT_TRUE(thread.IsExitRequested());
        // Main hands back the last work result: pass 1 is below lastPass 1000, so Work answers 1.
        EXPECT_EQ(thread.Main(), 1);
        EXPECT_EQ(log.Calls(), (Calls{"work"}));
    }
    {
        // Requests set together: stop before start, both before the work, each served once.
        SWorkerLog log;
        log.lastPass = 2;
        GKRXThread thread(Work, Stop, Start, nullptr, nullptr, &log);
        // Requested in the reverse of the expected order, so the result shows that Main fixes the
        // sequence, not the caller.
        thread.SetStartRequest();
        thread.SetStopRequest();
        EXPECT_EQ(thread.Main(), -1);
        EXPECT_EQ(log.Calls(), (Calls{"stop", "start", "work", "work"}));
        EXPECT_FALSE(thread.IsStartRequested());
        EXPECT_FALSE(thread.IsStopRequested());
    }
}

TEST(KRXThreadTest, FailingInitOrExitIsReported) {
    StRecordAssertions record;
    SWorkerLog failedInit;
    failedInit.initResult = 0;
    GKRXThread first(Work, nullptr, nullptr, Init, Exit, &failedInit);
    // A failed Init skips both the work and Exit.
    EXPECT_EQ(first.Main(), 0);
    EXPECT_EQ(failedInit.Calls(), (Calls{"init"}));
    EXPECT_FALSE(first.IsAlive());

    SWorkerLog failedExit;
    failedExit.lastPass = 1;
    failedExit.exitResult = 0;
    GKRXThread second(Work, nullptr, nullptr, Init, Exit, &failedExit);
    // A failed Exit is recorded but does not replace the work's result of -1.
    EXPECT_EQ(second.Main(), -1);
    EXPECT_EQ(failedExit.Calls(), (Calls{"init", "work", "exit"}));
    EXPECT_FALSE(second.IsAlive());

    ASSERT_EQ(record.Count(), 2u);
    for (const SRecordedAssertion& failure : record.Failures()) {
        EXPECT_EQ(failure.sourceFile, "GKRXThread");
        EXPECT_EQ(failure.function, "Main");
        EXPECT_TRUE(failure.message.empty());
    }
}

TEST(KRXThreadTest, PassesArePausedAndStopEndsTheThread) {
    SWorkerLog log;
    GKRXThread thread(Work, Stop, Start, Init, Exit, &log);
    ASSERT_TRUE(thread.OSStartThread());
    ASSERT_TRUE(WaitFor([&] { return log.passes >= 2; }));

    // A request set while the thread runs is served before the next pass.
    thread.SetStopRequest();
    ASSERT_TRUE(WaitFor([&] { return !thread.IsStopRequested(); }));

    thread.OSStopThread();
    EXPECT_FALSE(thread.IsAlive());
    Calls calls = log.Calls();
    // At least init, two passes, one stop and exit.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls.front(), "init");
    EXPECT_EQ(calls.back(), "exit");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "stop"), 1);
    // Taken only after Calls() has returned, because that locks the same non-recursive mutex.
    std::lock_guard<std::mutex> guard(log.mutex);
    for (size_t i = 1; i < log.passTimes.size(); ++i)
        EXPECT_GE(log.passTimes[i] - log.passTimes[i - 1], std::chrono::milliseconds(39));
}

TEST(KRXThreadTest, StopDuringThePauseRunsNoFurtherPass) {
    for (int round = 0; round < 5; ++round) {
        SWorkerLog log;
        GKRXThread thread(Work, nullptr, nullptr, nullptr, Exit, &log);
        ASSERT_TRUE(thread.OSStartThread());
        ASSERT_TRUE(WaitFor([&] { return log.passes >= 1; }));
        // The work returns at once, so the worker is now in its 40 ms pause.
        auto start = Clock::now();
        thread.OSStopThread();
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
        // Still one pass: the exit request cuts the pause short and the loop does not go round
        // again.
        EXPECT_EQ(log.passes, 1);
        EXPECT_EQ(log.Calls(), (Calls{"work", "exit"}));
    }
}

TEST(KRXThreadTest, StoppingAThreadThatNeverRanReturnsAtOnce) {
    SWorkerLog log;
    {
        GKRXThread thread(Work, nullptr, nullptr, Init, Exit, &log);
        // Called twice to show that stopping is repeatable; the destructor then runs on the same
        // unstarted thread.
        thread.OSStopThread();
        thread.OSStopThread();
        EXPECT_TRUE(thread.IsExitRequested());
    }
    EXPECT_TRUE(log.Calls().empty());

    // A thread that ended by itself is reaped without waiting.
    log.lastPass = 1;
    GKRXThread ended(Work, nullptr, nullptr, nullptr, Exit, &log);
    ASSERT_TRUE(ended.OSStartThread());
    ASSERT_TRUE(WaitFor([&] { return !ended.IsAlive(); }));
    ended.OSStopThread();
    EXPECT_EQ(log.Calls(), (Calls{"work", "exit"}));
}

TEST(KRXThreadTest, DeletingARunningThreadStopsItFirst) {
    SWorkerLog log;
    auto* thread = new GKRXThread(Work, nullptr, nullptr, nullptr, Exit, &log);
    ASSERT_TRUE(thread->OSStartThread());
    ASSERT_TRUE(WaitFor([&] { return log.passes >= 1; }));
    // The destructor must wait for the worker, otherwise "exit" might not be logged yet when the
    // calls are read below.
    delete thread;
    Calls calls = log.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "exit");
}
