// Whole runs of the handheld family on the scripted stand-in library, the collect thread included,
// while the test moves the device's clock and delivers the 30 ms ticks: at the device's shortest
// period a 60 s run of an analog channel (real-time handler) and of the microphone (audio handler)
// keeps every numbered sample once and in order; a stopped run leaves nothing to the next; a device
// that vanishes or falls silent mid-run keeps its rows and the run ends with a notice naming it.
#include "collect/handheld/GKDXCollectHandlerOmbrixAudio.h"
#include "collect/handheld/GKDXCollectHandlerOmbrixRT.h"
#include "core/GMessageIDs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include "OmbrixTestSupport.h"
#include "collect/framework/RunThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// 1000000 * run + sample: raw values that tell the runs and the samples of a run apart.
int32_t Tag(int64_t run, int64_t sample) {
    return static_cast<int32_t>(1000000 * run + sample);
}

class OmbrixRunThreadTest : public OmbrixSourceFixture {
protected:
    // The sensor on the channel of the service, measuring the tagged samples of the current run.
    GKDXSensor* AddMeasuringSensor(const wchar_t* idName, int32_t service, int32_t channel) {
        QuinIOStandIn_SetChannelSamples("hh-a", service, channel,
                                        [this](int64_t sample) { return Tag(fRun.load(), sample); });
        GKDXSensor* sensor = AddSensor(fSource, idName, channel);
        fSource->KDXCreateCollectHandler();
        return sensor;
    }
    // Ticks (the clock moving on by step each) until the run ends or the hook answers false.
    void Collect(double step, const std::function<bool()>& hook = nullptr) {
        CollectTicks(
            fBrain, [&] { fClock->Advance(step); }, 60, [&](int32_t) { return !hook || hook(); });
    }
    std::vector<double> Values(const GKDXSensor* sensor) {
        return ColumnValues(fBrain, sensor->GetColumnIDs().front());
    }
    // The column holds samples 0 .. samples - 1 of the run, each once, in order.
    void ExpectSamples(GKDXSensor* sensor, int64_t run, int64_t samples) {
        const std::vector<double> values = Values(sensor);
        ASSERT_EQ(values.size(), static_cast<size_t>(samples));
        for (int64_t s = 0; s < samples; ++s)
            ASSERT_EQ(values[size_t(s)], sensor->CalibrateValue(Tag(run, s) * kQuinIOStandInVoltsPerCount))
                << "sample " << s;
    }
    void ExpectTimes(int64_t rows, double period) { ExpectTimeStamps(fBrain, rows, period, 997); }

    std::atomic<int64_t> fRun{1};
};

struct STopRateCase {
    const char* name;
    const wchar_t* sensor;
    int32_t service;
};
void PrintTo(const STopRateCase& c, std::ostream* out) {
    *out << c.name;
}

class OmbrixTopRateRunThreadTest : public OmbrixRunThreadTest,
                                   public ::testing::WithParamInterface<STopRateCase> {};

TEST_P(OmbrixTopRateRunThreadTest, SixtySecondsAtTheShortestPeriodKeepEverySampleOnceInOrder) {
    const STopRateCase& c = GetParam();
    constexpr double kPeriod = kQuinIOStandInShortestPeriod;
    constexpr double kSeconds = 60.0;
    const int64_t rows = std::llround(kSeconds / kPeriod) + 1;
    GKDXSensor* sensor = AddMeasuringSensor(c.sensor, c.service, 1);
    SetMode(GCollectionRecord::kModeTime, kPeriod, kSeconds);
    fSource->KDXCreateCollectHandler();
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.25);
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    ExpectSamples(sensor, 1, rows);
    ExpectTimes(rows, kPeriod);
    EXPECT_FALSE(fSource->IsTroubleReported());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OmbrixTopRateRunThreadTest,
    ::testing::Values(STopRateCase{"analog channel", L"Voltage10V", kQuinIOStandInMainService},
                      STopRateCase{"microphone", L"QWIMIC", kQuinIOStandInAudioService}));

TEST_F(OmbrixRunThreadTest, AStoppedRunLeavesNothingToTheNext) {
    GKDXSensor* sensor = AddMeasuringSensor(L"Voltage10V", kQuinIOStandInMainService, 1);
    SetMode(GCollectionRecord::kModeTime, 0.001, 5.0);
    fSource->KDXCreateCollectHandler();
    // The first run is stopped early, with samples still waiting in the device.
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    int32_t ticks = 0;
    Collect(0.05, [&] { return ++ticks <= 20; });
    fClock->Advance(0.5);
    fBrain.StopCollection();
    DeliverAllPendingMessages();
    const std::vector<double> first = Values(sensor);
    ASSERT_FALSE(first.empty());
    ExpectSamples(sensor, 1, static_cast<int64_t>(first.size()));

    fBrain.Message(kMsgKDXClearLatestRun, nullptr);
    fRun = 2;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.05);
    DeliverAllPendingMessages();
    ExpectSamples(sensor, 2, 5001);
    ExpectTimes(5001, 0.001);
}

