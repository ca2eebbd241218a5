// The power meter's collect handler in whole runs on a true serial line: one row per report, stamped
// with the period (the meter keeps the time, so the runs take no wall-clock time of their own), the
// report interval sent at the start, readings older than the run dropped.
#include "WattsUpFixture.h"
#include "collect/framework/RunThreadTestSupport.h"

#include "collect/powermeter/GKDXCollectHandlerWattsUp.h"
#include "collect/sensors/GKDXSensor.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class WattsUpCollectThreadTest : public WattsUpLineTest {
protected:
    void SetUp() override {
        WattsUpLineTest::SetUp();
        if (HasFatalFailure())
            return;
        fSource->KDXCreateCollectHandler();
        ASSERT_NE(dynamic_cast<GKDXCollectHandlerWattsUp*>(fSource->GetCollectHandler(0)), nullptr);
    }
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        WattsUpLineTest::TearDown();
    }

    // The sensors of the channels, connected as after a connection.
    void Connect(std::vector<int32_t> channels) {
        for (int32_t channel = 1; channel <= 4; ++channel)
            fSource->DeactivateChannel(channel, false);
        for (int32_t channel : channels)
            fSource->ActivateChannel(channel, false);
        fSource->ConnectIdentifiedSensors();
        for (int32_t channel : channels)
            ASSERT_NE(fBrain.GetSensorForChannelIndex(fSource->GetID(), channel), nullptr);
    }
    uint32_t ColumnOf(int32_t channel) {
        GKDXSensor* sensor = fBrain.GetSensorForChannelIndex(fSource->GetID(), channel);
        return sensor != nullptr && !sensor->GetColumnIDs().empty() ? sensor->GetColumnIDs().front() : 0;
    }
    std::vector<double> Times() {
        GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
        return ColumnValues(fBrain, latest->GetTimeColumnID());
    }
    // Starts the run, lets the meter send the reports (written in batches as the run goes) and ticks
    // until the time column holds rows rows; then stops.
    void Run(const std::vector<std::string>& reports, size_t rows, size_t batch = 50) {
        StScriptMessageBoxes boxes;
        ASSERT_EQ(fBrain.StartCollection(true), 0);
        size_t sent = 0;
        CollectTicks(
            fBrain, [] {}, 20,
            [&](int32_t) {
                if (sent < reports.size() && fPeer.WaitUntilSent(0)) {
                    std::string bytes;
                    for (size_t n = 0; n < batch && sent < reports.size(); ++n)
                        bytes += reports[sent++];
                    fPeer.SendRaw(bytes);
                }
                return Times().size() < rows;
            },
            2, false);
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeliverAllPendingMessages();
    }
    static std::vector<std::string> Reports(size_t count) {
        std::vector<std::string> reports;
        for (size_t n = 0; n < count; ++n)
            reports.push_back(WattsUpPtyPeer::MakeReport(std::to_string(n + 1), "1200", "500", "_"));
        return reports;
    }
};

} // namespace

TEST_F(WattsUpCollectThreadTest, StepsFollowThePeriodAndSampleAtZero) {
    struct Case {
        double deltaT;
        bool sampleAtZero;
        const char* interval;
        std::vector<double> times;
    } cases[] = {
        // Sampling at time zero, the first report is the reading at 0; without, it is one period in.
        {1.0, true, "#L,W,3,E,0,1;", {0, 1, 2, 3}},   {1.0, false, "#L,W,3,E,0,1;", {1, 2, 3, 4}},
        {0.5, true, "#L,W,3,E,0,1;", {0, 1, 2, 3}},   {2.5, true, "#L,W,3,E,0,3;", {0, 3, 6, 9}},
        {2.5, false, "#L,W,3,E,0,3;", {3, 6, 9, 12}},
    };
    Connect({1});
    for (const Case& c : cases) {
        fPeer.ClearRecord();
        SetTimeBasedRun(fBrain, c.deltaT, 100.0);
        fBrain.GetCollectionRecord().m_bSampleAtZero = c.sampleAtZero;
        Run(Reports(c.times.size()), c.times.size());
        EXPECT_EQ(fPeer.CountCommand(c.interval), 1u) << c.deltaT;
        EXPECT_EQ(Times(), c.times) << c.deltaT << (c.sampleAtZero ? " at zero" : "");
    }
}

TEST_F(WattsUpCollectThreadTest, RowsHoldTheActiveChannelsInOrder) {
    Connect({1, 4});
    SetTimeBasedRun(fBrain, 1.0, 100.0);
    Run({WattsUpPtyPeer::MakeReport("125", "1200", "1234", "1500") +
         WattsUpPtyPeer::MakeReport("_", "1200", "1234", "2000") +
         WattsUpPtyPeer::MakeReport("10", "1200", "1234", "abc")},
        3);
    const std::vector<double> watts = ColumnValues(fBrain, ColumnOf(1));
    const std::vector<double> voltAmps = ColumnValues(fBrain, ColumnOf(4));
    ASSERT_EQ(watts.size(), 3u);
    ASSERT_EQ(voltAmps.size(), 3u);
    GKDXSensor* w = fBrain.GetSensorForChannelIndex(fSource->GetID(), 1);
    GKDXSensor* va = fBrain.GetSensorForChannelIndex(fSource->GetID(), 4);
    EXPECT_DOUBLE_EQ(watts[0], w->CalibrateValue(12.5));
    EXPECT_TRUE(std::isnan(watts[1]));
    EXPECT_DOUBLE_EQ(watts[2], w->CalibrateValue(1.0));
    EXPECT_DOUBLE_EQ(voltAmps[0], va->CalibrateValue(150.0));
    EXPECT_DOUBLE_EQ(voltAmps[1], va->CalibrateValue(200.0));
    EXPECT_TRUE(std::isnan(voltAmps[2]));
}

// An hour at 1 s: every report becomes a row, in order, and what live readouts left queued before the
// start never does.
TEST_F(WattsUpCollectThreadTest, AnHourAtOneSecondKeepsEveryReport) {
    Connect({1});
    Send(WattsUpPtyPeer::MakeReport("99990", "0", "0", "0") +
         WattsUpPtyPeer::MakeReport("99990", "0", "0", "0"));
    fSource->ReadMeterInput();
    ASSERT_EQ(fSource->GetQueuedReadingCount(), 2u);
    SetTimeBasedRun(fBrain, 1.0, 3600.0);
    Run(Reports(3600), 3600, 200);
    const std::vector<double> times = Times();
    const std::vector<double> watts = ColumnValues(fBrain, ColumnOf(1));
    ASSERT_EQ(times.size(), 3600u);
    ASSERT_EQ(watts.size(), 3600u);
    GKDXSensor* w = fBrain.GetSensorForChannelIndex(fSource->GetID(), 1);
    for (size_t r = 0; r < times.size(); ++r) {
        ASSERT_DOUBLE_EQ(times[r], static_cast<double>(r)) << r; // sampled from time zero
        ASSERT_DOUBLE_EQ(watts[r], w->CalibrateValue((r + 1) / 10.0)) << r;
    }
    EXPECT_EQ(fPeer.CountCommand("#L,W,3,E,0,1;"), 1u);
}

TEST_F(WattsUpCollectThreadTest, AnUnwrittenIntervalStartsNothing) {
    TraceCapture traces;
    Connect({1});
    SetTimeBasedRun(fBrain, 1.0, 100.0);
    GKDXCollectHandler* handler = fSource->GetCollectHandler(0);
    fSource->GetDeviceIO()->Close();
    EXPECT_EQ(handler->PrepareForStart(), -1);
    EXPECT_FALSE(handler->IsCollecting());
}
