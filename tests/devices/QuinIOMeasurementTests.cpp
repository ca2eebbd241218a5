// The stand-in's scripted measuring device: rows by the clock and as fast as read, periods, channel
// values, device times, row limits, failing and vanishing devices.
#include "devices/standin/QuinIO.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Runs a scripted device that delivers rows of channel values, each row with a device time. Rows
// become available either by the clock, which the fixture replaces with fNow, or as fast as they
// are read. A test scripts the device by name, opens it, may set the period, starts it and then
// alternates counting and reading. Row numbers begin at 0 with each start, and times and values
// both follow from them, so a lost or repeated row shows up in the data. The last test leaves the
// fixture aside and lets two threads use the library at once.
const char* const kName = "Multi 1";

// Makes each cell tell where it came from: row 12, channel 2 gives 122. This holds while there are
// fewer than ten channels, as here.
double Value(int64_t row, int32_t channel) {
    return static_cast<double>(row) * 10 + channel;
}

class QuinIOMeasurementTest : public ::testing::Test {
protected:
    void SetUp() override {
        QuinIOStandIn_Reset();
        fLibrary = QuinIO_Init();
        // The clock is a callback into this fixture. TearDown resets the library before fNow is
        // destroyed.
        QuinIOStandIn_SetClock([this] { return fNow.load(); });
        QuinIOStandIn_AddMeasuringDevice(kName, 3, Value);
    }
    void TearDown() override {
        QuinIOStandIn_Reset();
        QuinIO_Uninit(fLibrary);
    }

    QuinIODeviceHandle Open() {
        QuinIODeviceHandle device = 0;
        EXPECT_EQ(0, QuinIO_OpenDevice(fLibrary, kName, &device));
        return device;
    }
    // Counts the rows waiting to be read. It takes none of them, so it can be called between reads
    // without changing the data.
    int32_t Count(QuinIODeviceHandle device) {
        int32_t rows = -1;
        EXPECT_EQ(0, QuinIO_Measurements_GetCount(device, &rows));
        return rows;
    }
    struct SRows {
        int32_t result = 0;
        std::vector<double> times;
        std::vector<double> values;
    };
    // Reads up to maxRows rows and keeps the result code for the caller, since several tests
    // expect a failure. Values lie row by row, so channel c of row r is at r * channels + c. The
    // channels argument has to match the device, or the value buffer has the wrong size.
    SRows Read(QuinIODeviceHandle device, int32_t maxRows, int32_t channels = 3) {
        SRows rows;
        rows.times.assign(static_cast<size_t>(maxRows), -1);
        rows.values.assign(static_cast<size_t>(maxRows * channels), -1);
        int32_t read = -1;
        rows.result = QuinIO_Measurements_Read(device, maxRows, rows.times.data(), rows.values.data(), &read);
        // A failed read may leave the count at -1. Taking at least 0 turns that into empty vectors
        // rather than a huge size.
        rows.times.resize(static_cast<size_t>(std::max(read, 0)));
        rows.values.resize(static_cast<size_t>(std::max(read, 0) * channels));
        return rows;
    }

    QuinIOHandle fLibrary = 0;
    std::atomic<double> fNow{100.0};
};

} // namespace

