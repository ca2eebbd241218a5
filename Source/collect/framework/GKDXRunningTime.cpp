// The running-time tracker: time from steps or the clock, the time limit and the sample limit.
#include "collect/framework/GKDXRunningTime.h"

#include "collect/brain/GKDXBrain.h"
#include "core/OSThreads.h"

#include <algorithm>

namespace {

constexpr double kNoTimeLimit = -999.9;
// Taken as an unsigned count, this limit is never reached.
constexpr int32_t kNoSampleLimit = -999;

} // namespace

std::atomic<GKDXRunningTime::TickClock> GKDXRunningTime::sClock{nullptr};

GKDXRunningTime::GKDXRunningTime(const GKDXBrain* brain) : fBrain(brain) {
    Reset(false);
}

GKDXRunningTime::TickClock GKDXRunningTime::SetClockForTesting(TickClock clock) {
    return sClock.exchange(clock);
}

uint32_t GKDXRunningTime::ReadClock() {
    const TickClock clock = sClock.load();
    return clock != nullptr ? clock() : OSGetTickCountMS();
}

bool GKDXRunningTime::IsWaitingForTrigger() const {
    return fBrain != nullptr && fBrain->IsWaitingForTrigger();
}

void GKDXRunningTime::Reset(bool useClock) {
    m_deltaCount = 0;
    m_firstDelta = true;
    m_timeLimit = kNoTimeLimit;
    m_sampleLimit = kNoSampleLimit;
    m_runningTime = 0.0;
    m_useClock = useClock;
    RestartClock();
}

void GKDXRunningTime::RestartClock() {
    m_limitReached = false;
    m_limitPassed = false;
    m_deltaCount = 0;
    m_sampleCount = 0;
    m_clockStart = static_cast<int32_t>(ReadClock());
}

void GKDXRunningTime::SetRunningTime(double seconds) {
    m_runningTime = seconds;
    m_firstDelta = false;
}

void GKDXRunningTime::UpdateFromClock() {
    if (!m_useClock || m_limitReached)
        return;
    // The clock counts modulo 2^32: the unsigned difference is the elapsed time across a wrap too.
    const uint32_t elapsed = ReadClock() - static_cast<uint32_t>(m_clockStart);
    m_runningTime = static_cast<double>(elapsed) / 1000.0;
    if (m_timeLimit > 0.0 && !IsWaitingForTrigger()) {
        m_runningTime = std::min(m_runningTime, m_timeLimit);
        m_limitReached = m_timeLimit <= m_runningTime;
        m_limitPassed = m_limitReached;
    }
}

double GKDXRunningTime::AddDelta(double seconds) {
    if (m_useClock) {
        UpdateFromClock();
        return m_runningTime;
    }
    if (m_firstDelta) {
        m_firstDelta = false;
        m_runningTime = 0.0;
    } else {
        m_runningTime += seconds;
    }
    if (m_timeLimit > 0.0 && !IsWaitingForTrigger()) {
        m_limitReached = m_runningTime >= m_timeLimit;
        m_limitPassed = m_runningTime > m_timeLimit;
    }
    ++m_deltaCount;
    return m_runningTime;
}

int32_t GKDXRunningTime::AddSamples(int32_t samples) {
    if (m_useClock)
        UpdateFromClock();
    const int32_t before = m_sampleCount;
    m_sampleCount =
        static_cast<int32_t>(static_cast<uint32_t>(m_sampleCount) + static_cast<uint32_t>(samples));
    if (m_sampleLimit == 0)
        return samples;
    if (static_cast<uint32_t>(m_sampleCount) < static_cast<uint32_t>(m_sampleLimit))
        return samples;
    // The sample limit only ends a run: a time limit already reached stays reached.
    m_limitReached = true;
    // Only what was left below the limit fits; nothing once the count stood at the limit already.
    const int64_t left = static_cast<int64_t>(m_sampleLimit) - before;
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::max(samples, 0)));
}
