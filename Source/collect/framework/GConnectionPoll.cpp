// The connection poll of the windows that wait for a device to go.
#include "collect/framework/GConnectionPoll.h"

int32_t GConnectionPoll::Look(bool heard, const std::function<bool()>& ask) {
    const auto now = std::chrono::steady_clock::now();
    // A look long after the last one (twice the answer time) belongs to a new wait.
    const bool fresh = !fAsked || now - fLastLook > 2 * fAnswerMS;
    fLastLook = now;
    if (fresh || heard) {
        fAsked = ask && ask();
        fAskedAt = now;
        return fAsked ? 0 : -1;
    }
    return now - fAskedAt < fAnswerMS ? 0 : -1;
}
