// Whole runs of a wireless dynamics sensor on the scripted framed-packet device, its collect thread
// and the device's reader thread included, while the test moves the one clock of the device and the
// handler and delivers the 30 ms ticks: at the top rate on every channel each numbered sample is kept
// once and in order; runs after a stop and repeated runs hold only their own samples; a device that
// vanishes or falls silent mid-run keeps its rows and the run ends with a notice naming it.
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/wireless/GKDXCollectHandlerWendrix.h"
#include "collect/wireless/GKDXWendrixSource.h"

#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/standin/GStandInBlobDevice.h"

#include "TestSupport.h"
#include "WendrixFixture.h"
#include "WendrixTestSupport.h"
#include "collect/framework/RunThreadTestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

class WendrixRunThreadTest : public WendrixFixture {
protected:
    void AddSource(const std::vector<int32_t>& channels) {
        TraceCapture traces;
        WendrixFixture::AddSource(channels);
        if (HasFatalFailure())
            return;
        for (GKDXSensor* sensor : fSensors) {
            ASSERT_FALSE(sensor->GetColumnIDs().empty());
            fColumnIDs.push_back(sensor->GetColumnIDs().front());
        }
        // The values the samples read as, taken now: a source that is let go takes its sensors along.
        fExpected = [this, sensors = fSensors, source = fSource](int64_t run, int64_t sample, size_t s) {
            const int32_t channel = sensors[s]->GetChannelIndex();
            return sensors[s]->CalibrateValue(source->ConvertToVoltage(
                fDevice->DefaultSampleValue(run, sample, channel), channel, sensors[s]->GetSensorType()));
        };
    }
    // The values of the run's first samples, taken now for a source that will be let go.
    void FreezeExpected(int64_t run, int64_t samples) {
        std::vector<std::vector<double>> table(fSensors.size());
        for (size_t s = 0; s < fSensors.size(); ++s)
            for (int64_t j = 0; j < samples; ++j)
                table[s].push_back(fExpected(run, j, s));
        fExpected = [table](int64_t, int64_t sample, size_t s) {
            return sample < int64_t(table[s].size()) ? table[s][size_t(sample)] : NAN;
        };
    }
    void SetTimeBased(double deltaT, double duration) { SetTimeBasedRun(fBrain, deltaT, duration); }
    // Whether the source took in everything the device sent (or its worker is done).
    bool Drained() {
        GKDXCollectHandlerWendrix* handler =
            fBrain.GetSourceByID(fSourceID) != nullptr ? WendrixHandler(fSource) : nullptr;
        if (handler == nullptr || handler->IsDone() || fDevice->HasVanished())
            return true;
        if (fDevice->PendingBytes() != 0)
            return false;
        for (int32_t channel = 0; channel < 8; ++channel)
            if (fSource->GetNumMeasurementsAvailable(channel) != 0)
                return false;
        return true;
    }
    // Ticks, the clock moving on by step once the source took in what the device sent, until the run
    // ends or the hook answers false.
    void Collect(double step, const std::function<bool(int32_t)>& hook = nullptr) {
        fSourceID = fSource->GetID();
        CollectTicks(
            fBrain,
            [&] {
                WaitUntil([this] { return Drained(); });
                fClock.Advance(step);
            },
            40, hook, 2);
    }
    std::vector<double> Values(uint32_t columnID) { return ColumnValues(fBrain, columnID); }
    // A hook for Collect that lets the ticks run, then stops the run at the tick of that number.
    std::function<bool(int32_t)> StopAfterTicks(int32_t ticks) {
        return [this, ticks](int32_t tick) {
            if (tick < ticks)
                return true;
            fBrain.StopCollection();
            return false;
        };
    }
    // Every column holds samples 0 .. samples - 1 of the run, in order.
    void ExpectSamples(int64_t run, int64_t samples) {
        for (size_t s = 0; s < fColumnIDs.size(); ++s) {
            SCOPED_TRACE("sensor " + std::to_string(s));
            const std::vector<double> values = Values(fColumnIDs[s]);
            ASSERT_EQ(values.size(), static_cast<size_t>(samples));
            for (int64_t j = 0; j < samples; ++j)
                ASSERT_EQ(values[static_cast<size_t>(j)], fExpected(run, j, s)) << "sample " << j;
        }
    }

    uint32_t fSourceID = 0;
    std::vector<uint32_t> fColumnIDs;
    std::function<double(int64_t, int64_t, size_t)> fExpected;
};

} // namespace

TEST_F(WendrixRunThreadTest, AtTheTopRateOnEveryChannelEverySampleIsKeptOnceInOrder) {
    constexpr double kPeriod = GKDXWendrixSource::kShortestPeriod;
    constexpr double kSeconds = 60.0;
    const int64_t rows = std::llround(kSeconds / kPeriod) + 1;
    AddSource({0, 1, 2, 3, 4, 5, 6, 7});
    // Channel 7 measured on its own, so that all eight channels stream.
    fSource->SetChannel7Own(true);
    fDevice->SetChannel7Own(true);
    // Deliveries of odd sizes cut packets anywhere.
    fDevice->SetDeliverySizes({1, 97, 255, 1000, 13});
    SetTimeBased(kPeriod, kSeconds);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.5);
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    ExpectSamples(1, rows);
    ASSERT_NO_FATAL_FAILURE(ExpectTimeStamps(fBrain, rows, kPeriod, 997));
    EXPECT_EQ(fBrain.fStopRequests, 0) << "a device that kept measuring was never asked";
}

