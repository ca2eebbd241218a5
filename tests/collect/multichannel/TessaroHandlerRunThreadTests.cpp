// Whole runs through the older interface's handler base on the scripted interface, its collect thread
// included, while the test moves the interface's clock and delivers the 30 ms ticks: real-time binary
// records of numbered samples, pulled by the retrieval round into the binary stream and handed on as
// rows, reach the columns every one, once and in order; an interface that vanishes mid-run keeps its
// rows.
#include "collect/multichannel/GKDXCollectHandlerTessaro.h"
#include "collect/multichannel/GKDXTessaroRTBinaryInputStream.h"

#include "TessaroHandlerFixture.h"
#include "collect/framework/RunThreadTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The base with the real-time steps a family handler adds: the stream is set up for the source's
// input sensors with the time first, binary records start with the run, and every record becomes a
// row.
class RowTessaroHandler : public GKDXCollectHandlerTessaro {
public:
    using GKDXCollectHandlerTessaro::GKDXCollectHandlerTessaro;
    ~RowTessaroHandler() override { StopRetrievalThread(); }
    int32_t PrepareForStart() override {
        if (GKDXCollectHandler::PrepareForStart() != 0)
            return -1;
        ResetInputStream(true, false);
        auto* stream = static_cast<GKDXTessaroRTBinaryInputStream*>(GetBinaryInputStream());
        stream->ConfigureForSensors(
            FindKDXBrain()->GetSensorPtrVector(GKDXBrain::kSensorsInput, GetSource()->GetID()));
        stream->SetTimeFirst(true);
        return 0;
    }
    void SynchronizedStart() override {
        GetInputStream()->Restart();
        EnterRecordBinaryMode();
    }
    void SynchronizedStartCleanup() override { StartRetrievalThread(false); }
    int32_t ProcessStreamRecords() override {
        std::vector<std::vector<double>> records;
        GetInputStream()->ProcessAllRecords(&records);
        std::vector<double> rows;
        for (const std::vector<double>& record : records)
            rows.insert(rows.end(), record.begin(), record.end());
        return rows.empty() ? 0 : DoProcessMultiplePoints(rows, true, true);
    }
};

constexpr double kPeriod = 0.004;
// Sample n on the wire: its number in two 12-bit readings, then the time since the sample before (or
// since the start) in 0.1 ms ticks.
std::vector<uint8_t> NumberedRecord(uint64_t sample) {
    const auto low = static_cast<uint32_t>(sample % 4096) << 4;
    const auto high = static_cast<uint32_t>(sample / 4096) << 4;
    const uint32_t ticks = 40;
    return {static_cast<uint8_t>(low >> 8),
            static_cast<uint8_t>(low & 0xFF),
            static_cast<uint8_t>(high >> 8),
            static_cast<uint8_t>(high & 0xFF),
            0,
            0,
            static_cast<uint8_t>(ticks >> 8),
            static_cast<uint8_t>(ticks & 0xFF)};
}

class TessaroHandlerRunThreadTest : public TessaroHandlerFixture {
protected:
    void SetUp() override {
        TessaroHandlerFixture::SetUp();
        if (HasFatalFailure())
            return;
        fSourceID = fSource->GetID();
        fLowColumn = AddSensor(L"DVP", 1)->GetColumnIDs().front();
        fHighColumn = AddSensor(L"DVP", 2)->GetColumnIDs().front();
        // The sensors above gave the source its own handler; this run uses the test one.
        fSource->DeleteCollectHandlers();
        fSource->KDXAddCollectHandler(std::make_unique<RowTessaroHandler>(fSource));
        fDevice->StreamRecords(kPeriod, NumberedRecord);
    }
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeliverAllPendingMessages();
        TessaroHandlerFixture::TearDown();
    }
    void SetDuration(double seconds) { SetTimeBasedRun(fBrain, kPeriod, seconds); }
    // Ticks, the clock moving on by step each, while the run goes and for at most until seconds of it.
    void Collect(double step, double until = 1e9) {
        const double start = fClock.Seconds();
        CollectTicks(
            fBrain, [&] { fClock.Advance(step); }, 30,
            [&](int32_t) { return fClock.Seconds() - start < until; }, 1, false);
    }
    std::vector<double> Values(uint32_t columnID) { return ColumnValues(fBrain, columnID); }
    // The sample numbers of the rows, from the two readings in volts (-1 for a row that is no sample).
    std::vector<int64_t> Samples() {
        const std::vector<double> low = Values(fLowColumn);
        const std::vector<double> high = Values(fHighColumn);
        EXPECT_EQ(low.size(), high.size());
        std::vector<int64_t> samples;
        for (size_t r = 0; r < low.size() && r < high.size(); ++r)
            samples.push_back(std::isfinite(low[r]) && std::isfinite(high[r])
                                  ? std::llround(high[r] * 4095.0 / 5.0) * 4096 +
                                        std::llround(low[r] * 4095.0 / 5.0)
                                  : -1);
        return samples;
    }
    void ExpectNumbered(const std::vector<int64_t>& samples, size_t count) {

        ASSERT_EQ(samples.size(), count);
        for (size_t s = 0; s < samples.size(); ++s)
            ASSERT_EQ(samples[s], static_cast<int64_t>(s)) << "row " << s;
    }

    uint32_t fSourceID = 0;
    uint32_t fLowColumn = 0;
    uint32_t fHighColumn = 0;
};

} // namespace

TEST_F(TessaroHandlerRunThreadTest, AMinuteOfRealTimeRecordsReachesTheColumnsOnceAndInOrder) {
    constexpr double kSeconds = 60.0;
    SetDuration(kSeconds);
    const size_t rows = static_cast<size_t>(std::llround(kSeconds / kPeriod)) + 1;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.25);
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting()) << "the run did not end in time";
    ExpectNumbered(Samples(), rows);
    ExpectTimeStamps(fBrain, static_cast<int64_t>(rows), kPeriod, 997);
}

TEST_F(TessaroHandlerRunThreadTest, AnInterfaceThatVanishesMidRunKeepsTheRowsItSent) {
    SetDuration(10.0);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    // Two seconds of samples, taken into the columns.
    Collect(0.1, 2.0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Samples().size() < 500 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        fBrain.Message(kMsgKDXCollectionDisplayTick, nullptr);
        DeliverAllPendingMessages();
    }
    ASSERT_TRUE(fBrain.IsCollecting());
    fDevice->Vanish();
    Collect(0.1, 1.0);
    // The stop's command fails on the lost interface: the source is reported and waits offline, with
    // its sensors, for the interface's return.
    TraceCapture traces;
    fBrain.StopCollection();
    DeliverAllPendingMessages();
    EXPECT_FALSE(fBrain.IsCollecting());
    ASSERT_NE(fBrain.GetSourceByID(fSourceID), nullptr);
    EXPECT_EQ(fBrain.GetSourceByID(fSourceID)->GetPortType(), GPortRef::kPortOffline);
    EXPECT_FALSE(fBrain.GetSensorPtrVector(std::wstring(), fSourceID).empty());
    const std::vector<int64_t> samples = Samples();
    ASSERT_GE(samples.size(), 500u);
    ExpectNumbered(samples, samples.size());
}
