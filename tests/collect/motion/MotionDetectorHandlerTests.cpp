// The motion detector's retrieval passes, driven one at a time on the test thread with the clock moved
// by hand: which runs the computer paces, the computer-paced schedule, the first NaN row and the
// buffered readings of a device-paced run, and what a detector that falls silent gets.
#include "collect/motion/GKDXCollectHandlerVantrel.h"
#include "collect/motion/GKDXVantrelSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "devices/standin/ZedIO.h"

#include "MotionDetectorTestSupport.h"
#include "TestSupport.h"
#include "VantrelFixture.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// No collect thread runs here: a test prepares a run, calls DoRetrieveData for each pass and moves
// fClock in between, so the rows can be read straight after a pass.
class MotionDetectorHandlerTest : public VantrelFixture {
protected:
    GKDXCollectHandlerVantrel* Handler() {
        return static_cast<GKDXCollectHandlerVantrel*>(fSource->GetCollectHandler(0));
    }
    // A time-based run of delta t prepared and the detector started, as the brain's start does before
    // the worker runs.
    void PrepareRun(double deltaT, double startTime = 0.0) {
        // The settings must be in the record before PrepareForStart. The trigger is off, so a run
        // need not wait for one, and sampling at zero makes a computer-paced run's first sample
        // due on its first pass.
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.SetDeltaT(deltaT);
        record.m_bSampleAtZero = true;
        record.m_bTriggerEnabled = false;
        Handler()->SetStartTime(startTime);
        ASSERT_EQ(Handler()->PrepareForStart(), 0);
        Handler()->SynchronizedStart();
    }
    std::vector<double> Values() {
        // With time collected, entry 0 is the time and the detector's values are entry 1,
        // otherwise they are entry 0. A missing entry gives an empty vector. The values are
        // copied, so a later pass does not change a vector already taken.
        const std::vector<SSharedColumnData>& shared = Handler()->GetSharedData();
        // The detector's one column follows the time.
        const size_t record = Handler()->CollectsTime() ? 1 : 0;
        return record < shared.size() ? shared[record].m_values : std::vector<double>{};
    }
    // The column value of a raw count.
    double Expected(double meanOfConverted) { return fSensor->CalibrateValue(meanOfConverted); }
    double Converted(int32_t count) {
        return GKDXVantrelSource::ConvertRawMeasurement(count, fSensor->GetSensorType(), true);
    }
    // The value of a live query that reads the live measurements first .. first + 4.
    double LiveValue(int64_t first) {
        double sum = 0.0;
        // The counts are converted one by one and averaged, and the mean is calibrated once. Run
        // number 0 in the tag stands for live measurements; the detector's own runs count from 1.
        for (int64_t i = first; i < first + GKDXVantrelSource::kLiveReadings; ++i)
            sum += Converted(VantrelTag(0, i));
        return Expected(sum / GKDXVantrelSource::kLiveReadings);
    }
};

} // namespace

TEST_F(MotionDetectorHandlerTest, SettingsComeFromTheResourcesAndTheDelayIsNeverBelowTheThreshold) {
    EXPECT_EQ(Handler()->GetHostTimebaseThreshold(), 1.0);
    EXPECT_EQ(Handler()->GetTriggerCheckDelay(), 2.0);
    // The larger of the two is chosen: 0.5 with a threshold of 1.0 gives 1.0, while 3.0 with 2.5
    // stays 3.0. The result is one of the inputs, not a computed value, so it is compared exactly.
    const struct {
        double delay, threshold, expected;
    } cases[] = {{0.5, 1.0, 1.0}, {1.0, 1.0, 1.0}, {2.0, 1.0, 2.0}, {0.0, 2.5, 2.5}, {3.0, 2.5, 3.0}};
    for (const auto& c : cases)
        EXPECT_EQ(GKDXCollectHandlerVantrel::ChooseTriggerCheckDelay(c.delay, c.threshold), c.expected)
            << c.delay << " / " << c.threshold;
}

TEST_F(MotionDetectorHandlerTest, ConvertsCountsWithTheDetectorsOffset) {
    // A count is worth 1e-6 and the offset is 0.027: 1500000 gives 1.5 + 0.027 = 1.527, and -27000
    // gives -0.027 + 0.027 = 0.
    EXPECT_NEAR(GKDXVantrelSource::ConvertRawMeasurement(0, 6, true), 0.027, 1e-12);
    EXPECT_NEAR(GKDXVantrelSource::ConvertRawMeasurement(1500000, 6, true), 1.527, 1e-12);
    EXPECT_NEAR(GKDXVantrelSource::ConvertRawMeasurement(-27000, 6, false), 0.0, 1e-12);
}

