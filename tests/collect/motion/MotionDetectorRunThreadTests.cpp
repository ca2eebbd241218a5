// Whole runs of a USB motion detector on the scripted stand-in library, its collect thread included,
// while the test moves the one clock of the device and the handler and delivers the 30 ms ticks: a
// run at the detector's shortest period keeps every sample the detector sent, once and in order, after
// the run's first NaN row; a detector that vanishes or falls silent mid-run keeps its rows and the run
// ends with a notice naming it; the detector's own button ends the run.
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
#include "collect/framework/RunThreadTestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A minute at the detector's shortest period.
constexpr int64_t kTopRateSamples = 60000;

class MotionDetectorRunThreadTest : public VantrelFixture {
protected:
    void SetUp() override {
        VantrelFixture::SetUp();
        if (HasFatalFailure())
            return;
        fColumnID = fSensor->GetColumnIDs().front();
        // The values the samples read as, taken now: a detector that is let go takes its sensor along.
        for (int64_t sample = 0; sample <= kTopRateSamples; ++sample)
            fExpected.push_back(fSensor->CalibrateValue(GKDXVantrelSource::ConvertRawMeasurement(
                VantrelTag(1, sample), fSensor->GetSensorType(), true)));
    }

    void SetTimeBased(double deltaT, double duration) { SetTimeBasedRun(fBrain, deltaT, duration); }
    // Ticks (the clock moving on by step each) until the run ends or the hook answers false.
    void Collect(double step, const std::function<bool()>& hook = nullptr) {
        CollectTicks(
            fBrain, [&] { fClock->Advance(step); }, 30, [&](int32_t) { return !hook || hook(); });
    }
    std::vector<double> Values(uint32_t columnID) { return ColumnValues(fBrain, columnID); }
    // The column holds the run's NaN row, then samples 0 .. samples - 1 of the detector's first run.
    void ExpectRows(int64_t samples) {
        const std::vector<double> values = Values(fColumnID);
        ASSERT_EQ(values.size(), static_cast<size_t>(samples + 1));
        EXPECT_TRUE(std::isnan(values[0]));
        ASSERT_LE(samples, static_cast<int64_t>(fExpected.size()));
        for (int64_t s = 0; s < samples; ++s)
            ASSERT_EQ(values[static_cast<size_t>(s + 1)], fExpected[static_cast<size_t>(s)])
                << "sample " << s;
    }

    uint32_t fColumnID = 0;
    std::vector<double> fExpected;
};

} // namespace

TEST_F(MotionDetectorRunThreadTest, AtTheShortestPeriodEverySampleIsKeptOnceInOrder) {
    constexpr double kPeriod = kZedIOStandInShortestPeriod;
    constexpr double kSeconds = kTopRateSamples * kPeriod;
    const int64_t rows = kTopRateSamples + 1;
    SetTimeBased(kPeriod, kSeconds);
    ASSERT_TRUE(UseVantrelTestClock(fSource, *fClock));
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.25);
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    // The run's rows: the NaN row at time 0, then the detector's samples one period apart.
    ExpectRows(rows - 1);
    ASSERT_NO_FATAL_FAILURE(ExpectTimeStamps(fBrain, rows, kPeriod, 97));
    EXPECT_EQ(fBrain.fStopRequests, 0) << "a detector that kept measuring was never asked";
}

enum class MidRunKind { kVanishes, kFallsSilent, kButton };
struct SMidRunCase {
    const char* name;
    MidRunKind kind;
};
void PrintTo(const SMidRunCase& c, std::ostream* out) {
    *out << c.name;
}

class MotionDetectorMidRunThreadTest : public MotionDetectorRunThreadTest,
                                       public ::testing::WithParamInterface<SMidRunCase> {};

TEST_P(MotionDetectorMidRunThreadTest, KeepsItsRowsAndTheRunEnds) {
    const SMidRunCase& c = GetParam();
    constexpr int64_t kSamples = 200;
    const uint32_t id = fSource->GetID();
    const std::wstring description = fSource->GetSourceDescription(false);
    StScriptMessageBoxes boxes;
    TraceCapture traces;
    SetTimeBased(0.01, 60.0);
    if (c.kind == MidRunKind::kVanishes) {
        ZedIOStandIn_SetVanishAfterSamples("md-a", kSamples);
    } else if (c.kind == MidRunKind::kFallsSilent) {
        ZedIOStandIn_SetFailAfterSamples("md-a", kSamples);
        ZedIOStandIn_SetCommandFails("md-a", GKDXCollectHandlerVantrel::kCmdGetMeasurementStatus, true);
    }
    ASSERT_TRUE(UseVantrelTestClock(fSource, *fClock));
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    bool pressed = false;
    Collect(0.05, [&] {
        if (c.kind == MidRunKind::kButton && !pressed && ZedIOStandIn_SamplesRead("md-a") >= kSamples) {
            ZedIOStandIn_PressStartStopButton("md-a");
            pressed = true;
        }
        return true;
    });
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    const int64_t read = ZedIOStandIn_SamplesRead("md-a");
    if (c.kind == MidRunKind::kButton) {
        EXPECT_GE(read, kSamples);
        ExpectRows(read);
        EXPECT_EQ(fBrain.GetSourceByID(id), fSource) << "a detector stopped by its button stays";
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_NE(traces.Text().find(L"Vantrel trigger button pressed, so stop collection."),
                  std::wstring::npos);
        EXPECT_GE(fBrain.fStopRequests, 1);
    } else {
        EXPECT_EQ(read, kSamples);
        ExpectRows(kSamples);
        ExpectKeptOfflineWithNotice(fBrain, id, boxes, description,
                                    "the detector that stopped answering is kept offline");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MotionDetectorMidRunThreadTest,
                         ::testing::Values(SMidRunCase{"vanishes", MidRunKind::kVanishes},
                                           SMidRunCase{"falls silent", MidRunKind::kFallsSilent},
                                           SMidRunCase{"stopped by its button", MidRunKind::kButton}));
