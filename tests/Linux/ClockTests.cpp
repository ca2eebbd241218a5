/*
 * Checks the time stamps, the clock that tests can fix and the sleeps with their test scale. The
 * fixture's tests share state of the whole process: the TZ variable, the fixed clock and the sleep
 * scale. Each test sets what it needs, and TearDown puts all three back, so the order of the tests
 * does not matter. Sleeps are measured on the steady clock, which neither the fixed clock nor the
 * time zone touches.
 */
#include "support/TestSupport.h"

#include "core/OSServices.h"
#include "core/OSTestingSeams.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {
// Uses timegm, which ignores TZ, so the cases mean the same moment whichever zone is set. The
// struct counts years from 1900 and months from 0: December 2026 is 126 and 11.
time_t UTC(int year, int month, int day, int hour, int minute) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return timegm(&t);
}

class ClockTest : public testing::Test {
protected:
    void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed variable.
        tzset();
    }
    void TearDown() override {
        OSSetClockForTesting(0);
        OSSetSleepScaleForTesting(1.0);
        UseZone("UTC");
    }
};

TEST_F(ClockTest, StampsShowTheLocalDateAndTime) {
    struct Case {
        const char* zone;
        time_t now;
        const wchar_t* timeOfDay;
        const wchar_t* dateTime;
    } cases[] = {
        {"UTC", UTC(2026, 12, 15, 9, 5), L"9:05", L"12/15/26 9:05"},
        {"UTC", UTC(2026, 12, 15, 0, 0), L"0:00", L"12/15/26 0:00"},
        {"UTC", UTC(2026, 1, 2, 13, 59), L"13:59", L"01/02/26 13:59"},
        // Daylight-saving time in effect adds its hour.
        {"CET-1CEST,M3.5.0,M10.5.0/3", UTC(2026, 7, 1, 9, 5), L"11:05", L"07/01/26 11:05"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", UTC(2026, 12, 15, 9, 5), L"10:05", L"12/15/26 10:05"},
        // Past midnight the date moves on with the time.
        {"XXX-1", UTC(2026, 12, 15, 23, 30), L"0:30", L"12/16/26 0:30"},
        {"XXX+5", UTC(2026, 1, 1, 2, 7), L"21:07", L"12/31/25 21:07"},
    };
    // POSIX zone signs run backwards: XXX-1 is an hour ahead of UTC, so 23:30 becomes 0:30 on the
    // 16th, and XXX+5 is five behind, so 2:07 becomes 21:07 the day before.
    for (const Case& c : cases) {
        UseZone(c.zone);
        OSSetClockForTesting(c.now);
        EXPECT_EQ(c.timeOfDay, OSGetTimeOfDayStamp()) << c.zone << " " << c.now;
        EXPECT_EQ(c.dateTime, OSGetDateTimeStamp()) << c.zone << " " << c.now;
    }
}

TEST_F(ClockTest, FixedClockHoldsUntilReleased) {
    OSSetClockForTesting(1234567);
    EXPECT_EQ(1234567, OSGetCurrentTime());
    EXPECT_EQ(1234567, OSGetCurrentTime());
    OSSetClockForTesting(0);
    time_t now = time(nullptr);
    // Allows for the second changing between the two readings.
    EXPECT_LE(std::abs(static_cast<long>(OSGetCurrentTime() - now)), 1);
}

TEST_F(ClockTest, SleepWaitsAtLeastTheTimeAndNeverForANegativeOne) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    OSSleepMilliseconds(30);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(30));

    start = Clock::now();
    OSShortSleep();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(10));

    start = Clock::now();
    OSSleepMilliseconds(-1);
    OSSleepMilliseconds(0);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
}

TEST_F(ClockTest, ATestCanShortenEverySleepAndHaveThemBackInFull) {
    using Clock = std::chrono::steady_clock;
    const struct {
        double scale;
        int milliseconds;
        std::chrono::milliseconds least;
        std::chrono::milliseconds most;
    } cases[] = {
        {0.0, 5000, std::chrono::milliseconds(0), std::chrono::milliseconds(1000)},
        {0.01, 3000, std::chrono::milliseconds(30), std::chrono::milliseconds(1500)},
        {-2.0, 5000, std::chrono::milliseconds(0), std::chrono::milliseconds(1000)},
        {1.0, 40, std::chrono::milliseconds(40), std::chrono::hours(1)},
        {std::nan(""), 40, std::chrono::milliseconds(40), std::chrono::hours(1)},
        {7.0, 40, std::chrono::milliseconds(40), std::chrono::hours(1)},
    };
    // The scale multiplies the time: 3000 ms at 0.01 is 30 ms. A negative scale acts as 0, and NaN
    // or a scale above 1 leaves the sleep at full length.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        OSSetSleepScaleForTesting(c.scale);
        const auto start = Clock::now();
        OSSleepMilliseconds(c.milliseconds);
        const auto slept = Clock::now() - start;
        EXPECT_GE(slept, c.least);
        EXPECT_LT(slept, c.most);
    }
}
} // namespace