TEST_F(QuinIOMeasurementTest, ClockRowsComeDueEveryPeriodWithTimesFromTheRowNumber) {
    const QuinIODeviceHandle device = Open();
    int32_t channels = 0;
    ASSERT_EQ(0, QuinIO_Measurements_GetChannelCount(device, &channels));
    EXPECT_EQ(3, channels);
    double tick = 0;
    ASSERT_EQ(0, QuinIO_Measurements_GetTick(device, &tick));
    EXPECT_DOUBLE_EQ(1e-6, tick);
    ASSERT_EQ(0, QuinIO_Measurements_SetPeriod(device, 0.1));
    EXPECT_EQ(0, Count(device)); // nothing before the start
    ASSERT_EQ(0, QuinIO_Measurements_Start(device));
    EXPECT_EQ(1, Count(device)); // row 0 at once
    fNow = 100.35;
    // Rows 0 to 3 are due at 0, 0.1, 0.2 and 0.3 seconds. The clock stands between two due times,
    // so rounding doesn't decide the count.
    EXPECT_EQ(4, Count(device));
    SRows rows = Read(device, 2);
    EXPECT_EQ(0, rows.result);
    EXPECT_EQ((std::vector<double>{0.0, 0.1}), rows.times);
    EXPECT_EQ((std::vector<double>{0, 1, 2, 10, 11, 12}), rows.values);
    EXPECT_EQ(2, Count(device));
    // Far into the run the times are still row * period, not a sum of periods.
    fNow = 100.0 + 1000.05;
    // Rows 0 to 10000 have come due by 1000.05 seconds, which is 10001 rows, and two are already
    // read.
    EXPECT_EQ(10001 - 2, Count(device));
    rows = Read(device, 20000);
    ASSERT_EQ(9999u, rows.times.size());
    // The comparison is exact on purpose of the rule above: adding 0.1 ten thousand times gathers
    // rounding error and would not give this same double.
    EXPECT_EQ(10000 * 0.1, rows.times.back());
    EXPECT_EQ(Value(10000, 2), rows.values.back());
    EXPECT_EQ(10001, QuinIOStandIn_RowsRead(kName));
    // Rows due before the stop stay readable; none come after.
    fNow = 100.0 + 1000.25;
    ASSERT_EQ(0, QuinIO_Measurements_Stop(device));
    fNow = 100.0 + 2000;
    // Rows 10001 and 10002 came due by 1000.25 seconds, before the stop. The later clock adds
    // nothing to them.
    EXPECT_EQ(2, Count(device));
    EXPECT_EQ(2u, Read(device, 10).times.size());
    EXPECT_EQ(0, Count(device));
    // A new start begins at row 0 again.
    ASSERT_EQ(0, QuinIO_Measurements_Start(device));
    rows = Read(device, 5);
    EXPECT_EQ((std::vector<double>{0.0}), rows.times);
    EXPECT_EQ(0, QuinIO_CloseDevice(device));
}

TEST_F(QuinIOMeasurementTest, PeriodMustBePositiveFiniteAndSetBeforeTheStart) {
    const QuinIODeviceHandle device = Open();
    // NaN needs its own check in the library, because a test such as period <= 0 is false for it.
    const double bad[] = {0.0, -0.1, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    for (const double period : bad)
        EXPECT_EQ(-1, QuinIO_Measurements_SetPeriod(device, period)) << period;
    EXPECT_EQ(0, QuinIO_Measurements_SetPeriod(device, 1e-4));
    ASSERT_EQ(0, QuinIO_Measurements_Start(device));
    EXPECT_EQ(-1, QuinIO_Measurements_SetPeriod(device, 0.5));
    fNow = 100.0 + 0.00105;
    // At 0.0001 seconds a row, rows 0 to 10 are due after 0.00105 seconds. Had the refused 0.5
    // taken effect, there would be just row 0.
    EXPECT_EQ(11, Count(device));
}

TEST_F(QuinIOMeasurementTest, FastRowsComeAsTheyAreReadUpToTheRowLimit) {
    QuinIOStandIn_SetTiming(kName, kQuinIOStandInAsFastAsRead);
    QuinIOStandIn_SetRowLimit(kName, 25);
    const QuinIODeviceHandle device = Open();
    ASSERT_EQ(0, QuinIO_Measurements_SetPeriod(device, 0.5));
    ASSERT_EQ(0, QuinIO_Measurements_Start(device));
    // The clock has not moved since the start, yet the rows up to the limit are counted at once.
    // The period still sets their times: row 9 has 9 * 0.5 = 4.5.
    EXPECT_EQ(25, Count(device));
    SRows rows = Read(device, 10);
    EXPECT_EQ(10u, rows.times.size());
    EXPECT_EQ(4.5, rows.times.back());
    EXPECT_EQ(Read(device, 10).times.size(), 10u);
    rows = Read(device, 10);
    EXPECT_EQ(0, rows.result);
    EXPECT_EQ(5u, rows.times.size());
    // The third read holds rows 20 to 24. Index 12 is 4 rows of 3 channels, so it is channel 0 of
    // row 24, the last row before the limit.
    EXPECT_EQ(Value(24, 0), rows.values[12]);
    EXPECT_EQ(0, Count(device)); // the limit ended the stream
    EXPECT_EQ(0u, Read(device, 10).times.size());
    EXPECT_EQ(25, QuinIOStandIn_RowsRead(kName));
}

TEST_F(QuinIOMeasurementTest, RowLimitEndsAClockStream) {
    QuinIOStandIn_SetRowLimit(kName, 3);
    const QuinIODeviceHandle device = Open();
    ASSERT_EQ(0, QuinIO_Measurements_Start(device));
    // 900 seconds have gone by, and the limit alone holds the count at 3. No period was set, so a
    // start works without one.
    fNow = 1000;
    EXPECT_EQ(3, Count(device));
    EXPECT_EQ(3u, Read(device, 100).times.size());
    EXPECT_EQ(0, Count(device));
}

TEST_F(QuinIOMeasurementTest, VanishingDeviceFailsEveryCallAndLeavesTheSearches) {
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {kName, "Other"});
    QuinIOStandIn_SetTiming(kName, kQuinIOStandInAsFastAsRead);
    QuinIOStandIn_SetVanishAfterRows(kName, 4);
    const QuinIODeviceHandle device = Open();
    ASSERT_EQ(0, QuinIO_Measurements_Start(device));
    // The point is 4 rows: three are read here, one by the next call, and the call after that is
    // the first to fail.
    EXPECT_EQ(3u, Read(device, 3).times.size());
    // The read that reaches the point still gets its rows, and no more.
    EXPECT_EQ(1u, Read(device, 3).times.size());
    EXPECT_EQ(-1, Read(device, 3).result);
    int32_t value = 0;
    double seconds = 0;
    EXPECT_EQ(-1, QuinIO_Measurements_GetCount(device, &value));
    EXPECT_EQ(-1, QuinIO_Measurements_GetChannelCount(device, &value));
    EXPECT_EQ(-1, QuinIO_Measurements_GetTick(device, &seconds));
    EXPECT_EQ(-1, QuinIO_Measurements_SetPeriod(device, 1));
    EXPECT_EQ(-1, QuinIO_Measurements_Start(device));
    EXPECT_EQ(-1, QuinIO_Measurements_Stop(device));
    // Closing fails as well, so a caller can't count on a clean close once the device has gone.
    EXPECT_EQ(-1, QuinIO_CloseDevice(device));
    QuinIODeviceHandle again = 0;
    EXPECT_EQ(-1, QuinIO_OpenDevice(fLibrary, kName, &again));
    // Other is still found, so the vanished device leaves the search without disturbing its
    // neighbour.
    EXPECT_EQ(1, QuinIO_SearchForDevices(fLibrary, kQuinIODeviceTypeHandheld, kQuinIOTransportUSB));
    // The row count is asked for by name and outlives the device.
    EXPECT_EQ(4, QuinIOStandIn_RowsRead(kName));
}

