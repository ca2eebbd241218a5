// The long-work runner: the work runs off the GUI thread while the events keep being handled with the
// commands held, the progress window shows only for work past the quiet time and moves with it, and
// Cancel (the window's, or the program's on quitting) stops the work soon and is told apart from
// completion and failure.

#include "core/GLongWork.h"
#include "core/GLongWorkRows.h"
#include "core/GProgressMonitor.h"
#include "core/OSDialogs.h"
#include "support/LongWorkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

int64_t MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Counts the event pumps, the longest time between two of them (less the time the thread stood ready
// while other programs had the cores), and whether commands were held.
class StPumpWatch {
public:
    StPumpWatch()
        : fPrevious(SetEventPump([this] {
              const auto now = Clock::now();
              const int64_t waitNS = ThreadReadyWaitNS();
              if (fCalls > 0) {
                  const int64_t wallNS =
                      std::chrono::duration_cast<std::chrono::nanoseconds>(now - fLast).count();
                  const int64_t ownNS = wallNS - std::clamp<int64_t>(waitNS - fLastWaitNS, 0, wallNS);
                  fLongestGapMS = std::max<int64_t>(fLongestGapMS, ownNS / 1000000);
              }
              fLast = now;
              fLastWaitNS = waitNS;
              ++fCalls;
              fHeld = fHeld && GProgressMonitor::IsAnyMonitorShown();
          })) {}
    ~StPumpWatch() {
        SetEventPump(std::move(fPrevious));
        GLongWork::SetPumpObserverForTesting(nullptr);
    }
    StPumpWatch(const StPumpWatch&) = delete;
    StPumpWatch& operator=(const StPumpWatch&) = delete;

    int32_t fCalls = 0;
    int64_t fLongestGapMS = 0;
    bool fHeld = true;

private:
    EventPump fPrevious;
    Clock::time_point fLast;
    int64_t fLastWaitNS = 0;
};

// Work of about the given length that reports its steps and stops when asked.
std::function<void(GLongWork::Progress&)> SteppedWork(int32_t milliseconds, int32_t* steps) {
    return [milliseconds, steps](GLongWork::Progress& progress) {
        const int32_t count = milliseconds / 5;
        progress.SetTotal(static_cast<uint64_t>(count));
        for (int32_t i = 0; i < count && !progress.IsCancelled(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            progress.Advance();
            ++*steps;
        }
    };
}

TEST(LongWork, RunsOffTheGUIThreadWithEventsHandledAndTheWindowOnlyWhenLong) {
    struct Row {
        int32_t milliseconds;
        bool windowShown;
    };
    for (const Row& row : {Row{10, false}, Row{600, true}}) {
        StPumpWatch watch;
        bool shown = false;
        const std::thread::id gui = std::this_thread::get_id();
        std::thread::id worker;
        int32_t steps = 0;
        const auto work = SteppedWork(row.milliseconds, &steps);
        const auto start = Clock::now();
        int64_t shownAt = -1;
        GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) {
            if (!shown)
                shownAt = MillisecondsSince(start);
            shown = true;
        });
        const GLongWork::Outcome outcome = GLongWork::Run(L"Sorting", [&](GLongWork::Progress& progress) {
            worker = std::this_thread::get_id();
            work(progress);
        });
        EXPECT_EQ(outcome, GLongWork::Outcome::kCompleted) << row.milliseconds;
        EXPECT_NE(worker, gui);
        EXPECT_EQ(steps, row.milliseconds / 5);
        // Short work that a busy machine stretched past the quiet time rightly shows the window.
        const int64_t tookMS = MillisecondsSince(start);
        if (row.windowShown || tookMS < GLongWork::kQuietMS)
            EXPECT_EQ(shown, row.windowShown) << row.milliseconds << " ms of work took " << tookMS;
        if (row.windowShown) {
            EXPECT_GE(shownAt, GLongWork::kQuietMS);
            EXPECT_LT(shownAt, 200);
        }
        if (row.windowShown)
            EXPECT_GT(watch.fCalls, 0);
        EXPECT_LT(watch.fLongestGapMS, 100) << row.milliseconds;
        EXPECT_TRUE(watch.fHeld) << "the commands are held while the work runs";
        EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
        EXPECT_FALSE(GLongWork::IsRunning());
    }
}

