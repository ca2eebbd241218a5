// The running-time tracker: steps added up (the first one starting the run), the clock mode with its
// cap at the time limit, the trigger wait that holds the flags still, and the sample limit.
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXRunningTime.h"

#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

uint32_t gNow = 0;
uint32_t TestClock() {
    return gNow;
}

// The tracker's clock is the test's for the life of the object.
class StTestClock {
public:
    explicit StTestClock(uint32_t start) {
        gNow = start;
        fPrevious = GKDXRunningTime::SetClockForTesting(&TestClock);
    }
    ~StTestClock() { GKDXRunningTime::SetClockForTesting(fPrevious); }
    StTestClock(const StTestClock&) = delete;
    StTestClock& operator=(const StTestClock&) = delete;

private:
    GKDXRunningTime::TickClock fPrevious = nullptr;
};

} // namespace

TEST(RunningTime, StartsWithoutLimits) {
    GKDXRunningTime time;
    EXPECT_FALSE(time.UsesClock());
    EXPECT_DOUBLE_EQ(time.GetTimeLimit(), -999.9);
    EXPECT_EQ(time.GetSampleLimit(), -999);
    EXPECT_EQ(time.GetRunningTime(), 0.0);
    EXPECT_FALSE(time.IsLimitReached());
    // Without a time limit no running time ends the run.
    for (int i = 0; i < 10; ++i)
        time.AddDelta(1000.0);
    EXPECT_DOUBLE_EQ(time.GetRunningTime(), 9000.0);
    EXPECT_FALSE(time.IsLimitReached());
    EXPECT_FALSE(time.IsLimitPassed());
    EXPECT_EQ(time.GetDeltaCount(), 10);
}

TEST(RunningTime, FirstDeltaStartsTheRunAtZero) {
    GKDXRunningTime time;
    EXPECT_EQ(time.AddDelta(0.5), 0.0);
    EXPECT_DOUBLE_EQ(time.AddDelta(0.5), 0.5);
    EXPECT_DOUBLE_EQ(time.AddDelta(0.25), 0.75);

    // A reset starts over; a running time set by hand continues with the next delta.
    time.Reset(false);
    EXPECT_EQ(time.AddDelta(3.0), 0.0);
    time.Reset(false);
    time.SetRunningTime(10.0);
    EXPECT_DOUBLE_EQ(time.AddDelta(0.5), 10.5);
}

TEST(RunningTime, DeltasAgainstTheTimeLimit) {
    struct Case {
        double limit;
        int deltas; // of 1.0 s, the first one starting at 0
        bool reached;
        bool passed;
    };
    const std::vector<Case> cases = {
        {2.0, 2, false, false},   // 1.0
        {2.0, 3, true, false},    // exactly 2.0
        {2.0, 4, true, true},     // 3.0
        {0.0, 10, false, false},  // 0 means no limit
        {-5.0, 10, false, false}, // as does a negative length
    };
    for (const Case& c : cases) {
        GKDXRunningTime time;
        time.SetTimeLimit(c.limit);
        for (int i = 0; i < c.deltas; ++i)
            time.AddDelta(1.0);
        EXPECT_EQ(time.IsLimitReached(), c.reached) << c.limit << " after " << c.deltas;
        EXPECT_EQ(time.IsLimitPassed(), c.passed) << c.limit << " after " << c.deltas;
    }
}

TEST(RunningTime, RestartClearsFlagsAndCountsButKeepsTheTime) {
    StTestClock clock(500);
    GKDXRunningTime time;
    time.SetTimeLimit(1.0);
    time.SetSampleLimit(3);
    time.AddDelta(0.0);
    time.AddDelta(2.0);
    time.AddSamples(3);
    ASSERT_TRUE(time.IsLimitPassed());
    time.RestartClock();
    EXPECT_FALSE(time.IsLimitReached());
    EXPECT_FALSE(time.IsLimitPassed());
    EXPECT_EQ(time.GetDeltaCount(), 0);
    EXPECT_EQ(time.GetSampleCount(), 0);
    EXPECT_DOUBLE_EQ(time.GetRunningTime(), 2.0);
    EXPECT_DOUBLE_EQ(time.GetTimeLimit(), 1.0);
    EXPECT_EQ(time.GetSampleLimit(), 3);
}

