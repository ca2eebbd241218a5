// The connection poll of the windows that wait for a device to go.
#include "collect/framework/GConnectionPoll.h"

int32_t GConnectionPoll::Look(bool heard, const std::function<bool()>& ask) {
    const auto now = std::chrono::steady_clock::now();
    // A look long after the last one (twice the answer time) belongs to a new wait.
    const bool fresh = !m_asked || now - m_lastLook > 2 * m_answerMS;
    m_lastLook = now;
    if (fresh || heard) {
        m_asked = ask && ask();
        m_askedAt = now;
        return m_asked ? 0 : -1;
    }
    return now - m_askedAt < m_answerMS ? 0 : -1;
}
