// Message timers on the GLib main loop, and the millisecond tick.

#include "core/OSThreads.h"

#include "core/GStdObject.h"

#include <glib.h>

#include <map>

// Runs each GKRXTimer on a GLib timeout that carries only an ID, which gRunningTimers turns back
// into the timer. OSStartTimer makes the timeout and the map entry together; Stop removes both.
// The timeout repeats until then, and each firing sends the stored message to the target.
struct STimerConnection {
    int32_t id = 0;
    guint source = 0;
};

namespace {
// Touched on the GUI thread only.
constexpr int32_t kFirstTimerID = 4096;
std::map<int32_t, GKRXTimer*> gRunningTimers;
int32_t gNextTimerID = kFirstTimerID;

gboolean OnTimerTimeout(gpointer idPointer) {
    auto found = gRunningTimers.find(static_cast<int32_t>(GPOINTER_TO_INT(idPointer)));
    // The iterator is not used after Fire, since the message may stop the timer and erase this
    // entry.
    if (found != gRunningTimers.end())
        found->second->Fire();
    // The timeout stays until its timer disconnects it.
    return TRUE;
}
} // namespace

GKRXTimer::GKRXTimer() = default;

GKRXTimer::~GKRXTimer() {
    Stop();
}

void GKRXTimer::Init(int32_t periodMS, GStdObject* target, int32_t message, void* data) {
    fState = kStopped;
    fPeriod = periodMS;
    fTarget = target;
    fMessage = message;
    fData = data;
}

void GKRXTimer::Stop() {
    if (!fRunning)
        return;
    fState = kStopped;
    g_source_remove(fRunning->source);
    gRunningTimers.erase(fRunning->id);
    delete fRunning;
    fRunning = nullptr;
}

void GKRXTimer::Fire() {
    if (fTarget)
        fTarget->Message(fMessage, fData);
}

int32_t GKRXTimer::GetRunningID() const {
    return fRunning ? fRunning->id : 0;
}

void OSStartTimer(GKRXTimer* timer) {
    if (!timer)
        return;
    // Ends an earlier run first, so a timer never has two timeouts.
    timer->Stop();
    timer->fState = GKRXTimer::kRunning;
    auto* connection = new STimerConnection;
    connection->id = gNextTimerID;
    guint period = timer->fPeriod > 0 ? static_cast<guint>(timer->fPeriod) : 0;
    connection->source = g_timeout_add(period, &OnTimerTimeout, GINT_TO_POINTER(connection->id));
    timer->fRunning = connection;
    gRunningTimers[connection->id] = timer;
    ++gNextTimerID;
}

// Refuses while a timer runs, as restarting the count could give out an ID still in use.
bool OSResetTimerIDsForTesting() {
    if (!gRunningTimers.empty())
        return false;
    gNextTimerID = kFirstTimerID;
    return true;
}

uint32_t OSGetTickCountMS() {
    // The cut to 32 bits makes the tick wrap to 0 after about 49.7 days.
    return static_cast<uint32_t>(g_get_monotonic_time() / 1000);
}

double OSGetTickSeconds() {
    return OSGetTickCountMS() / 1000.0;
}