// Records what the progress window showed, and presses its Cancel once asked to.
class RecordingHost : public GProgressWindowHost {
public:
    void CreateWindow(SOSProgressWindow& window) override { window.native = this; }
    void UpdateWindow(SOSProgressWindow& window) override {
        if (!window.shown)
            return;
        fShown = true;
        fCancellable = fCancellable || window.cancellable;
        if (fFirstPosition < 0)
            fFirstPosition = window.position;
        fLastPosition = window.position;
        if (fPress && !fPressed) {
            window.cancelRequested = true;
            fPressed = true;
            fPressedAt = Clock::now();
        }
    }
    void DisposeWindow(SOSProgressWindow& window) override { window.native = nullptr; }

    bool fShown = false;
    bool fCancellable = false;
    bool fPress = false;
    bool fPressed = false;
    Clock::time_point fPressedAt;
    int32_t fFirstPosition = -1;
    int32_t fLastPosition = -1;
};

TEST(LongWork, TheBarMovesWithTheWorkAndCancelStopsItSoon) {
    StPumpWatch watch;
    RecordingHost host;
    GProgressWindowHost* previous = SetProgressWindowHost(&host);
    int32_t steps = 0;
    const auto start = Clock::now();
    GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) {
        if (MillisecondsSince(start) > 400)
            host.fPress = true;
    });
    const GLongWork::Outcome outcome = GLongWork::Run(L"Fitting", SteppedWork(5000, &steps));
    const int64_t stoppedAfter =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - host.fPressedAt).count();
    SetProgressWindowHost(previous);
    EXPECT_EQ(outcome, GLongWork::Outcome::kCancelled);
    EXPECT_TRUE(host.fShown);
    EXPECT_TRUE(host.fCancellable);
    ASSERT_TRUE(host.fPressed);
    EXPECT_LT(stoppedAfter, 200);
    EXPECT_LT(steps, 5000 / 5);
    EXPECT_GT(host.fLastPosition, host.fFirstPosition) << "the bar moves";
    EXPECT_LT(watch.fLongestGapMS, 100);
    EXPECT_FALSE(GLongWork::IsRunning());
}

TEST(LongWork, OutcomesOfCancellationFailureAndQuitting) {
    struct Row {
        const char* what;
        std::function<void(GLongWork::Progress&)> work;
        bool cancelAll; // the program quits while the work runs
        GLongWork::Outcome outcome;
    };
    const Row rows[] = {
        {"completes", [](GLongWork::Progress&) {}, false, GLongWork::Outcome::kCompleted},
        {"throws", [](GLongWork::Progress&) { throw std::runtime_error("no memory"); }, false,
         GLongWork::Outcome::kFailed},
        {"throws what is no standard exception", [](GLongWork::Progress&) { throw 42; }, false,
         GLongWork::Outcome::kFailed},
        {"stops deep inside a library call",
         [](GLongWork::Progress& progress) {
             progress.Cancel();
             progress.CheckCancelled();
             ADD_FAILURE() << "went on after a cancellation";
         },
         false, GLongWork::Outcome::kCancelled},
        {"is stopped by quitting",
         [](GLongWork::Progress& progress) {
             const auto start = Clock::now();
             while (!progress.IsCancelled() && MillisecondsSince(start) < 5000)
                 std::this_thread::sleep_for(std::chrono::milliseconds(2));
         },
         true, GLongWork::Outcome::kCancelled},
    };
    for (const Row& row : rows) {
        // A failure is recorded as one, never as a cancellation, nor a cancellation as a failure.
        const bool cancelled = row.outcome == GLongWork::Outcome::kCancelled;
        const bool failed = row.outcome == GLongWork::Outcome::kFailed;
        {
            StPumpWatch watch;
            if (row.cancelAll)
                GLongWork::SetPumpObserverForTesting([](GLongWork::Progress&) { GLongWork::CancelAll(); });
            const GLongWorkRows::StWatch stopped;
            const auto start = Clock::now();
            EXPECT_EQ(GLongWork::Run(L"Work", row.work), row.outcome) << row.what;
            EXPECT_LT(MillisecondsSince(start), 1000) << row.what;
            EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown()) << row.what;
            EXPECT_EQ(stopped.WasCancelled(), cancelled)
                << row.what << ": the one record of the runs stopped short";
            EXPECT_EQ(stopped.HasFailed(), failed) << row.what;
        }
        // Too few rows for a worker: at once on this thread, with the same outcome and record.
        if (!row.cancelAll) {
            const GLongWorkRows::StWatch stopped;
            EXPECT_EQ(GLongWorkRows::Run(L"Work", 10, row.work), row.outcome) << row.what << " at once";
            EXPECT_EQ(stopped.WasCancelled(), cancelled) << row.what << " at once";
            EXPECT_EQ(stopped.HasFailed(), failed) << row.what << " at once";
        }
    }
    // A cancellation after the end changes nothing; a run without work fails.
    GLongWork::CancelAll();
    EXPECT_EQ(GLongWork::Run(L"Work", nullptr), GLongWork::Outcome::kFailed);
}

