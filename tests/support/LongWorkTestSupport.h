#pragma once
// What the tests of long work share: a clock on the main loop (the event pump) that records its
// longest gap, and a progress-window host that records whether a cancellable window showed and
// presses its Cancel at a chosen redraw.
#include "core/GProgressMonitor.h"
#include "core/OSDialogs.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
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

// The longest time the main loop did not run, from the clock's making to the question: the clock
// ticks on every call of the event pump, and hands each on to the pump it found (the shell's, which
// runs the toolkit's main loop). Time the calling thread stood ready to run while the machine's cores
// ran other programs is not counted: it is the load beside the test, not the program's work (read
// from the kernel's scheduler statistics of the thread where it keeps them; the wall clock alone
// where it does not).
class StMainLoopClock {
public:
    using Clock = std::chrono::steady_clock;
    StMainLoopClock()
        : fLast(Clock::now()), fLastWaitNS(ReadyWaitNS()), fPrevious(SetEventPump([this] {
              Tick();
              if (fPrevious)
                  fPrevious();
          })) {}
    ~StMainLoopClock() { SetEventPump(std::move(fPrevious)); }
    StMainLoopClock(const StMainLoopClock&) = delete;
    StMainLoopClock& operator=(const StMainLoopClock&) = delete;
    int64_t LongestGapMS() {
        Tick();
        return fLongest;
    }

    // Nanoseconds the calling thread has waited, ready, for a core (0 where the kernel keeps no
    // count). The second field of the thread's schedstat line.
    static int64_t ReadyWaitNS() {
        std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
        if (f == nullptr)
            return 0;
        unsigned long long runNS = 0, waitNS = 0;
        const bool read = std::fscanf(f, "%llu %llu", &runNS, &waitNS) == 2;
        std::fclose(f);
        return read ? static_cast<int64_t>(waitNS) : 0;
    }

private:
    void Tick() {
        const auto now = Clock::now();
        const int64_t waitNS = ReadyWaitNS();
        const int64_t wallNS = std::chrono::duration_cast<std::chrono::nanoseconds>(now - fLast).count();
        const int64_t gapNS = wallNS - std::clamp<int64_t>(waitNS - fLastWaitNS, 0, wallNS);
        fLongest = std::max<int64_t>(fLongest, gapNS / 1000000);
        fLast = now;
        fLastWaitNS = waitNS;
    }
    Clock::time_point fLast;
    int64_t fLastWaitNS;
    int64_t fLongest = 0;
    EventPump fPrevious;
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
    bool fPressed = false;

private:
    int32_t fPressAt;
    int32_t fRedraws = 0;
    std::map<const SOSProgressWindow*, size_t> fShownAt; // the windows not yet disposed of
    std::vector<std::wstring> fShownTitles;
    GProgressWindowHost* fPrevious;
};
