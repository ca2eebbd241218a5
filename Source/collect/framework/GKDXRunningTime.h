#pragma once
// The running time of a real-time digital collection: added up from the steps between readings or
// read from the millisecond clock, compared with the collection's length, with a count of samples
// against an optional sample limit, so that the collect handler knows when its run is complete.

#include <atomic>
#include <cstdint>

class GKDXBrain;

class GKDXRunningTime {
public:
    // The brain whose wait for a trigger holds the limit flags still (null: no trigger wait). The
    // owner finds it on the GUI thread, since a collect worker may not look objects up.
    explicit GKDXRunningTime(const GKDXBrain* brain = nullptr);
    virtual ~GKDXRunningTime() = default;

    // Back to the start of a run, without time or sample limit; the clock restarts.
    void Reset(bool useClock);
    // Clears both limit flags and the delta and sample counts, and takes the clock as the start.
    void RestartClock();
    // The collection length in seconds; not greater than 0 means no limit.
    void SetTimeLimit(double seconds) { m_timeLimit = seconds; }
    // Samples allowed (0: no limit); compared as an unsigned count, so a negative limit is never
    // reached. A reset takes it back to no reachable limit.
    void SetSampleLimit(int32_t samples) { m_sampleLimit = samples; }
    // The running time from here on; the next delta is added to it.
    void SetRunningTime(double seconds);

    // In clock mode and while the limit is not reached: the running time from the clock, held at a
    // positive time limit (unless the brain waits for a trigger), with both flags set when it gets there.
    void UpdateFromClock();
    // Adds the step (the first one after a reset only starts the run at 0) and answers the running
    // time; in clock mode the time comes from the clock instead.
    double AddDelta(double seconds);
    // Counts the samples and answers how many of them fit under the sample limit.
    int32_t AddSamples(int32_t samples);

    double GetRunningTime() const { return m_runningTime; }
    double GetTimeLimit() const { return m_timeLimit; }
    int32_t GetSampleLimit() const { return m_sampleLimit; }
    int32_t GetDeltaCount() const { return m_deltaCount; }
    int32_t GetSampleCount() const { return m_sampleCount; }
    bool IsLimitReached() const { return m_limitReached; }
    bool IsLimitPassed() const { return m_limitPassed; }
    bool UsesClock() const { return m_useClock; }

    // The millisecond clock (OSGetTickCountMS unless a test sets its own); returns the previous one.
    // Null restores the real clock.
    using TickClock = uint32_t (*)();
    static TickClock SetClockForTesting(TickClock clock);

private:
    bool IsWaitingForTrigger() const;
    static uint32_t ReadClock();

    bool m_firstDelta = true;
    bool m_limitReached = false;
    bool m_limitPassed = false;
    bool m_useClock = false;
    int32_t m_clockStart = 0;
    double m_runningTime = 0.0;
    double m_timeLimit = -999.9;
    int32_t m_deltaCount = 0;
    int32_t m_sampleCount = 0;
    int32_t m_sampleLimit = -999;

    const GKDXBrain* fBrain = nullptr;
    static std::atomic<TickClock> sClock;
};