TEST(RunningTime, ClockModeReadsTheClockAndStopsAtTheLimit) {
    StTestClock clock(10000);
    GKDXRunningTime time;
    time.Reset(true);
    time.SetTimeLimit(2.0);

    gNow = 11500;
    EXPECT_DOUBLE_EQ(time.AddDelta(99.0), 1.5); // the step is not used
    EXPECT_FALSE(time.IsLimitReached());
    EXPECT_EQ(time.GetDeltaCount(), 0);

    gNow = 12500;
    time.UpdateFromClock();
    EXPECT_DOUBLE_EQ(time.GetRunningTime(), 2.0);
    EXPECT_TRUE(time.IsLimitReached());
    EXPECT_TRUE(time.IsLimitPassed());

    // Once reached, the clock is read no more.
    gNow = 20000;
    EXPECT_DOUBLE_EQ(time.AddDelta(0.0), 2.0);

    // Outside clock mode the clock is never read.
    GKDXRunningTime steps;
    steps.Reset(false);
    gNow = 90000;
    steps.UpdateFromClock();
    EXPECT_EQ(steps.GetRunningTime(), 0.0);
}

TEST(RunningTime, ClockModeAcrossTheClockWrap) {
    StTestClock clock(0xFFFFFC18u); // 1000 ms before the counter wraps
    GKDXRunningTime time;
    time.Reset(true);
    gNow = 1500;
    time.UpdateFromClock();
    EXPECT_DOUBLE_EQ(time.GetRunningTime(), 2.5);
    EXPECT_FALSE(time.IsLimitReached());
}

TEST(RunningTime, TriggerWaitHoldsTheFlags) {
    StTestClock clock(0);
    TestApplication app;
    GKDXBrain brain(&app);

    // Steps: the time runs on but the limit flags keep their value until the trigger comes.
    GKDXRunningTime steps(&brain);
    steps.SetTimeLimit(1.0);
    brain.SetWaitingForTrigger(true);
    steps.AddDelta(0.0);
    steps.AddDelta(5.0);
    EXPECT_DOUBLE_EQ(steps.GetRunningTime(), 5.0);
    EXPECT_FALSE(steps.IsLimitReached());
    EXPECT_FALSE(steps.IsLimitPassed());
    brain.SetWaitingForTrigger(false);
    steps.AddDelta(0.0);
    EXPECT_TRUE(steps.IsLimitPassed());
    // ... and reached flags stay as they are while waiting again.
    brain.SetWaitingForTrigger(true);
    steps.SetRunningTime(0.0);
    steps.AddDelta(0.1);
    EXPECT_TRUE(steps.IsLimitReached());

    // Clock: not held at the limit while waiting.
    GKDXRunningTime clocked(&brain);
    clocked.Reset(true);
    clocked.SetTimeLimit(2.0);
    gNow = 3000;
    clocked.UpdateFromClock();
    EXPECT_DOUBLE_EQ(clocked.GetRunningTime(), 3.0);
    EXPECT_FALSE(clocked.IsLimitReached());
    brain.SetWaitingForTrigger(false);
    clocked.UpdateFromClock();
    EXPECT_DOUBLE_EQ(clocked.GetRunningTime(), 2.0);
    EXPECT_TRUE(clocked.IsLimitReached());
}

TEST(RunningTime, SampleLimit) {
    struct Case {
        std::optional<int32_t> limit; // none: the limit a reset leaves
        std::vector<int32_t> adds;
        std::vector<int32_t> fits;
        bool reached;
    };
    const std::vector<Case> cases = {
        {std::nullopt, {5, 1000000, 7}, {5, 1000000, 7}, false}, // the reset limit is never reached
        {0, {5, 1000000}, {5, 1000000}, false},                  // 0 is no limit
        {-5, {5, 100}, {5, 100}, false},                         // a negative limit, taken unsigned, neither
        {10, {4, 4}, {4, 4}, false},
        {10, {4, 6}, {4, 6}, true},   // exactly at the limit
        {10, {4, 8}, {4, 6}, true},   // only what was left fits
        {10, {12, 3}, {10, 0}, true}, // and nothing once it is full
        {10, {10, 5, 5}, {10, 0, 0}, true},
    };
    for (const Case& c : cases) {
        GKDXRunningTime time;
        if (c.limit)
            time.SetSampleLimit(*c.limit);
        std::vector<int32_t> fits;
        for (int32_t n : c.adds)
            fits.push_back(time.AddSamples(n));
        EXPECT_EQ(fits, c.fits) << "limit " << c.limit.value_or(-999);
        EXPECT_EQ(time.IsLimitReached(), c.reached) << "limit " << c.limit.value_or(-999);
    }
}

TEST(RunningTime, SampleCountLeavesAReachedTimeLimit) {
    StTestClock clock(0);
    // A time limit reached stays reached when samples below the sample limit are counted after it.
    for (bool useClock : {false, true}) {
        gNow = 0;
        GKDXRunningTime time;
        time.Reset(useClock);
        time.SetTimeLimit(2.0);
        time.AddDelta(0.0);
        time.AddDelta(2.5);
        gNow = 2500;
        EXPECT_EQ(time.AddSamples(3), 3) << useClock;
        EXPECT_TRUE(time.IsLimitReached()) << useClock;
        EXPECT_EQ(time.GetSampleCount(), 3) << useClock;
    }
}