// Work that stays on the GUI thread in slices: the events run between them, the window shows only
// past the quiet time, and a Cancel ends the work at its next slice.
TEST(LongWork, SlicesLetTheEventsRunAndEndOnCancel) {
    struct Row {
        int32_t milliseconds;
        bool press;
        bool windowShown;
    };
    for (const Row& row : {Row{30, false, false}, Row{500, false, true}, Row{5000, true, true}}) {
        StPumpWatch watch;
        RecordingHost host;
        host.fPress = row.press;
        GProgressWindowHost* previous = SetProgressWindowHost(&host);
        bool cancelled = false;
        int32_t steps = 0;
        const int32_t count = row.milliseconds / 2;
        const auto start = Clock::now();
        try {
            const GLongWork::Slices slices(L"Exporting", static_cast<uint64_t>(count));
            EXPECT_TRUE(GLongWork::IsRunning());
            for (int32_t i = 0; i < count; ++i) {
                // Busy, as formatting rows is: the slices are all that lets the events run.
                const auto until = Clock::now() + std::chrono::milliseconds(2);
                while (Clock::now() < until) {
                }
                GLongWork::StepSlicesHere(static_cast<uint64_t>(i), static_cast<uint64_t>(count));
                ++steps;
            }
        } catch (const GLongWork::Cancelled&) {
            cancelled = true;
        }
        const int64_t stoppedAfter = MillisecondsSince(host.fPressedAt);
        const int64_t tookMS = MillisecondsSince(start);
        SetProgressWindowHost(previous);
        EXPECT_EQ(cancelled, row.press) << row.milliseconds;
        // Short work that a busy machine stretched past the quiet time rightly shows the window.
        if (row.windowShown || tookMS < GLongWork::kQuietMS)
            EXPECT_EQ(host.fShown, row.windowShown) << row.milliseconds << " ms of work took " << tookMS;
        if (row.press) {
            EXPECT_LT(stoppedAfter, 200);
            EXPECT_LT(steps, count);
        } else {
            EXPECT_EQ(steps, count);
        }
        EXPECT_LT(watch.fLongestGapMS, 100) << row.milliseconds;
        EXPECT_TRUE(watch.fHeld) << "the commands are held while the work runs";
        EXPECT_FALSE(GLongWork::IsRunning());
        EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
    }
    // Without slices (a copy to the clipboard calls the same rows) a step does nothing.
    GLongWork::StepSlicesHere(1, 2);
}

TEST(LongWork, OffTheGUIThreadTheWorkRunsInPlace) {
    std::thread::id caller;
    std::thread::id ran;
    GLongWork::Outcome outcome = GLongWork::Outcome::kFailed;
    std::thread other([&] {
        caller = std::this_thread::get_id();
        outcome = GLongWork::Run(L"Work", [&](GLongWork::Progress&) { ran = std::this_thread::get_id(); });
    });
    other.join();
    EXPECT_EQ(outcome, GLongWork::Outcome::kCompleted);
    EXPECT_EQ(ran, caller);
}

