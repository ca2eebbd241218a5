// The buffered measurement source: period rounding within the device's limits and the memory update
// that writes only what changed.
#include "collect/framework/GKDXBufferedMeasurementSource.h"
#include "core/GObjectTypes.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// A family with a settable tick and limits and a memory of 16 bytes that counts its writes.
class TickSource : public GKDXBufferedMeasurementSource {
public:
    TickSource() : GKDXBufferedMeasurementSource(kTypeSourceKDXWendrix, nullptr) {}

    double tick = 0.001;
    double minimum = 0.001;
    double maximum = 65.535;
    // Starts as zeros, which is what the first update of the memory test compares its four zero
    // bytes with.
    std::vector<uint8_t> memory = std::vector<uint8_t>(16, 0);
    // Any value but 0 is returned by the read before the buffer is touched, so a test can make the
    // read fail without changing the memory.
    int32_t readResult = 0;
    int32_t writes = 0;

    // The calls that would send to a device, set a period or read measurements into a buffer
    // answer -1, and the rest answer 0, an empty list or one of the fields above. What the tests
    // see therefore comes from the base class working on those fields.
    int32_t SendCmd(uint8_t, const uint8_t*, int32_t, uint8_t*) override { return -1; }
    int32_t GetNextResponse(uint8_t*, int32_t*, uint8_t*, bool*, const uint8_t*, int32_t,
                            const std::atomic<bool>*) override {
        return -1;
    }
    int32_t SendCmdAndGetResponse(uint8_t, const uint8_t*, int32_t, uint8_t*, int32_t*, int32_t,
                                  const std::atomic<bool>*) override {
        return -1;
    }
    double GetMeasurementTick() const override { return tick; }
    int32_t SetMeasurementPeriod(double, int32_t, int32_t) override { return -1; }
    double GetMeasurementPeriod(int32_t, int32_t) override { return 0.0; }
    double GetMinimumMeasurementPeriod(int32_t) const override { return minimum; }
    double GetMaximumMeasurementPeriod(int32_t) const override { return maximum; }
    int32_t GetNumMeasurementsAvailable(int32_t) override { return 0; }
    std::vector<int32_t> ReadAllMeasurements(int32_t, int32_t) override { return {}; }
    int32_t ReadMeasurements(int32_t, int32_t*, double*, int32_t, int32_t*) override { return -1; }
    int32_t GetLatestRawMeasurement(int32_t) override { return 0; }
    int32_t ClearIO() override { return 0; }
    int32_t ClearMeasurements(int32_t) override { return 0; }
    int32_t ClearResponses() override { return 0; }
    double ConvertToVoltage(int32_t, int32_t, int32_t) override { return 0.0; }

    int32_t ReadNonVolatileMemory(int32_t, uint8_t* buffer, uint32_t address, int32_t count, int32_t,
                                  bool) override {
        if (readResult != 0)
            return readResult;
        // Nothing checks the range here: address + count must stay within the 16 bytes. The tests
        // go up to 4 + 4 = 8.
        std::memcpy(buffer, memory.data() + address, size_t(count));
        return 0;
    }
    int32_t WriteNonVolatileMemory(int32_t, const uint8_t* data, uint32_t address, int32_t count, int32_t,
                                   bool) override {
        // Counts calls, not bytes, so an update that wrote its four bytes one at a time would show
        // up as four writes.
        ++writes;
        std::memcpy(memory.data() + address, data, size_t(count));
        return 0;
    }
};

// A family that keeps the memory defaults.
class NoMemorySource : public TickSource {
public:
    // The qualified call goes past TickSource's working memory to the base class's default.
    // Without these two overrides the class would inherit that memory, and the defaults would not
    // be reached.
    int32_t ReadNonVolatileMemory(int32_t c, uint8_t* b, uint32_t a, int32_t n, int32_t t, bool f) override {
        return GKDXBufferedMeasurementSource::ReadNonVolatileMemory(c, b, a, n, t, f);
    }
    int32_t WriteNonVolatileMemory(int32_t c, const uint8_t* d, uint32_t a, int32_t n, int32_t t,
                                   bool f) override {
        return GKDXBufferedMeasurementSource::WriteNonVolatileMemory(c, d, a, n, t, f);
    }
};

} // namespace