TEST_F(WendrixRunThreadTest, RunsAfterAStopAndRepeatedRunsHoldOnlyTheirOwnSamples) {
    AddSource({1, 3});
    // A run stopped by the user, then a new one.
    SetTimeBased(0.01, 60.0);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.1, StopAfterTicks(10));
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    ASSERT_EQ(fDevice->Runs(), 1);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.1, StopAfterTicks(5));
    DeliverAllPendingMessages();
    ASSERT_EQ(fDevice->Runs(), 2);
    const int64_t second = static_cast<int64_t>(Values(fColumnIDs[0]).size());
    EXPECT_GE(second, 40);
    ExpectSamples(2, second);

    // Repeated runs of 0.5 s: the run the user stops holds its own samples only.
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    SetTimeBased(0.01, 0.5);
    record.m_bRepeat = true;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    // Stopped in the fifth run, a tick after its first samples went out.
    bool armed = false;
    Collect(0.1, [&](int32_t) {
        if (!armed) {
            armed = fDevice->Runs() >= 5 && fDevice->SamplesSent() >= 20;
            return true;
        }
        fBrain.StopCollection();
        return false;
    });
    DeliverAllPendingMessages();
    const int64_t runs = fDevice->Runs();
    ASSERT_GE(runs, 5);
    ExpectSamples(runs, static_cast<int64_t>(Values(fColumnIDs[0]).size()));
}

TEST_F(WendrixRunThreadTest, AContinuedRunAppendsOnlyItsOwnSamplesAfterTheFirstRuns) {
    AddSource({2, 5});
    // A whole first run of 60 s, long enough for the collect warning.
    SetTimeBased(0.01, 60.0);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(1.0);
    DeliverAllPendingMessages();
    constexpr int64_t kFirst = 6001;
    ExpectSamples(1, kFirst);
    // The first run started 100 s ago by the wall clock, so that the appended rows follow its last.
    GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
    GColumn* time = latest->GetColumn(latest->GetTimeColumnID());
    ASSERT_NE(time, nullptr);
    time->m_startTime = static_cast<int32_t>(std::time(nullptr)) - 100;
    {
        StScriptDialogs script([](const std::string&, std::any record) {
            std::any_cast<GKDXBrain::SCollectWarning*>(record)->m_choice = GKDXBrain::kCollectWarningAppend;
            return true;
        });
        ASSERT_EQ(fBrain.StartCollection(true), 0);
        EXPECT_EQ(script.Names(), std::vector<std::string>{"LXCollectWarningDlg"});
    }
    Collect(0.1, StopAfterTicks(10));
    DeliverAllPendingMessages();
    ASSERT_EQ(fDevice->Runs(), 2);
    for (size_t s = 0; s < fColumnIDs.size(); ++s) {
        SCOPED_TRACE("sensor " + std::to_string(s));
        const std::vector<double> values = Values(fColumnIDs[s]);
        ASSERT_GT(values.size(), static_cast<size_t>(kFirst) + 50);
        for (int64_t j = 0; j < static_cast<int64_t>(values.size()); ++j)
            ASSERT_EQ(values[static_cast<size_t>(j)],
                      j < kFirst ? fExpected(1, j, s) : fExpected(2, j - kFirst, s))
                << "row " << j;
    }
    ASSERT_EQ(time->GetNumRows(), Values(fColumnIDs[0]).size());
    double last = -1.0;
    for (uint32_t r = 0; r < time->GetNumRows(); ++r) {
        double t = -1.0;
        ASSERT_TRUE(time->GetValue(r, t, true));
        ASSERT_GT(t, last) << "row " << r;
        last = t;
    }
}

enum class WendrixLossKind { kVanishes, kFallsSilent };
struct SWendrixLossCase {
    const char* name;
    WendrixLossKind kind;
};
void PrintTo(const SWendrixLossCase& c, std::ostream* out) {
    *out << c.name;
}

class WendrixMidRunThreadTest : public WendrixRunThreadTest,
                                public ::testing::WithParamInterface<SWendrixLossCase> {};

TEST_P(WendrixMidRunThreadTest, KeepsItsRowsAndTheRunEndsWithANoticeNamingIt) {
    const SWendrixLossCase& c = GetParam();
    constexpr int64_t kSamples = 200;
    AddSource({0, 2});
    const uint32_t id = fSource->GetID();
    const std::wstring description = fSource->GetSourceDescription(false);
    FreezeExpected(1, kSamples);
    StScriptMessageBoxes boxes;
    TraceCapture traces;
    SetTimeBased(0.01, 60.0);
    if (c.kind == WendrixLossKind::kVanishes)
        fDevice->VanishAfterSamples(kSamples);
    else
        fDevice->FallSilentAfterSamples(kSamples);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.25);
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    ExpectSamples(1, kSamples);
    ExpectLetGoWithNotice(fBrain, id, boxes, description, "the device that stopped answering is let go");
}

INSTANTIATE_TEST_SUITE_P(Cases, WendrixMidRunThreadTest,
                         ::testing::Values(SWendrixLossCase{"vanishes", WendrixLossKind::kVanishes},
                                           SWendrixLossCase{"falls silent", WendrixLossKind::kFallsSilent}));