TEST_F(QuinIOMeasurementTest, FailingReadsKeepTheDeviceListed) {
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeMini, {kName});
    QuinIOStandIn_SetTiming(kName, kQuinIOStandInAsFastAsRead);
    QuinIOStandIn_SetFailAfterRows(kName, 5);
    const QuinIODeviceHandle device = Open();
    ASSERT_EQ(0, QuinIO_Measurements_Start(device));
    // Eight rows are asked for and five come with success. The failure is reported by the next
    // read, and again by the one after.
    EXPECT_EQ(5u, Read(device, 8).times.size());
    EXPECT_EQ(-1, Read(device, 8).result);
    EXPECT_EQ(-1, Read(device, 8).result);
    // Unlike a vanished device, this one still accepts a stop and a close, and the search still
    // finds it. Just its reads fail.
    EXPECT_EQ(0, QuinIO_Measurements_Stop(device));
    EXPECT_EQ(1, QuinIO_SearchForDevices(fLibrary, kQuinIODeviceTypeMini, kQuinIOTransportUSB));
    EXPECT_EQ(0, QuinIO_CloseDevice(device));
}

TEST_F(QuinIOMeasurementTest, TimeScriptGivesBadTimesForTheProgramToRefuse) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The script refers to local variables of this test, so it may run only while the test body
    // does. Here it is called by the read below.
    QuinIOStandIn_SetTimeScript(kName, [&](int64_t row) {
        return std::vector<double>{0.0, nan, inf, -1.0}[row % 4];
    });
    QuinIOStandIn_SetTiming(kName, kQuinIOStandInAsFastAsRead);
    const QuinIODeviceHandle device = Open();
    ASSERT_EQ(0, QuinIO_Measurements_Start(device));
    const SRows rows = Read(device, 4);
    ASSERT_EQ(4u, rows.times.size());
    EXPECT_EQ(0.0, rows.times[0]);
    // NaN is not equal to itself, so an equality check could never pass here.
    EXPECT_TRUE(std::isnan(rows.times[1]));
    EXPECT_EQ(inf, rows.times[2]);
    EXPECT_EQ(-1.0, rows.times[3]);
}

