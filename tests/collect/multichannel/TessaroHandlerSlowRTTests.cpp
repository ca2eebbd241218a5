// The older interface's slow real-time handler, its samples taken on the test thread while the test
// moves the clock (the handler's sleeps move it too): oversampled blocks start half a block before each
// due time and give each sensor its block's mean, short sample times read each channel once, a reading
// that fails loses only its sample, a block that never comes reports the interface, and the block
// settings follow the CO2 family.
#include "collect/multichannel/GKDXCollectHandlerSlowRT.h"

#include "TessaroHandlerFixture.h"
#include "collect/framework/RunThreadTestSupport.h"

#include "collect/calibration/GKDXDataCalibration.h"
#include "devices/GKDXInputStreamBinaryConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// TestTick and TestSleep are plain functions without a context argument, so they reach the
// fixture's clock through this pointer. They use it unchecked, which means it has to be set for as
// long as the two hooks are installed.
TessaroTestClock* gClock = nullptr;
uint32_t TestTick() {
    return gClock->Milliseconds();
}
// Sleeping only moves the test clock, so a wait inside the handler takes no real time yet shows up
// in fClock.Seconds(); 100 ms becomes 0.1 s.
void TestSleep(int32_t milliseconds) {
    gClock->Advance(milliseconds / 1000.0);
}

// Has to equal the point count in the expected sampling command "s{3,0.001,100,0}", since it sets
// both the length of the scripted answer and the divisor of the expected mean.
constexpr uint32_t kBlockPoints = 100;
// Reading i of column c of a block.
uint32_t BlockReading(uint32_t column, uint32_t i) {
    // Column 0 runs from 1000 to 1297 and column 1 from 2000 to 2297, so the ranges never overlap
    // and swapped blocks give a different mean. Both fit into 12 bits, which the shift by four
    // relies on.
    return 1000 * (column + 1) + i * 3;
}

class TessaroHandlerSlowRTTest : public TessaroHandlerFixture {
protected:
    void SetUp() override {
        TessaroHandlerFixture::SetUp();
        if (HasFatalFailure())
            return;
        gClock = &fClock;
        // The hooks are static, shared by every handler of the class, so the previous ones are
        // kept and put back in TearDown.
        fOldClock = GKDXCollectHandlerSlowRT::SetTickClockForTesting(TestTick);
        fOldSleeper = GKDXCollectHandlerSlowRT::SetSleeperForTesting(TestSleep);
        fHandler = std::make_unique<GKDXCollectHandlerSlowRT>(fSource);
    }
    void TearDown() override {
        // The handler goes first, while its clock, its sleeper and the source it was built on
        // still exist; gClock is cleared only after the old hooks are back.
        fHandler.reset();
        GKDXCollectHandlerSlowRT::SetTickClockForTesting(fOldClock);
        GKDXCollectHandlerSlowRT::SetSleeperForTesting(fOldSleeper);
        gClock = nullptr;
        TessaroHandlerFixture::TearDown();
    }
    // The interface records blocks: each "g\r" answers the next column's block; the clock's time of
    // each block's sampling command is noted.
    void AnswerBlocks() {
        fDevice->SetResponder([this](const std::string& command) -> std::string {
            // With position 0, rfind can match only at the start, which makes this a prefix test.
            // A new sampling command also rewinds fColumn, so the first "g" after it gets column 0
            // again.
            if (command.rfind("s{3,", 0) == 0) {
                fBlockStarts.push_back(fClock.Seconds());
                fColumn = 0;
                return "";
            }
            if (command != "g\r")
                return "";
            std::string block;
            for (uint32_t i = 0; i < kBlockPoints; ++i) {
                // The 12-bit reading sits in the upper bits of a 16-bit word sent high byte first:
                // 1000 becomes 0x3E80 and goes out as 3E, 80.
                const uint32_t raw = BlockReading(fColumn, i) << 4;
                block += static_cast<char>(raw >> 8);
                block += static_cast<char>(raw & 0xFF);
            }
            ++fColumn;
            return block;
        });
    }
    // Prepares the run and leaves the worker stopped: the test takes the samples.
    void Prepare(double deltaT, double duration, bool oversampling) {
        SetTimeBasedRun(fBrain, deltaT, duration);
        fBrain.GetCollectionRecord().m_bOversampling = oversampling;
        ASSERT_EQ(fHandler->PrepareForStart(), 0);
        // With the worker stopped, the DoRetrieveData calls in Rounds are the ones that take
        // samples, and the clock moves on one thread.
        fHandler->StopRetrievalThread();
    }
    // Retrieval rounds every step seconds for the seconds.
    void Rounds(double seconds, double step = 0.01) {
        const double end = fClock.Seconds() + seconds;
        // The loop is bounded by clock time and not by a count, because a round may move the clock
        // itself through TestSleep.
        while (fClock.Seconds() < end) {
            fHandler->DoRetrieveData();
            fClock.Advance(step);
        }
    }
    std::vector<double> Shared(const GKDXSensor* sensor) {
        SSharedColumnData* record = nullptr;
        // An empty result means either that the sensor has no shared record or that its record
        // holds no value yet.
        return fHandler->GetSharedDataForSensor(sensor, &record) ? record->m_values : std::vector<double>{};
    }

