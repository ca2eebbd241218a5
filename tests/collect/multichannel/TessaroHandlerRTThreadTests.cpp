// Whole real-time runs of the older interface on the scripted interface, the collect thread included,
// while the test moves the clock and delivers the 30 ms ticks: a minute of four-channel records at the
// fastest rate reaches the columns every one, once and in order, and records the interface sent after
// a run never reach the next one.
#include "collect/multichannel/GKDXCollectHandlerRT.h"

#include "TessaroHandlerFixture.h"
#include "collect/framework/RunThreadTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kPeriod = 0.004;
constexpr uint32_t kChannels = 4;

// Sample n on the wire: its number's low and high 12 bits, two readings derived from it, then the
// increment in 0.1 ms ticks.
std::vector<uint8_t> FourChannelRecord(uint64_t sample) {
    const uint32_t readings[kChannels] = {
        static_cast<uint32_t>(sample % 4096), static_cast<uint32_t>(sample / 4096 % 4096),
        static_cast<uint32_t>(sample * 7 % 4096), static_cast<uint32_t>(4095 - sample % 4096)};
    std::vector<uint8_t> bytes;
    for (uint32_t reading : readings) {
        bytes.push_back(static_cast<uint8_t>((reading << 4) >> 8));
        bytes.push_back(static_cast<uint8_t>((reading << 4) & 0xFF));
    }
    const uint32_t ticks = 40;
    bytes.insert(bytes.end(), {0, 0, static_cast<uint8_t>(ticks >> 8), static_cast<uint8_t>(ticks & 0xFF)});
    return bytes;
}

class TessaroHandlerRTThreadTest : public TessaroHandlerFixture {
protected:
    void SetUp() override {
        TessaroHandlerFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (int32_t channel = 1; channel <= static_cast<int32_t>(kChannels); ++channel) {
            fSensors.push_back(AddSensor(L"DVP", channel));
            fColumns.push_back(fSensors.back()->GetColumnIDs().front());
        }
        fSource->DeleteCollectHandlers();
        fSource->KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerRT>(fSource));
        fDevice->StreamRecords(kPeriod, FourChannelRecord);
    }
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeliverAllPendingMessages();
        TessaroHandlerFixture::TearDown();
    }
    void Collect(double step) {
        CollectTicks(
            fBrain, [&] { fClock.Advance(step); }, 30, nullptr, 1, true);
    }
    // The 12-bit reading behind a calibrated value of the channel's sensor.
    int64_t Reading(size_t channel, double value) {
        const double volts = fSensors[channel]->UnCalibrateValue(value);
        return std::isfinite(volts) ? std::llround(volts * 4095.0 / 5.0) : -1;
    }
    // Each row's sample number; every row's other readings must match it (-1 for a row that does not).
    std::vector<int64_t> Samples() {
        std::vector<std::vector<double>> columns;
        for (uint32_t id : fColumns)
            columns.push_back(ColumnValues(fBrain, id));
        std::vector<int64_t> samples;
        for (size_t r = 0; r < columns[0].size(); ++r) {
            int64_t n = -1;
            if (r < columns[1].size() && r < columns[2].size() && r < columns[3].size()) {
                const int64_t low = Reading(0, columns[0][r]), high = Reading(1, columns[1][r]);
                if (low >= 0 && high >= 0)
                    n = high * 4096 + low;
                if (Reading(2, columns[2][r]) != n * 7 % 4096 || Reading(3, columns[3][r]) != 4095 - n % 4096)
                    n = -1;
            }
            samples.push_back(n);
        }
        return samples;
    }
    void ExpectNumbered(const std::vector<int64_t>& samples, size_t count) {
        ASSERT_EQ(samples.size(), count);
        for (size_t s = 0; s < samples.size(); ++s)
            ASSERT_EQ(samples[s], static_cast<int64_t>(s)) << "row " << s;
    }
    std::vector<GKDXSensor*> fSensors;
    std::vector<uint32_t> fColumns;
};

} // namespace

TEST_F(TessaroHandlerRTThreadTest, AMinuteOfFourChannelRecordsGivesOneRowEachInOrder) {
    constexpr double kSeconds = 60.0;
    SetTimeBasedRun(fBrain, kPeriod, kSeconds);
    const size_t rows = static_cast<size_t>(std::llround(kSeconds / kPeriod)) + 1;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    EXPECT_EQ(fDevice->CountWrites("s{3,0.004,-1,0}\r"), 1u);
    Collect(0.25);
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    ExpectNumbered(Samples(), rows);
    ExpectTimeStamps(fBrain, static_cast<int64_t>(rows), kPeriod, 997);
}

TEST_F(TessaroHandlerRTThreadTest, RecordsSentAfterTheBinaryOutputStopsNeverReachTheNextRun) {
    SetTimeBasedRun(fBrain, kPeriod, 1.0);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.1);
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    ExpectNumbered(Samples(), 251);
    // The interface was still sending when it was told to stop: these wait in the transport.
    fDevice->ClearWrites();
    fSource->KDXCommandToInterface("s{4,0,0}\r", 0);
    std::string late;
    for (uint64_t n = 3000; n < 3010; ++n) {
        const std::vector<uint8_t> record = FourChannelRecord(n);
        late.append(record.begin(), record.end());
    }
    fDevice->PushInput(late);

    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.1);
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    ExpectNumbered(Samples(), 251);
}
