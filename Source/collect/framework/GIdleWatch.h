#pragma once
// The connection watch of a serial device outside a run, shared by the families whose devices can
// fall silent or hang up while nothing collects. The silence is counted from the first look (or
// question) that nothing has answered yet; any byte heard ends it. A family's collect handler says
// how its device is looked at: how its line is listened to, and what it is asked, if anything (a
// device that sends on its own is asked nothing: its silence itself is the sign).

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class GKDXCollectHandler;

class GIdleWatch {
public:
    // How the watch looks at the device.
    struct SLook {
        // How long the device may stay silent before it is taken for gone.
        int32_t silentMS = 4000;
        // Whether, while live readouts run, their worker keeps the device talking (asking for
        // readings, or taking the reports it streams): the watch then only counts the silence.
        bool liveWorkerListens = true;
        // Outside the live worker (GUI thread): the bytes waiting, read or dropped (-1: the line is
        // gone). Heard() is told of the bytes by whoever reads them.
        std::function<int32_t()> listen;
        // The question the device answers, written whenever none waits for its answer: false when
        // it cannot be written. Empty for a device that sends on its own.
        std::function<bool()> ask;
        // The device as the trace names it.
        std::wstring name;
    };

    // One look for the brain's connection watch at the device of handler's source: 0 while it
    // answers (or is not watched now: offline, closed, in trouble, collecting), -1 once it has sent
    // nothing for silentMS or its line is gone. Each change between the live worker and the watch's
    // own listening starts the watch afresh. GUI thread.
    int32_t Look(const GKDXCollectHandler* handler, const SLook& look);

    // The device sent bytes (any thread).
    void Heard() { fUnansweredSinceMS = 0; }
    // The device was asked, or is expected to talk: the silence counts from now unless it already
    // counts (any thread).
    void Asked();
    // Whether the oldest question not yet answered has waited silentMS or longer (any thread): a
    // run's worker asks it of a device whose readings keep failing.
    bool IsSilent(int32_t silentMS) const;

private:
    // The steady clock (ms) of the oldest question not yet answered, 0 for none.
    std::atomic<int64_t> fUnansweredSinceMS{0};
    // How the watch looked last (GUI thread).
    enum class EMode { kNone, kLiveWorker, kListening };
    EMode fMode = EMode::kNone;
};
