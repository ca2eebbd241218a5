#pragma once
// What the tests of long work share: a clock on the main loop (the event pump) that records its
// longest gap by the GUI thread's own CPU clock, a timer of the calling thread's CPU time, and a
// progress-window host that records whether a cancellable window showed and presses its Cancel at a
// chosen redraw.
#include "core/GProgressMonitor.h"
#include "core/OSDialogs.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <pthread.h>
#include <string>
#include <time.h>
#include <utility>
#include <vector>

// The longest the main loop may go without running: 200 ms in the program as it is built for use.
// The tests' sanitized build does the same work two to three times slower, beside other test
// programs on a machine of two cores, and is held to twice that.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DP_LONG_WORK_SANITIZED 1
#endif
#endif
#ifdef DP_LONG_WORK_SANITIZED
constexpr int64_t kLongestGapMS = 400;
#else
constexpr int64_t kLongestGapMS = 200;
#endif

// How much slower than here the tests run work over rows whose Cancel they press
// (GLongWorkRows::StSlowerForTesting): longer than the progress window's quiet time and three of its
// redraws, the latest redraw a test presses Cancel at, so that the Cancel lands while the work runs
// however quick the work is on the machine.
constexpr int32_t kSlowerForCancelMS = 400;

// The thread's own CPU time, in nanoseconds, by the clock of the thread (read from any thread).
inline int64_t ThreadCPUNS(clockid_t thread) {
    timespec t{};
    if (clock_gettime(thread, &t) != 0)
        return 0;
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Nanoseconds the calling thread has waited, ready, for a core (0 where the kernel keeps no count):
// the second field of the thread's schedstat line.
inline int64_t ThreadReadyWaitNS() {
    std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
    if (f == nullptr)
        return 0;
    unsigned long long runNS = 0, waitNS = 0;
    const bool read = std::fscanf(f, "%llu %llu", &runNS, &waitNS) == 2;
    std::fclose(f);
    return read ? static_cast<int64_t>(waitNS) : 0;
}

// What the main loop's thread did between two runs of the loop, from the clock's making to the
// question: the clock ticks on every call of the event pump, and hands each on to the pump it found
// (the shell's, which runs the toolkit's main loop). Made on the GUI thread, and ticked there.
// - LongestGapMS: the most CPU time the thread spent between two runs of the loop (its own thread
//   clock). This is the work it did while the loop waited, which is what row-sized work on the GUI
//   thread shows as, and which other programs taking the machine's cores do not change: the law that
//   nothing holds the main loop reads it.
// - LongestStretchMS: the longest time between two runs of the loop that the thread worked or waited
//   for its own reasons (a device's reply, a lock), less the time it stood ready while the machine's
//   cores ran other programs (the kernel's scheduler statistics; the wall clock alone where it keeps
//   none). The laws that the GUI thread never waits for a device read it.
class StMainLoopClock {
public:
    using Clock = std::chrono::steady_clock;
    StMainLoopClock()
        : fCPUClock(OwnCPUClock()), fLast(Clock::now()), fLastWaitNS(ThreadReadyWaitNS()),
          fLastCPUNS(ThreadCPUNS(fCPUClock)), fPrevious(SetEventPump([this] {
              Tick();
              if (fPrevious)
                  fPrevious();
          })) {}
    ~StMainLoopClock() { SetEventPump(std::move(fPrevious)); }
    StMainLoopClock(const StMainLoopClock&) = delete;
    StMainLoopClock& operator=(const StMainLoopClock&) = delete;
    int64_t LongestGapMS() {
        Tick();
        return fLongestCPUNS / 1000000;
    }
    int64_t LongestStretchMS() {
        Tick();
        return fLongestStretchNS / 1000000;
    }

    static int64_t ReadyWaitNS() { return ThreadReadyWaitNS(); }

private:
    static clockid_t OwnCPUClock() {
        clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
        if (pthread_getcpuclockid(pthread_self(), &clock) != 0)
            clock = CLOCK_THREAD_CPUTIME_ID;
        return clock;
    }
    void Tick() {
        const auto now = Clock::now();
        const int64_t waitNS = ThreadReadyWaitNS();
        const int64_t cpuNS = ThreadCPUNS(fCPUClock);
        const int64_t wallNS = std::chrono::duration_cast<std::chrono::nanoseconds>(now - fLast).count();
        fLongestStretchNS = std::max<int64_t>(fLongestStretchNS,
                                              wallNS - std::clamp<int64_t>(waitNS - fLastWaitNS, 0, wallNS));
        fLongestCPUNS = std::max<int64_t>(fLongestCPUNS, cpuNS - fLastCPUNS);
        fLast = now;
        fLastWaitNS = waitNS;
        fLastCPUNS = cpuNS;
    }
    clockid_t fCPUClock;
    Clock::time_point fLast;
    int64_t fLastWaitNS;
    int64_t fLastCPUNS;
    int64_t fLongestCPUNS = 0;
    int64_t fLongestStretchNS = 0;
    EventPump fPrevious;
};

// The calling thread's CPU time since the timer's making, in milliseconds: what a test times of work
// the thread does itself, whatever else the machine runs beside.
class StThreadCPUTimer {
public:
    StThreadCPUTimer() : fClock(CLOCK_THREAD_CPUTIME_ID), fStartNS(ThreadCPUNS(fClock)) {}
    double ElapsedMS() const { return static_cast<double>(ThreadCPUNS(fClock) - fStartNS) / 1e6; }

private:
    clockid_t fClock;
    int64_t fStartNS;
};

// The calling thread's time since the timer's making that it worked or waited for its own reasons (a
// device, a lock, a sleep), in milliseconds: the wall clock less the time it stood ready while other
// programs had the machine's cores. What a test times of a call that must not wait.
class StThreadOwnTimer {
public:
    using Clock = std::chrono::steady_clock;
    StThreadOwnTimer() : fStart(Clock::now()), fStartWaitNS(ThreadReadyWaitNS()) {}
    int64_t ElapsedMS() const {
        const int64_t wallNS =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - fStart).count();
        return (wallNS - std::clamp<int64_t>(ThreadReadyWaitNS() - fStartWaitNS, 0, wallNS)) / 1000000;
    }

private:
    Clock::time_point fStart;
    int64_t fStartWaitNS;
};