    std::unique_ptr<GKDXCollectHandlerSlowRT> fHandler;
    GKDXCollectHandlerSlowRT::TickClock fOldClock = nullptr;
    GKDXCollectHandlerSlowRT::Sleeper fOldSleeper = nullptr;
    std::vector<double> fBlockStarts;
    uint32_t fColumn = 0;
};

} // namespace

TEST_F(TessaroHandlerSlowRTTest, BlocksStartHalfABlockBeforeEachDueTimeAndGiveEachSensorTheMean) {
    GKDXSensor* first = AddSensor(L"DVP", 1);
    GKDXSensor* second = AddSensor(L"Voltage10V", 2);
    AnswerBlocks();
    Prepare(2.0, 6.0, true);
    const double start = fClock.Seconds();
    // Samples are due at 0, 2, 4 and 6 s; the extra half second leaves room for the last block to
    // be recorded and fetched.
    Rounds(6.5);
    ASSERT_EQ(fBlockStarts.size(), 4u);
    EXPECT_EQ(fDevice->CountWrites("s{3,0.001,100,0}\r"), 4u);
    // Block 0 is left out because it is due at the start and cannot begin early. A block of 100
    // points at 0.001 s lasts 0.1 s, so the lead is 0.05 s, less up to one 0.01 s round: block 1
    // starts between 1.95 and 1.96 s.
    for (size_t k = 1; k < fBlockStarts.size(); ++k) {
        const double lead = 2.0 * static_cast<double>(k) - (fBlockStarts[k] - start);
        EXPECT_GE(lead, 0.04 - 1e-9) << "block " << k;
        EXPECT_LE(lead, 0.05 + 1e-9) << "block " << k;
    }
    EXPECT_EQ(fHandler->GetSamplesTaken(), 4u);
    const GKDXSensor* sensors[] = {first, second};
    for (uint32_t c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        auto converter = MakeInputStreamBinaryConverter(sensors[c]->GetSensorType());
        double sum = 0.0;
        for (uint32_t i = 0; i < kBlockPoints; ++i) {
            const uint32_t raw = BlockReading(c, i) << 4;
            const uint8_t bytes[] = {static_cast<uint8_t>(raw >> 8), static_cast<uint8_t>(raw & 0xFF)};
            sum += converter->Convert(bytes);
        }
        // Each reading is converted first, the mean is taken over the converted values, and
        // calibration is applied once, to that mean.
        const double expected = const_cast<GKDXSensor*>(sensors[c])->CalibrateValue(sum / kBlockPoints);
        const std::vector<double> values = Shared(sensors[c]);
        ASSERT_EQ(values.size(), 4u);
        // The scripted blocks repeat the same readings for each sample, so all four values share
        // one expected mean.
        for (double value : values)
            EXPECT_NEAR(value, expected, 1e-9);
    }
}

