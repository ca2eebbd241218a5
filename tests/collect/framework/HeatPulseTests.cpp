// The heat pulser: pulses queued behind the one that runs and ended by their timer, the pulse width
// from the calibration, the heater commands sent at once or queued to a collecting handler, the
// pulse count in the heat column during a collection, the padding of the run's first and last rows,
// and the end of every pulse.
#include "collect/framework/SDeferredCommand.h"
#include "collect/sensors/KDXSensorIDNames.h"

#include "collect/brain/OutputTestSupport.h"
#include "support/RecordingListener.h"

#include <cmath>
#include <limits>

namespace {

constexpr int32_t kHeaterChannel = 5;

SSentCommand HeaterOn(int32_t timeoutMS = RecordingSource::kCommandTimeoutMS) {
    return {kDeferredHeatPulseOn, kHeaterChannel, 0, timeoutMS};
}
SSentCommand HeaterOff(int32_t timeoutMS = RecordingSource::kCommandTimeoutMS) {
    return {kDeferredLineOff, kHeaterChannel, 0, timeoutMS};
}

class HeatPulseTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        fSource = AddRecordingSource();
        fSensor = Connect(fSource, kHeaterChannel, kSensorIDHeatPulser, 9);
        ASSERT_NE(fSensor, nullptr);
        fHeat = FirstColumn(fSensor);
        ASSERT_NE(fHeat, nullptr);
        fSensor->SetCalibrationCoefficients({0.25});
    }
    void TearDown() override {
        fSource->ClearHeatPulses();
        fBrain.SetCollecting(false);
        OutputTest::TearDown();
    }
    // The running pulse timer of the heater (null when none runs).
    GKRXTimer* Timer() {
        for (const SHeatPulseEntry& entry : fSource->GetHeatPulses())
            if (entry.m_channel == kHeaterChannel)
                return entry.m_timer.get();
        return nullptr;
    }
    int32_t Queued() {
        for (const SHeatPulseEntry& entry : fSource->GetHeatPulses())
            if (entry.m_channel == kHeaterChannel)
                return entry.m_queuedPulses;
        return -1;
    }
    // A run under way whose base (time) column holds rows samples.
    GColumn* CollectingWithRows(uint32_t rows) {
        GColumn* time = Latest()->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        EXPECT_EQ(Latest()->GetBaseColumnID(), time->GetID());
        for (uint32_t row = 0; row < rows; ++row)
            time->AppendValue(row * 0.5);
        fBrain.SetCollecting(true);
        return time;
    }

    RecordingSource* fSource = nullptr;
    GKDXSensor* fSensor = nullptr;
    GColumn* fHeat = nullptr;
};

} // namespace

TEST_F(HeatPulseTest, ThreeHeatCommandsGiveOnePulseAndTwoQueuedOnesBackToBack) {
    for (int i = 0; i < 3; ++i)
        fSource->StartHeatPulse();
    EXPECT_EQ(fSource->sent, std::vector<SSentCommand>{HeaterOn()});
    ASSERT_EQ(fSource->GetHeatPulses().size(), 1u);
    EXPECT_EQ(Queued(), 2);
    ASSERT_NE(Timer(), nullptr);
    EXPECT_EQ(Timer()->GetState(), GKRXTimer::kRunning);
    EXPECT_EQ(Timer()->GetPeriod(), 250);
    EXPECT_EQ(fHeat->m_cachedValue, 1.0);

    // Each tick ends the pulse that ran; a queued one starts at once on the same timer.
    GKRXTimer* timer = Timer();
    for (int32_t left : {1, 0}) {
        fSource->sent.clear();
        timer->Fire();
        EXPECT_EQ(fSource->sent, (std::vector<SSentCommand>{HeaterOff(), HeaterOn()})) << left;
        EXPECT_EQ(Queued(), left);
        EXPECT_EQ(Timer(), timer);
        EXPECT_EQ(fHeat->m_cachedValue, 1.0);
    }
    fSource->sent.clear();
    timer->Fire(); // the third pulse ends and the timer goes with its entry
    EXPECT_EQ(fSource->sent, std::vector<SSentCommand>{HeaterOff()});
    EXPECT_EQ(Timer(), nullptr);
    ASSERT_EQ(fSource->GetHeatPulses().size(), 1u) << "the finished entry stays until cleared";
    EXPECT_EQ(fSource->GetHeatPulses().front().m_channel, -1);
    EXPECT_EQ(fHeat->m_cachedValue, 0.0);
    EXPECT_EQ(fHeat->GetNumRows(), 0u) << "outside a collection the column's rows stay as they are";

    // The next command starts a new entry; clearing ends it and empties the list.
    fSource->sent.clear();
    fSource->StartHeatPulse();
    EXPECT_EQ(fSource->GetHeatPulses().size(), 2u);
    fSource->StartHeatPulse();
    fSource->ClearHeatPulses();
    EXPECT_TRUE(fSource->GetHeatPulses().empty());
    EXPECT_EQ(fSource->sent, (std::vector<SSentCommand>{HeaterOn(), HeaterOff()}))
        << "the queued pulse is dropped, not given";
}