TEST(BufferedMeasurementSource, PeriodRoundsToTheNearestTickWithinTheLimits) {
    struct Case {
        double tick, minimum, maximum, period, expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The period is first turned into whole ticks and then held within the limits. 0.0256 / 0.001
    // is 25.6, so 26 ticks or 0.026; 0.014 / 0.01 is 1.4, so one tick or 0.01, which the minimum
    // lifts to 0.02. With a maximum of 1e12 the limit is the tick count instead: 4294967295 *
    // 0.001 = 4294967.295.
    const Case cases[] = {
        {0.001, 0.001, 65.535, 0.0256, 0.026}, // half a tick and more rounds up
        {0.001, 0.001, 65.535, 0.0254, 0.025}, // less rounds down
        {0.001, 0.001, 65.535, 0.0, 0.001},    // nothing becomes the minimum
        {0.001, 0.001, 65.535, 100.0, 65.535}, // past the maximum
        {0.001, 0.001, 65.535, 65.5352, 65.535},
        {0.01, 0.02, 10.0, 0.014, 0.02},         // one tick, still below the minimum
        {0.01, 0.0, 10.0, 0.005, 0.01},          // exactly half a tick goes up
        {0.001, 0.001, 1e12, 1e10, 4294967.295}, // the device's 32-bit tick count
        {0.001, 0.001, 65.535, inf, 65.535},
        {0.0, 0.001, 65.535, 0.5, 0.5}, // a tick of 0 is refused: the period only kept in limits
        {-1.0, 0.001, 65.535, 99.0, 65.535},
        {std::nan(""), 0.001, 65.535, 0.0, 0.001},
    };
    TraceCapture traces;
    for (const Case& c : cases) {
        TickSource source;
        source.tick = c.tick;
        source.minimum = c.minimum;
        source.maximum = c.maximum;
        // Compared with a tolerance, because a whole number of ticks times 0.001 is seldom exact
        // in binary.
        EXPECT_NEAR(source.CalculateNearestLegalMeasurementPeriod(c.period, 1), c.expected, 1e-9)
            << "tick " << c.tick << ", period " << c.period;
    }
    // The text is gathered over all the cases, so a single refused tick is enough for this to
    // hold; it does not show that each of the three was traced.
    EXPECT_NE(traces.Text().find(L"tick is not a positive number"), std::wstring::npos);
}

TEST(BufferedMeasurementSource, NegativePeriodIsReportedAndEndsAtTheMinimum) {
    StRecordAssertions assertions;
    TickSource source;
    // Both halves matter: the caller still gets a usable period, the minimum, and the wrong
    // argument leaves exactly one assertion behind.
    EXPECT_NEAR(source.CalculateNearestLegalMeasurementPeriod(-0.5, 1), 0.001, 1e-12);
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(BufferedMeasurementSource, ShortestSamplePeriodIsTheMinimumOfChannelOne) {
    TickSource source;
    // Set apart from the tick of 0.001, so that a result of 0.004 can only have come from the
    // minimum.
    source.minimum = 0.004;
    EXPECT_DOUBLE_EQ(source.GetShortestSamplePeriod(1000.0, true, true), 0.004);
    // Period and both flags differ from the call before and the result does not, so none of the
    // three has a say here.
    EXPECT_DOUBLE_EQ(source.GetShortestSamplePeriod(0.1, false, false), 0.004);
    EXPECT_EQ(source.GetMeasurementBufferSize(), 2000);
}

TEST(BufferedMeasurementSource, MemoryIsWrittenOnlyWhereItDiffers) {
    TickSource source;
    const uint8_t same[4] = {0, 0, 0, 0};
    // Address and count are both 4: the update reads bytes 4 to 7, finds the same zeros and
    // returns 0 without a write.
    EXPECT_EQ(source.UpdateNonVolatileMemory(1, same, 4, 4, 13000, false), 0);
    EXPECT_EQ(source.writes, 0) << "equal bytes: no slow write";

    const uint8_t changed[4] = {0, 0, 7, 0};
    EXPECT_EQ(source.UpdateNonVolatileMemory(1, changed, 4, 4, 13000, false), 0);
    EXPECT_EQ(source.writes, 1);
    // Byte 2 of the data lands at address 4 + 2 = 6.
    EXPECT_EQ(source.memory[6], 7);
    EXPECT_EQ(source.UpdateNonVolatileMemory(1, changed, 4, 4, 13000, false), 0);
    EXPECT_EQ(source.writes, 1) << "written once, then equal";

    source.readResult = -3;
    // These bytes differ from what the memory holds, so a write would be due if the failed read
    // did not end the update first.
    const uint8_t other[4] = {9, 9, 9, 9};
    EXPECT_EQ(source.UpdateNonVolatileMemory(1, other, 4, 4, 13000, false), -3) << "the read's failure";
    EXPECT_EQ(source.writes, 1) << "a failed read writes nothing";
}

TEST(BufferedMeasurementSource, MemoryDefaultsReportAFamilyThatLacksThem) {
    StRecordAssertions assertions;
    NoMemorySource source;
    EXPECT_EQ(source.GetMaxNonVolatileMemAddr(1), 0);
    uint8_t bytes[2] = {1, 2};
    EXPECT_EQ(source.WriteNonVolatileMemory(1, bytes, 0, 2, 100, false), -1);
    // The update has to read before it can compare, and the default read fails with an assertion
    // of its own; that makes two, together with the write above.
    EXPECT_NE(source.UpdateNonVolatileMemory(1, bytes, 0, 2, 100, false), 0);
    EXPECT_EQ(assertions.Count(), 2u) << "the write, then the update's read";
    // The count is checked before anything else is done with it: -1 taken as a size would be an
    // enormous number. The null data does no harm, as the call ends there.
    EXPECT_EQ(source.UpdateNonVolatileMemory(1, nullptr, 0, -1, 100, false), -1);
    EXPECT_EQ(assertions.Count(), 3u) << "a negative count is refused before it sizes memory";
}