TEST_F(QuinIOMeasurementTest, BadHandlesNamesAndArgumentsAreRefused) {
    QuinIODeviceHandle device = 0;
    EXPECT_EQ(-1, QuinIO_OpenDevice(fLibrary, "Nobody", &device));
    // A library handle that was never given out is refused even though the device name is good.
    EXPECT_EQ(-1, QuinIO_OpenDevice(fLibrary + 1000, kName, &device));
    EXPECT_EQ(-1, QuinIO_OpenDevice(fLibrary, nullptr, &device));
    EXPECT_EQ(-1, QuinIO_OpenDevice(fLibrary, kName, nullptr));
    device = Open();
    int32_t read = 0;
    double times[2];
    // One small array serves as both times and values. It couldn't hold a row of three channels,
    // so these calls must be refused before anything is written.
    EXPECT_EQ(-1, QuinIO_Measurements_Read(device, -1, times, times, &read));
    EXPECT_EQ(-1, QuinIO_Measurements_Read(device, 1, nullptr, times, &read));
    EXPECT_EQ(-1, QuinIO_Measurements_Read(device, 1, times, times, nullptr));
    EXPECT_EQ(-1, QuinIO_Measurements_GetCount(device, nullptr));
    EXPECT_EQ(0, QuinIO_CloseDevice(device));
    // A closed handle is dead for a second close and for a start.
    EXPECT_EQ(-1, QuinIO_CloseDevice(device));
    EXPECT_EQ(-1, QuinIO_Measurements_Start(device));
    // Reset forgets the device and its handles.
    device = Open();
    QuinIOStandIn_Reset();
    EXPECT_EQ(-1, QuinIO_Measurements_Start(device));
    // The count of rows read is back at 0 for a name the library no longer knows.
    EXPECT_EQ(0, QuinIOStandIn_RowsRead(kName));
}

// A worker reads as the program's collect handler does while the test scripts the library.
TEST(QuinIOMeasurementThreadTest, ReadingThreadAndScriptingThreadShareTheLibrary) {
    QuinIOStandIn_Reset();
    const QuinIOHandle library = QuinIO_Init();
    QuinIOStandIn_AddMeasuringDevice(kName, 2, Value);
    QuinIOStandIn_SetTiming(kName, kQuinIOStandInAsFastAsRead);
    // The vanishing point is what ends the worker, which reads until a call fails. At 16 rows a
    // read, 5000 rows are 312 full reads and one of 8.
    QuinIOStandIn_SetVanishAfterRows(kName, 5000);
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {kName});
    QuinIODeviceHandle device = 0;
    ASSERT_EQ(0, QuinIO_OpenDevice(library, kName, &device));
    // The ASSERTs all come before the thread starts. One that failed later would leave the test
    // with the thread still running, and destroying an unjoined thread ends the process.
    ASSERT_EQ(0, QuinIO_Measurements_Start(device));
    std::atomic<bool> wrong{false};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // Counts rows across reads, so a row lost, repeated or out of order between two calls
        // gives a value that doesn't match.
        int64_t next = 0;
        std::vector<double> times(16), values(32);
        for (;;) {
            int32_t read = 0;
            if (QuinIO_Measurements_Read(device, 16, times.data(), values.data(), &read) != 0)
                break;
            // Two channels to a row, so r * 2 + 1 is channel 1 of row r. The worker just sets a
            // flag, and the test checks it after the join.
            for (int32_t r = 0; r < read; ++r, ++next)
                if (values[static_cast<size_t>(r * 2 + 1)] != Value(next, 1))
                    wrong = true;
        }
        done = true;
    });
    // Keeps changing and searching the library until the worker is finished. The names repeat
    // after four, so the list of devices stays short while the additions go on.
    for (int i = 0; !done; ++i) {
        QuinIOStandIn_AddMeasuringDevice("Other " + std::to_string(i % 4), 1, nullptr);
        QuinIO_SearchForDevices(library, kQuinIODeviceTypeHandheld, kQuinIOTransportUSB);
        QuinIOStandIn_RowsRead(kName);
    }
    worker.join();
    EXPECT_FALSE(wrong);
    EXPECT_EQ(5000, QuinIOStandIn_RowsRead(kName));
    EXPECT_EQ(0, QuinIO_SearchForDevices(library, kQuinIODeviceTypeHandheld, kQuinIOTransportUSB));
    QuinIOStandIn_Reset();
    QuinIO_Uninit(library);
}