TEST_F(HeatPulseTest, ThePulseWidthComesFromTheFirstCoefficient) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::vector<double> coefficients;
        int32_t ms;
    } cases[] = {
        {{}, 1000},
        {{0.25}, 250},
        {{10.0, 3.0}, 10000},
        {{0.0019}, 1},
        {{0.0}, 1000},
        {{-2.0}, 1000},
        {{nan}, 1000},
        {{inf}, 1000},
        {{-inf}, 1000},
        {{1e300}, 1000},
        {{2147483.647}, 2147483647},
        {{2147483.648}, 1000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GKDXSource::HeatPulseWidthMS(c.coefficients), c.ms)
            << (c.coefficients.empty() ? 0.0 : c.coefficients.front());
    }
    fSensor->SetCalibrationCoefficients({1e300});
    fSource->StartHeatPulse();
    ASSERT_NE(Timer(), nullptr);
    EXPECT_EQ(Timer()->GetPeriod(), 1000);
}

TEST_F(HeatPulseTest, PulsesInOneSampleCountInItsRow) {
    ASSERT_NE(CollectingWithRows(3), nullptr);
    RecordingListener graph;
    fHeat->AddListener(graph.GetID());

    fSource->StartHeatPulse();
    Timer()->Fire(); // the pulse ends
    fSource->StartHeatPulse();
    double count = 0.0;
    ASSERT_TRUE(fHeat->GetValue(2, count, true));
    EXPECT_EQ(count, 2.0) << "two pulses in the newest sample";
    EXPECT_FALSE(fHeat->IsValidNumber(0)) << "the rows before are blank";
    EXPECT_EQ(graph.Count(kMsgColumnRangeChanged), 2);
}

TEST_F(HeatPulseTest, HeaterCommandsWaitForTheWorkerWhileTheSourceCollects) {
    fSource->Handler().SetCollectingFlag(true);
    fSource->StartHeatPulse();
    Timer()->Fire();
    EXPECT_TRUE(fSource->sent.empty());
    EXPECT_EQ(fSource->Handler().CountDeferredCommands(), 2u);
    fSource->Handler().ProcessDeferredCommands();
    EXPECT_EQ(fSource->sent, (std::vector<SSentCommand>{HeaterOn(10), HeaterOff(10)}));
}

TEST_F(HeatPulseTest, ARunsFirstAndLastRowsArePaddedUnlessAPulseMarkedThem) {
    // Outside a collection nothing is padded.
    fSource->InitializeHeatColumnsForCollection();
    fSource->PostProcessHeatColumnsAfterCollection();
    EXPECT_EQ(fHeat->GetNumRows(), 0u);

    GColumn* time = CollectingWithRows(0);
    ASSERT_NE(time, nullptr);
    fSource->InitializeHeatColumnsForCollection();
    ASSERT_EQ(fHeat->GetNumRows(), 1u);
    EXPECT_FALSE(fHeat->IsValidNumber(0));
    // A run without rows has no last row to pad.
    fSource->PostProcessHeatColumnsAfterCollection();
    EXPECT_EQ(fHeat->GetNumRows(), 1u);

    for (int i = 0; i < 4; ++i)
        time->AppendValue(i * 1.0);
    fSource->PostProcessHeatColumnsAfterCollection();
    ASSERT_EQ(fHeat->GetNumRows(), 4u);
    EXPECT_FALSE(fHeat->IsValidNumber(3));

    // A marked last row keeps its count; a marked first row too.
    fHeat->SetValue(3, 1.0);
    fHeat->SetValue(0, 2.0);
    fSource->PostProcessHeatColumnsAfterCollection();
    fSource->InitializeHeatColumnsForCollection();
    double value = 0.0;
    EXPECT_TRUE(fHeat->GetValue(3, value, true) && value == 1.0);
    EXPECT_TRUE(fHeat->GetValue(0, value, true) && value == 2.0);
}

TEST_F(HeatPulseTest, AMissingHeatColumnIsReportedAndTheHeaterStillSwitches) {
    DeleteDescendantByID(Latest(), fHeat->GetID());
    fHeat = nullptr;
    StRecordAssertions assertions;
    fSource->StartHeatPulse();
    Timer()->Fire();
    EXPECT_EQ(fSource->sent, (std::vector<SSentCommand>{HeaterOn(), HeaterOff()}));
    EXPECT_EQ(assertions.Failures().size(), 2u);
}

TEST_F(HeatPulseTest, EveryHeaterOfTheSourcePulsesAndOnlyThose) {
    GKDXSensor* second = Connect(fSource, 6, kSensorIDHeatPulser, 9);
    ASSERT_NE(second, nullptr);
    RecordingSource* other = AddRecordingSource();
    ASSERT_NE(Connect(other, kHeaterChannel, kSensorIDHeatPulser, 9), nullptr);
    fSource->StartHeatPulse();
    ASSERT_EQ(fSource->sent.size(), 2u);
    EXPECT_EQ(fSource->sent[0].channel, kHeaterChannel);
    EXPECT_EQ(fSource->sent[1].channel, 6);
    EXPECT_EQ(fSource->GetHeatPulses().size(), 2u);
    EXPECT_TRUE(other->sent.empty());

    // The tick of one channel leaves the other pulsing.
    int32_t channel = 6;
    fSource->HeatPulseTimerTick(channel);
    EXPECT_NE(Timer(), nullptr);
    EXPECT_EQ(fSource->GetHeatPulses().back().m_channel, -1);
}