// A command of several runs: once one is cancelled the later ones of the command do not start, and
// the cancellation reaches the commands around it, but not past one made as work of its own (a Try
// Fit in a window the command opened). Work that must run whole has no Cancel.
TEST(LongWork, ACancelledRunCancelsTheRestOfItsCommand) {
    // Waits until cancelled (by quitting, from the pump), at most two seconds.
    auto waiting = [](GLongWork::Progress& progress) {
        const auto start = Clock::now();
        while (!progress.IsCancelled() && MillisecondsSince(start) < 2000)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    GLongWork::SetPumpObserverForTesting([](GLongWork::Progress&) { GLongWork::CancelAll(); });
    bool ran = false;
    auto marks = [&ran](GLongWork::Progress&) { ran = true; };
    {
        GLongWork::StCancellationScope outer;
        {
            GLongWork::StCancellationScope inner;
            EXPECT_EQ(GLongWork::Run(L"Work", waiting), GLongWork::Outcome::kCancelled);
            EXPECT_TRUE(inner.WasCancelled());
        }
        EXPECT_TRUE(outer.WasCancelled()) << "a part of the command was cancelled";
        EXPECT_EQ(GLongWork::Run(L"Work", marks), GLongWork::Outcome::kCancelled);
        EXPECT_FALSE(ran) << "a later run of a cancelled command does not start";
    }
    {
        GLongWork::StCancellationScope outer;
        {
            GLongWork::StCancellationScope own(GLongWork::StCancellationScope::EReach::kOwnWork);
            EXPECT_EQ(GLongWork::Run(L"Work", waiting), GLongWork::Outcome::kCancelled);
            EXPECT_TRUE(own.WasCancelled());
            EXPECT_TRUE(own.IsOutermost());
        }
        EXPECT_FALSE(outer.WasCancelled()) << "work of its own answers for its Cancel";
        EXPECT_EQ(GLongWork::Run(L"Work", marks), GLongWork::Outcome::kCompleted);
        EXPECT_TRUE(ran);
    }
    // A watch sees every cancellation inside it, work of its own included, and a failure as a
    // failure; it cancels nothing itself and is no command's scope.
    {
        GLongWork::StCancellationScope outer;
        const GLongWorkRows::StWatch watch;
        {
            GLongWork::StCancellationScope own(GLongWork::StCancellationScope::EReach::kOwnWork);
            EXPECT_EQ(GLongWork::Run(L"Work", waiting), GLongWork::Outcome::kCancelled);
        }
        EXPECT_TRUE(watch.WasCancelled());
        EXPECT_FALSE(watch.HasFailed());
        EXPECT_FALSE(outer.WasCancelled());
        ran = false;
        EXPECT_EQ(GLongWork::Run(L"Work", marks), GLongWork::Outcome::kCompleted)
            << "the watch cancels nothing";
        EXPECT_TRUE(ran);
        const GLongWork::StCancellationScope inner;
        EXPECT_FALSE(inner.IsOutermost()) << "a watch between two scopes is no command's scope";
    }
    {
        GLongWork::StCancellationScope outer;
        EXPECT_EQ(GLongWork::Run(L"Work", waiting), GLongWork::Outcome::kCancelled);
        const GLongWorkRows::StWatch watch;
        ran = false;
        EXPECT_EQ(GLongWork::Run(L"Work", marks), GLongWork::Outcome::kCancelled)
            << "a watch made later does not let the rest of a cancelled command start";
        EXPECT_FALSE(ran);
    }
    {
        GLongWork::StCancellationScope command;
        const GLongWorkRows::StWatch watch;
        EXPECT_EQ(GLongWork::Run(L"Work", [](GLongWork::Progress&) { throw std::runtime_error("bad"); }),
                  GLongWork::Outcome::kFailed);
        EXPECT_TRUE(watch.HasFailed());
        EXPECT_FALSE(watch.WasCancelled());
        EXPECT_FALSE(command.WasCancelled()) << "a failure cancels no command";
        EXPECT_TRUE(command.IsOutermost());
    }
    GLongWork::SetPumpObserverForTesting(nullptr);
    // Whole: the window shows without a Cancel, and a press does not stop the work.
    RecordingHost host;
    host.fPress = true;
    GProgressWindowHost* previous = SetProgressWindowHost(&host);
    int32_t steps = 0;
    const GLongWork::Outcome outcome = [&] {
        const GLongWork::StWhole whole;
        return GLongWork::Run(L"Work", SteppedWork(300, &steps));
    }();
    SetProgressWindowHost(previous);
    EXPECT_EQ(outcome, GLongWork::Outcome::kCompleted);
    EXPECT_TRUE(host.fShown);
    EXPECT_FALSE(host.fCancellable);
}

// The command under way is the outermost scope, through its stages and its own work; cancelled
// whole (a quit), every run still to come in it stops before it starts, work of its own among them,
// and the command after it runs as usual.
TEST(LongWork, ACommandCancelledWholeStopsItsStagesToCome) {
    EXPECT_EQ(GLongWork::CommandUnderWay(), 0u);
    bool ran = false;
    auto marks = [&ran](GLongWork::Progress&) { ran = true; };
    uint64_t command = 0;
    {
        GLongWork::StCancellationScope outer;
        command = GLongWork::CommandUnderWay();
        EXPECT_NE(command, 0u);
        EXPECT_EQ(GLongWork::Run(L"First stage", marks), GLongWork::Outcome::kCompleted);
        {
            GLongWork::StCancellationScope own(GLongWork::StCancellationScope::EReach::kOwnWork);
            EXPECT_EQ(GLongWork::CommandUnderWay(), command) << "one command through its own work";
            EXPECT_TRUE(GLongWork::IsCommandUnderWay(command));
            GLongWork::CancelCommandUnderWay();
        }
        ran = false;
        {
            GLongWork::StCancellationScope own(GLongWork::StCancellationScope::EReach::kOwnWork);
            EXPECT_EQ(GLongWork::Run(L"Second stage", marks), GLongWork::Outcome::kCancelled);
        }
        EXPECT_EQ(GLongWork::Run(L"Third stage", marks), GLongWork::Outcome::kCancelled);
        EXPECT_FALSE(ran) << "no stage after the cancellation starts";
        EXPECT_TRUE(outer.WasCancelled()) << "the command puts the document back";
    }
    EXPECT_FALSE(GLongWork::IsCommandUnderWay(command));
    GLongWork::StCancellationScope next;
    EXPECT_NE(GLongWork::CommandUnderWay(), command);
    EXPECT_EQ(GLongWork::Run(L"Work", marks), GLongWork::Outcome::kCompleted);
    EXPECT_TRUE(ran);
}

} // namespace