// Every progress window of the command: how many were made, whether one showed, whether it was named, and a
// Cancel pressed at the given redraw of the shown window (0: never).
class StCancellingProgressHost : public GProgressWindowHost {
public:
    explicit StCancellingProgressHost(int32_t pressAt)
        : fPressAt(pressAt), fPrevious(SetProgressWindowHost(this)) {}
    ~StCancellingProgressHost() override { SetProgressWindowHost(fPrevious); }
    StCancellingProgressHost(const StCancellingProgressHost&) = delete;
    StCancellingProgressHost& operator=(const StCancellingProgressHost&) = delete;
    void CreateWindow(SOSProgressWindow& window) override {
        window.native = this;
        ++fWindows;
    }
    void UpdateWindow(SOSProgressWindow& window) override {
        if (!window.shown)
            return;
        fShown = true;
        // What the shell titles the window with.
        fNamed = fNamed || !window.name.empty() || !window.message.empty();
        // What a window says of its work may come after it first showed.
        const auto [at, added] = fShownAt.try_emplace(&window, fShownTitles.size());
        if (added)
            fShownTitles.emplace_back();
        fShownTitles[at->second] = window.name + L"\n" + window.message;
        fCancellable = fCancellable || window.cancellable;
        fShownWithoutCancel = fShownWithoutCancel || !window.cancellable;
        ++fShownRedraws;
        if (window.cancellable && fPressAt > 0 && ++fRedraws == fPressAt) {
            window.cancelRequested = true;
            fPressed = true;
        }
    }
    void DisposeWindow(SOSProgressWindow& window) override {
        window.native = nullptr;
        fShownAt.erase(&window);
    }

    // The windows that showed, each once, told by what they say of their work.
    int32_t ShownSaying(const std::wstring& text) const {
        return static_cast<int32_t>(
            std::count_if(fShownTitles.begin(), fShownTitles.end(),
                          [&](const std::wstring& t) { return t.find(text) != std::wstring::npos; }));
    }

    int32_t fWindows = 0;
    bool fShown = false;
    bool fNamed = false;
    bool fCancellable = false;
    // A window showed, at one of its redraws, without a Cancel.
    bool fShownWithoutCancel = false;
    // The redraws of the windows shown.
    int32_t fShownRedraws = 0;
    bool fPressed = false;

private:
    int32_t fPressAt;
    int32_t fRedraws = 0;
    std::map<const SOSProgressWindow*, size_t> fShownAt; // the windows not yet disposed of
    std::vector<std::wstring> fShownTitles;
    GProgressWindowHost* fPrevious;
};