TEST_F(MotionDetectorHandlerTest, TheStatusTraceWritesTheBytesInLowerCaseHexadecimal) {
    // Byte 0 holds the flags, byte 2 the low count byte and byte 3 the high one. Byte 1 is not
    // written, as the 0xFF of the second case shows. Numbers are not padded, so 0x07 reads 7h.
    const struct {
        std::vector<uint8_t> bytes;
        const wchar_t* expected;
    } cases[] = {
        {{0x1F, 0x00, 0xAB, 0x00, 0, 0},
         L"flags = 1fh; lsbyteMeasurementCount = abh; msbyteMeasurementCount = 0h"},
        {{0x00, 0xFF, 0x07, 0x10, 0, 0},
         L"flags = 0h; lsbyteMeasurementCount = 7h; msbyteMeasurementCount = 10h"},
        // A short answer: the bytes it lacks read 0.
        {{0x80}, L"flags = 80h; lsbyteMeasurementCount = 0h; msbyteMeasurementCount = 0h"},
        {{}, L"flags = 0h; lsbyteMeasurementCount = 0h; msbyteMeasurementCount = 0h"},
    };
    for (const auto& c : cases) {
        // The length goes along because data() of the empty vector may be null: no byte may be
        // read before the length is checked.
        const std::wstring text = GKDXCollectHandlerVantrel::FormatStatusTrace(
            c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(text, std::wstring(L"Vantrel trigger button pressed, so stop collection.\n"
                                     L"ZANDLE_CMD_ID_GET_MEASUREMENT_STATUS ") +
                            c.expected);
    }
}

struct SPacingCase {
    const char* name;
    double deltaT;
    bool computerPaced;
};

TEST_F(MotionDetectorHandlerTest, TheThresholdDecidesWhoPacesAndADevicePacedRunStartsWithNaN) {
    // The threshold of 1.0 s belongs to the computer: a period equal to it is computer-paced, and
    // 0.999 is already left to the detector.
    const SPacingCase cases[] = {
        {"exactly the threshold", 1.0, true},
        {"above the threshold", 2.0, true},
        {"just below the threshold", 0.999, false},
        {"the shortest period", kZedIOStandInShortestPeriod, false},
    };
    // The detector's run number goes up at each start, computer-paced ones included, so the first
    // device-paced case expects samples tagged with run 3. Live measurements are numbered on
    // across the runs: with two queries of five readings in the first case, the second case starts
    // at reading 10.
    int64_t runs = 0;
    int64_t liveRead = 0;
    for (const SPacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrepareRun(c.deltaT);
        ++runs;
        const int64_t readBefore = ZedIOStandIn_SamplesRead("md-a");
        ASSERT_EQ(Handler()->DoRetrieveData(), 0);
        std::vector<double> values = Values();
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(Handler()->GetSamplesOfRun(), 1u);
        EXPECT_EQ(ZedIOStandIn_SamplesRead("md-a"), readBefore) << "the first pass reads nothing buffered";
        if (c.computerPaced) {
            EXPECT_NEAR(values[0], LiveValue(liveRead), 1e-9);
            liveRead += GKDXVantrelSource::kLiveReadings;
        } else {
            EXPECT_TRUE(std::isnan(values[0]));
        }

        // One period and a half later: the computer takes its second sample, the detector has
        // measured samples 0 and 1 of its run.
        fClock->Advance(c.deltaT * 1.5);
        // A device-paced run now has three rows: the NaN row, sample 0 from the start and sample 1
        // from one period later. Sample s therefore stands in row s + 1.
        ASSERT_EQ(Handler()->DoRetrieveData(), 0);
        values = Values();
        if (c.computerPaced) {
            ASSERT_EQ(values.size(), 2u);
            EXPECT_NEAR(values[1], LiveValue(liveRead), 1e-9);
            liveRead += GKDXVantrelSource::kLiveReadings;
            EXPECT_EQ(ZedIOStandIn_SamplesRead("md-a"), readBefore);
            EXPECT_EQ(Handler()->GetSamplesOfRun(), 2u);
        } else {
            ASSERT_EQ(values.size(), 3u);
            for (int64_t s = 0; s < 2; ++s)
                EXPECT_EQ(values[static_cast<size_t>(s) + 1], Expected(Converted(VantrelTag(runs, s)))) << s;
            EXPECT_EQ(Handler()->GetSamplesOfRun(), 3u);
        }
        Handler()->StopCollection();
    }
}

TEST_F(MotionDetectorHandlerTest, AComputerPacedScheduleCountsFromTheRunsFirstPass) {
    const struct {
        const char* name;
        double startTime;               // of a continued run
        uint32_t passMS;                // between passes
        // With passes every 300 ms the sample due at 2000 is taken at 2100 and the one due at 4000
        // at 4200, yet the next still comes at 6000. Counted from the late samples it would come
        // at 6300. The continued run takes its first sample once 3 s have passed since the first
        // pass, then one each period; the next, at 7000, lies beyond the loop.
        std::vector<uint32_t> expected; // ms after the first pass at which samples are taken
    } cases[] = {
        {"passes every 100 ms", 0.0, 100, {0, 2000, 4000, 6000}},
        // A late sample does not push the next ones back.
        {"passes every 300 ms", 0.0, 300, {0, 2100, 4200, 6000}},
        {"a run continued at 3 s", 3.0, 100, {3000, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrepareRun(2.0, c.startTime);
        std::vector<uint32_t> taken;
        for (uint32_t ms = 0; ms <= 6500; ms += c.passMS) {
            // A pass that takes no sample adds no row and still answers 0, so growth of the column
            // marks the passes that sampled.
            const size_t before = Values().size();
            ASSERT_EQ(Handler()->DoRetrieveData(), 0);
            if (Values().size() != before)
                taken.push_back(ms);
            fClock->Advance(c.passMS / 1000.0);
        }
        EXPECT_EQ(taken, c.expected);
        EXPECT_EQ(Values().size(), c.expected.size());
        Handler()->StopCollection();
    }
}

TEST_F(MotionDetectorHandlerTest, TheClockWrappingDuringARunKeepsTheSchedule) {
    // The millisecond clock wraps at 2^32: the elapsed time is taken on the 32-bit values.
    fClock->Advance(4294967.296 - 5.0 - 1.0);
    // 4294967.296 s is 2^32 ms. The clock was moved to one second short of that, allowing 5 s for
    // its start, so the wrap falls between the samples at 0 and 2000 ms.
    PrepareRun(2.0);
    std::vector<uint32_t> taken;
    for (uint32_t ms = 0; ms <= 4500; ms += 500) {
        const uint32_t before = Handler()->GetSamplesOfRun();
        ASSERT_EQ(Handler()->DoRetrieveData(), 0);
        if (Handler()->GetSamplesOfRun() != before)
            taken.push_back(ms);
        fClock->Advance(0.5);
    }
    EXPECT_EQ(taken, (std::vector<uint32_t>{0, 2000, 4000}));
}

// A detector stopped by its button sends no more samples but still answers the status command;
// with kNoAnswer that command fails as well.
enum class SilenceKind { kButton, kNoAnswer };
struct SSilenceCase {
    const char* name;
    SilenceKind kind;
    uint32_t silentMS; // device-paced run of 0.1 s; the wait is 100 + 2000 ms
    // Only a detector that does not answer makes the pass fail with -1. A pressed button ends the
    // run through a stop request while the pass still answers 0.
    int32_t result;
    int32_t stopRequests;
    bool asked; // the status command went out
};

// GoogleTest finds this by the argument's type and names a failing case with it instead of dumping
// the struct's bytes, so it must stay in the namespace of SSilenceCase.
void PrintTo(const SSilenceCase& c, std::ostream* out) {
    *out << c.name;
}

class MotionDetectorSilenceTest : public MotionDetectorHandlerTest,
                                  public ::testing::WithParamInterface<SSilenceCase> {};

TEST_P(MotionDetectorSilenceTest, ASilentDetectorIsAskedOncePastOnePeriodAndTheDelay) {
    const SSilenceCase& c = GetParam();
    const uint32_t id = fSource->GetID();
    // Taken while the detector is still online, since the notice is later searched for this text.
    const std::wstring description = fSource->GetSourceDescription(false);
    StScriptMessageBoxes boxes;
    TraceCapture traces;

    PrepareRun(0.1);
    ASSERT_EQ(Handler()->DoRetrieveData(), 0); // the NaN row
    ASSERT_EQ(Handler()->DoRetrieveData(), 0); // sample 0, due at the start
    ASSERT_EQ(Values().size(), 2u);
    if (c.kind == SilenceKind::kButton) {
        ZedIOStandIn_PressStartStopButton("md-a");
    } else {
        // Sample 0 has been read already, so the device fails from the next sample on. The status
        // command must fail too, or the handler would get an answer to its question.
        ZedIOStandIn_SetFailAfterSamples("md-a", 1);
        ZedIOStandIn_SetCommandFails("md-a", GKDXCollectHandlerVantrel::kCmdGetMeasurementStatus, true);
    }
    // The wait must be exceeded, not just reached: at 2100 ms the detector is not asked yet, at
    // 2101 ms it is.
    fClock->Advance(c.silentMS / 1000.0);
    EXPECT_EQ(Handler()->DoRetrieveData(), c.result);
    EXPECT_EQ(Values().size(), 2u) << "the rows read stay";
    const bool traced =
        traces.Text().find(L"Vantrel trigger button pressed, so stop collection.") != std::wstring::npos;
    EXPECT_EQ(traced, c.asked && c.kind == SilenceKind::kButton);
    EXPECT_EQ(fSource->IsTroubleReported(), c.result != 0);
    // The stop request and the notice arrive as messages, so they are checked only after delivery.
    DeliverAllPendingMessages();
    EXPECT_EQ(fBrain.fStopRequests, c.stopRequests);
    if (c.result != 0) {
        // The brain keeps the detector offline, with its sensor, for its return and names it.
        ASSERT_EQ(fBrain.GetSourceByID(id), fSource);
        EXPECT_EQ(fSource->GetPortType(), GPortRef::kPortOffline);
        EXPECT_FALSE(fBrain.GetSensorPtrVector(std::wstring(), id).empty());
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_NE(boxes.Requests()[0].message.find(description), std::wstring::npos);
        return;
    }
    ASSERT_EQ(fBrain.GetSourceByID(id), fSource);
    EXPECT_TRUE(boxes.Requests().empty());
    if (c.asked) {
        // The wait starts again from the question.
        TraceCapture again;
        // 2000 ms after the question is still within the wait of 2100 ms. Without a new start of
        // the wait, 2101 + 2000 ms of silence would bring a second question.
        fClock->Advance(2.0);
        EXPECT_EQ(Handler()->DoRetrieveData(), 0);
        EXPECT_EQ(again.Text().find(L"Vantrel trigger button pressed"), std::wstring::npos);
    }
    Handler()->StopCollection();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MotionDetectorSilenceTest,
    ::testing::Values(SSilenceCase{"stopped by its button, wait not over", SilenceKind::kButton, 2100, 0, 0,
                                   false},
                      SSilenceCase{"stopped by its button", SilenceKind::kButton, 2101, 0, 1, true},
                      SSilenceCase{"no answer, wait not over", SilenceKind::kNoAnswer, 2100, 0, 0, false},
                      SSilenceCase{"no answer", SilenceKind::kNoAnswer, 2101, -1, 1, true}));

TEST_F(MotionDetectorHandlerTest, ALiveQueryNeedsEnoughAnsweredReadings) {
    double value = 0.0;
    EXPECT_TRUE(fSource->QueryForLiveData(1, &value));
    // The live value is converted but not calibrated, so Expected is not applied. Readings 0 to 4
    // are averaged; half the sum of the first and the last equals that mean when the counts are
    // evenly spaced.
    EXPECT_NEAR(value, (Converted(VantrelTag(0, 0)) + Converted(VantrelTag(0, 4))) / 2, 1e-12);
    // The readings fail once the device stops answering them.
    ZedIOStandIn_SetFailAfterSamples("md-a", 0);
    // A failed query overwrites the earlier value with NaN, so an old reading cannot pass for a
    // new one. A null pointer is accepted and the answer is still false.
    EXPECT_FALSE(fSource->QueryForLiveData(0, &value));
    EXPECT_TRUE(std::isnan(value));
    EXPECT_FALSE(fSource->QueryForLiveData(0, nullptr));
}