// The clock the long-work laws use counts the CPU time its thread works between two runs of the loop:
// not a wait, and not the time another busy thread held the one core they share. Its stretch counts
// the thread's work and its own waits, but not that load either.
TEST(LongWork, TheMainLoopClockCountsTheThreadsWorkButNotItsWaitsNorTheLoadBeside) {
    const auto spin = [](int64_t ms) {
        const auto start = Clock::now();
        while (MillisecondsSince(start) < ms) {
        }
    };
    {
        // 300 ms of the thread's own time, however long the machine's load stretches it.
        StMainLoopClock clock;
        const StThreadCPUTimer cpu;
        while (cpu.ElapsedMS() < 300) {
        }
        EXPECT_GE(clock.LongestGapMS(), 290) << "working";
        EXPECT_GE(clock.LongestStretchMS(), 290) << "working";
    }
    {
        StMainLoopClock clock;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_LT(clock.LongestGapMS(), 50) << "waiting";
        EXPECT_GE(clock.LongestStretchMS(), 290) << "waiting";
    }
    // Both threads on one core: the clock's thread gets about half of it for 600 ms.
    cpu_set_t before;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    std::atomic<bool> stop{false};
    std::thread beside([&] {
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
        while (!stop.load())
            spin(1);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    StMainLoopClock clock;
    const auto start = Clock::now();
    spin(600);
    const int64_t wall = MillisecondsSince(start);
    const int64_t gap = clock.LongestGapMS();
    const int64_t stretch = clock.LongestStretchMS();
    stop = true;
    beside.join();
    pthread_setaffinity_np(pthread_self(), sizeof before, &before);
    EXPECT_LT(gap, wall - 150) << "wall " << wall;
    if (StMainLoopClock::ReadyWaitNS() != 0)
        EXPECT_LT(stretch, wall - 150) << "wall " << wall;
}