TEST_F(OmbrixRunThreadTest, EachRepeatedRunStartsFromTheDevicesFirstSample) {
    GKDXSensor* sensor = AddMeasuringSensor(L"Voltage10V", kQuinIOStandInMainService, 1);
    SetMode(GCollectionRecord::kModeTime, 0.001, 0.5);
    fBrain.GetCollectionRecord().m_bRepeat = true;
    fSource->KDXCreateCollectHandler();
    const auto starts = [] {
        int32_t count = 0;
        for (const SQuinIOStandInCommand& sent :
             QuinIOStandIn_SentCommands("hh-a", kQuinIOStandInMainService))
            count += sent.command == kQuinIOCmdStartMeasurements ? 1 : 0;
        return count;
    };
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    // Three runs end and the fourth begins; it is stopped part-way.
    Collect(0.05, [&] { return starts() < 4; });
    ASSERT_TRUE(fBrain.IsCollecting());
    Collect(0.05, [&, ticks = 0]() mutable { return ++ticks <= 3; });
    fBrain.StopCollection();
    DeliverAllPendingMessages();
    // The run the columns hold is one stream from its first sample, nothing of the runs before.
    const std::vector<double> values = Values(sensor);
    ASSERT_FALSE(values.empty());
    ASSERT_LE(values.size(), 501u);
    ExpectSamples(sensor, 1, static_cast<int64_t>(values.size()));
    ExpectTimes(static_cast<int64_t>(values.size()), 0.001);
}

enum class MidRunKind { kVanishes, kFallsSilent };
struct SMidRunCase {
    const char* name;
    MidRunKind kind;
    const wchar_t* sensor;
    int32_t service;
};
void PrintTo(const SMidRunCase& c, std::ostream* out) {
    *out << c.name;
}

class OmbrixMidRunThreadTest : public OmbrixRunThreadTest,
                               public ::testing::WithParamInterface<SMidRunCase> {};

TEST_P(OmbrixMidRunThreadTest, KeepsItsRowsAndTheRunEnds) {
    const SMidRunCase& c = GetParam();
    constexpr int64_t kSamples = 2000;
    GKDXSensor* sensor = AddMeasuringSensor(c.sensor, c.service, 1);
    const uint32_t id = fSource->GetID();
    const std::wstring description = fSource->GetSourceDescription(false);
    // The values the samples read as, taken now: a source that is let go takes its sensor along.
    std::vector<double> expected;
    for (int64_t s = 0; s < kSamples; ++s)
        expected.push_back(sensor->CalibrateValue(Tag(1, s) * kQuinIOStandInVoltsPerCount));
    const uint32_t columnID = sensor->GetColumnIDs().front();
    StScriptMessageBoxes boxes;
    TraceCapture traces;
    SetMode(GCollectionRecord::kModeTime, 0.001, 60.0);
    fSource->KDXCreateCollectHandler();
    if (c.kind == MidRunKind::kVanishes)
        QuinIOStandIn_SetVanishAfterMeasurements("hh-a", kSamples);
    else
        QuinIOStandIn_SetSilentAfterMeasurements("hh-a", kSamples);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.05);
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    EXPECT_EQ(QuinIOStandIn_MeasurementsRead("hh-a"), kSamples);
    // The rows of the passes before the failing one are kept, in order; the pass that found the
    // device gone hands nothing on (how much that pass held depends on how the worker kept pace).
    GColumn* column = fBrain.FindOrCreateLatestDataSet()->GetColumn(columnID);
    ASSERT_NE(column, nullptr);
    EXPECT_LE(column->GetNumRows(), static_cast<size_t>(kSamples));
    EXPECT_GT(column->GetNumRows(), 0u);
    for (uint32_t r = 0; r < column->GetNumRows(); ++r) {
        double value = NAN;
        column->GetValue(r, value, true);
        ASSERT_EQ(value, expected[r]) << "sample " << r;
    }
    EXPECT_NE(traces.Text().find(L"Can't get measurements: " + description), std::wstring::npos);
    ExpectLetGoWithNotice(fBrain, id, boxes, description, "the device that stopped answering is let go");
}

INSTANTIATE_TEST_SUITE_P(Cases, OmbrixMidRunThreadTest,
                         ::testing::Values(SMidRunCase{"analog channel vanishes", MidRunKind::kVanishes,
                                                       L"Voltage10V", kQuinIOStandInMainService},
                                           SMidRunCase{"analog channel falls silent",
                                                       MidRunKind::kFallsSilent, L"Voltage10V",
                                                       kQuinIOStandInMainService},
                                           SMidRunCase{"microphone vanishes", MidRunKind::kVanishes,
                                                       L"QWIMIC", kQuinIOStandInAudioService},
                                           SMidRunCase{"microphone falls silent", MidRunKind::kFallsSilent,
                                                       L"QWIMIC", kQuinIOStandInAudioService}));

} // namespace