TEST_F(TessaroHandlerSlowRTTest, ShortSampleTimesReadEachChannelOnceAndAFailedReadingLosesOnlyItsSample) {
    GKDXSensor* first = AddSensor(L"DVP", 1);
    GKDXSensor* second = AddSensor(L"DVP", 2);
    fDevice->SetChannelReading(1, 1.25);
    fDevice->SetChannelReading(2, 3.75);
    AnswerBlocks();
    Prepare(0.5, 10.0, true);
    // The window ends at 0.48 s, after the samples due at 0 and 0.45 s and before the one at 0.95
    // s, so the failure set up next hits just one sample.
    Rounds(0.48);
    // Channel 2 stops answering for one sample.
    fDevice->SetResponder([](const std::string&) { return std::string(); });
    fDevice->SetChannelReading(2, std::nan(""));
    Rounds(0.5);
    fDevice->SetChannelReading(2, 3.75);
    Rounds(1.0);
    EXPECT_TRUE(fBlockStarts.empty()) << "below a second no block is recorded";
    // The second responder no longer fills fBlockStarts, so this count of block requests is what
    // covers the rest of the run.
    EXPECT_EQ(fDevice->CountWrites("g\r"), 0u);
    // Due at 0, 0.45, 0.95 (failed), 1.45 and 1.95 s: half the default block early, as blocks are.
    EXPECT_EQ(fHandler->GetSamplesTaken(), 5u) << "the failed sample counts";
    // Channel 1 went on answering, yet it has four values as well: the failed sample is dropped
    // for both sensors, which keeps their rows aligned.
    const std::vector<double> a = Shared(first), b = Shared(second);
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    for (size_t r = 0; r < 4; ++r) {
        EXPECT_DOUBLE_EQ(a[r], first->CalibrateValue(1.25));
        EXPECT_DOUBLE_EQ(b[r], second->CalibrateValue(3.75));
    }
}

TEST_F(TessaroHandlerSlowRTTest, ABlockThatNeverComesReportsTheInterfaceAfterFourSeconds) {
    GKDXSensor* sensor = AddSensor(L"DVP", 1);
    // AnswerBlocks is left out here, so no block is scripted for the handler's request.
    Prepare(2.0, 10.0, true);
    TraceCapture traces;
    const double before = fClock.Seconds();
    EXPECT_EQ(fHandler->DoRetrieveData(), 0);
    // A pause of 0.01 s and forty polls of 0.1 s make 4.01 s, all of it spent inside the single
    // DoRetrieveData call.
    EXPECT_NEAR(fClock.Seconds() - before, 4.01, 1e-6) << "the command pause and forty polls";
    EXPECT_NE(traces.Text().find(L"Slow Collection failed to get NRT in 4 seconds."), std::wstring::npos);
    EXPECT_NE(traces.Text().find(L"HandleTroubleCommunicating"), std::wstring::npos);
    EXPECT_TRUE(Shared(sensor).empty());
    EXPECT_EQ(fHandler->GetSamplesTaken(), 1u);
}

TEST_F(TessaroHandlerSlowRTTest, BlockSettingsFollowTheCO2Family) {
    struct Case {
        const wchar_t* sensor;
        double period;
        int32_t points;
    };
    // The blocks last 100 x 0.001 = 0.1 s without a CO2 sensor and 200 x 0.01 = 2 s with one, as
    // long as the sample time prepared below.
    for (const Case& c : {Case{L"DVP", 0.001, 100}, Case{L"CO2", 0.01, 200}}) {
        SCOPED_TRACE(testing::Message() << (c.sensor[0] == L'C' ? "CO2" : "no CO2"));
        OpenSource(GPortRef::kPortUSB);
        AddSensor(c.sensor, 1);
        fHandler = std::make_unique<GKDXCollectHandlerSlowRT>(fSource);
        Prepare(2.0, 10.0, true);
        EXPECT_DOUBLE_EQ(fHandler->GetOversamplePeriod(), c.period);
        EXPECT_EQ(fHandler->GetOversamplePoints(), c.points);
        EXPECT_TRUE(fHandler->IsSlowCollection());
    }
}

TEST_F(TessaroHandlerSlowRTTest, AMotionDetectorsReadingIsTakenBackToItsEchoTimeBeforeCalibration) {
    GKDXSensor* motion = AddSensor(L"MD", 5);
    // The scripted interface knows the sensor on channel 5 as channel 11, so the reading is set
    // under that number.
    fDevice->SetChannelReading(11, 1.5);
    // The reading as the source reports it (with its air-temperature correction).
    double reading = std::nan("");
    fSource->ReadChannelInputValue(5, &reading, 1);
    ASSERT_TRUE(std::isfinite(reading));
    GKDXDataCalibration* calibration = motion->GetCalibrationObject();
    ASSERT_NE(calibration, nullptr);
    const double expected = motion->CalibrateValue(calibration->UnCalibrateData(6, reading, false, 0.0));
    // If both values were equal, the last check would pass even when the handler skipped the step
    // back to the raw value.
    ASSERT_NE(expected, motion->CalibrateValue(reading))
        << "the test needs a calibration that tells them apart";
    Prepare(0.5, 10.0, false);
    // A single 0.01 s step is enough for the sample due at the start and far too short for the
    // next, hence one value.
    Rounds(0.01);
    const std::vector<double> values = Shared(motion);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_DOUBLE_EQ(values[0], expected);
}
