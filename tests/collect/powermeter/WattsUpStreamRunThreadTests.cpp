// Whole runs from a power meter that streams its reports as a logging meter does, through the brain:
// every report the meter sends in a run is one row, once and in order; a second run starts afresh
// from its own reports; a meter unplugged mid-run ends the run with its rows and one message naming
// it, and a meter on the line again connects.
#include "WattsUpFixture.h"
#include "collect/framework/RunThreadTestSupport.h"

#include "collect/powermeter/GKDXCollectHandlerWattsUp.h"
#include "collect/sensors/GKDXSensor.h"

#include "data/GDataWorld.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kVersionReply = "#v,-,8,1,64K,1,3,2,10,200812251330,0;";

// Report n: watts (n + 1) / 10, volts 120.3, amps 0.5, volt-amps (n + 2) / 10.
std::string Report(size_t n) {
    return WattsUpPtyPeer::MakeReport(std::to_string(n + 1), "1203", "500", std::to_string(n + 2));
}

class WattsUpStreamRunThreadTest : public WattsUpLineTest {
protected:
    void SetUp() override {
        WattsUpLineTest::SetUp();
        if (HasFatalFailure())
            return;
        fPeer.SetReply("#V,R,0;", kVersionReply);
        ASSERT_EQ(fSource->KDXTestConnection(), 0);
        fSource->KDXCreateCollectHandler();
        fSource->ActivateChannel(4, false);
        fSource->ConnectIdentifiedSensors();
        ASSERT_NE(fBrain.GetSensorForChannelIndex(fSource->GetID(), 1), nullptr);
        ASSERT_NE(fBrain.GetSensorForChannelIndex(fSource->GetID(), 4), nullptr);
    }
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        WattsUpLineTest::TearDown();
    }
    uint32_t ColumnOf(int32_t channel) {
        GKDXSensor* sensor = fBrain.GetSensorForChannelIndex(fSource->GetID(), channel);
        return sensor != nullptr && !sensor->GetColumnIDs().empty() ? sensor->GetColumnIDs().front() : 0;
    }
    // The run's columns hold the streamed reports, once each and in order, a row a second from 0.
    void ExpectReports(size_t count) {
        GKDXSensor* watts = fBrain.GetSensorForChannelIndex(fSource->GetID(), 1);
        GKDXSensor* voltAmps = fBrain.GetSensorForChannelIndex(fSource->GetID(), 4);
        const std::vector<double> w = ColumnValues(fBrain, ColumnOf(1));
        const std::vector<double> va = ColumnValues(fBrain, ColumnOf(4));
        ASSERT_EQ(w.size(), count);
        ASSERT_EQ(va.size(), count);
        for (size_t n = 0; n < count; ++n) {
            ASSERT_DOUBLE_EQ(w[n], watts->CalibrateValue((n + 1) / 10.0)) << "row " << n;
            ASSERT_DOUBLE_EQ(va[n], voltAmps->CalibrateValue((n + 2) / 10.0)) << "row " << n;
        }
        GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
        const std::vector<double> times = ColumnValues(fBrain, latest->GetTimeColumnID());
        ASSERT_EQ(times.size(), count);
        for (size_t n = 0; n < count; ++n)
            ASSERT_DOUBLE_EQ(times[n], static_cast<double>(n)) << "row " << n; // sampled from time zero
    }
    // A run while the meter streams count reports from the run's interval command on, a report every
    // 3 ms (each after the noise), ticking until they are all in; then stopped.
    void Run(size_t count, const std::string& noise = std::string()) {
        if (noise.empty())
            fPeer.StreamReports(Report, 3, count);
        else
            fPeer.StreamReports([noise](size_t n) { return noise + Report(n); }, 3, count);
        fPeer.ClearRecord();
        SetTimeBasedRun(fBrain, 1.0, 10000.0);
        StScriptMessageBoxes boxes;
        ASSERT_EQ(fBrain.StartCollection(true), 0);
        CollectTicks(
            fBrain, [] {}, 20, [&](int32_t) { return ColumnValues(fBrain, ColumnOf(1)).size() < count; }, 2,
            false);
        // Nothing beyond the stream comes in.
        for (int32_t i = 0; i < 20; ++i) {
            fBrain.Message(kMsgKDXCollectionDisplayTick, nullptr);
            DeliverAllPendingMessages();
        }
        // The run told the meter its interval once.
        EXPECT_EQ(fPeer.CountCommand("#L,W,3,E,0,1;"), 1u);
        // Counted before the stop: the live readouts that follow it tell the meter their interval on
        // their own thread, which starts the peer's stream afresh.
        EXPECT_EQ(fPeer.StreamedReports().size(), count);
        // Live readouts between the runs get no reports. They tell the meter their interval once, on
        // their own thread, from the stop on; the next run's stream is set up after that.
        fPeer.ClearRecord();
        fPeer.StreamReports(nullptr, 3);
        fBrain.StopCollection();
        DeliverAllPendingMessages();
        fPeer.WaitForCommand("#L,W,3,E,0,1;", 1, 5000);
        EXPECT_TRUE(boxes.Requests().empty());
    }
};

} // namespace

TEST_F(WattsUpStreamRunThreadTest, EveryStreamedReportIsOneRowOnceAndInOrder) {
    Run(400);
    ExpectReports(400);
    // Stored, the run keeps its rows; a second run has its own reports from its first row.
    const std::wstring wattsName = fBrain.FindOrCreateLatestDataSet()->GetColumn(ColumnOf(1))->GetName();
    const std::vector<double> first = ColumnValues(fBrain, ColumnOf(1));
    GDataSet* stored = fApp.GetDataWorld()->GetDataSetByID(fBrain.StoreLatestRun(true));
    ASSERT_NE(stored, nullptr);
    Run(150);
    ExpectReports(150);
    GColumn* storedWatts = stored->GetColumnByName(wattsName);
    ASSERT_NE(storedWatts, nullptr);
    ASSERT_EQ(storedWatts->GetNumRows(), first.size());
    for (uint32_t r = 0; r < storedWatts->GetNumRows(); ++r) {
        double value = NAN;
        storedWatts->GetValue(r, value, true);
        ASSERT_EQ(value, first[r]) << "stored row " << r;
    }
}

TEST_F(WattsUpStreamRunThreadTest, AMeterUnpluggedMidRunEndsTheRunWithItsRowsAndConnectsWhenBack) {
    TraceCapture traces;
    const uint32_t sourceID = fSource->GetID();
    const std::wstring description = fSource->GetSourceDescription(false);
    fPeer.StreamReports(Report, 3, 0);
    SetTimeBasedRun(fBrain, 1.0, 10000.0);
    StScriptMessageBoxes boxes;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    CollectTicks(
        fBrain, [] {}, 20, [&](int32_t) { return ColumnValues(fBrain, ColumnOf(1)).size() < 50; }, 2, false);
    const uint32_t wattsColumn = ColumnOf(1);
    ASSERT_GE(ColumnValues(fBrain, wattsColumn).size(), 50u);
    fPeer.CloseMaster();
    const size_t sent = fPeer.StreamedReports().size();
    const auto start = std::chrono::steady_clock::now();
    CollectTicks(
        fBrain, [] {}, 15, [&](int32_t) { return IsOnline(fBrain, sourceID); }, 5, false);
    DeliverAllPendingMessages();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    EXPECT_FALSE(fBrain.IsCollecting());
    ExpectKeptOfflineWithNotice(fBrain, sourceID, boxes, description, "the meter was unplugged");
    // Every report that reached the line before it hung up is a row; none is lost or doubled.
    const std::vector<double> watts = ColumnValues(fBrain, wattsColumn);
    ASSERT_GE(watts.size(), 50u);
    ASSERT_LE(watts.size(), sent);
    for (size_t n = 0; n < watts.size(); ++n)
        ASSERT_FALSE(std::isnan(watts[n])) << "row " << n;

    // A meter on a line again: a source on it connects.
    WattsUpPtyPeer back;
    ASSERT_TRUE(back.IsReady());
    back.SetReply("#V,R,0;", kVersionReply);
    auto* again =
        static_cast<TestWattsUpSource*>(fBrain.AddSource(std::make_unique<TestWattsUpSource>(&fBrain)));
    const GPortRef port(GPortRef::kPortUSB, back.GetSlavePathWide(), L"meter", GPortRef::kFTDIVendorID,
                        GPortRef::kFTDISerialProductID);
    ASSERT_TRUE(again->InitDevice(port));
    again->OpenDevice(port);
    ASSERT_TRUE(again->IsDeviceOpen());
    again->ConfigureSerialDevice(again->GetDeviceIO());
    EXPECT_EQ(again->KDXTestConnection(), 0);
    fSource = again;
}

// Bad bytes before each report are passed over: every report still lands once, in order.
TEST_F(WattsUpStreamRunThreadTest, BadBytesBetweenTheReportsLoseNoRow) {
    const struct {
        const char* what;
        std::string noise;
    } cases[] = {
        {"garbage bytes", std::string("\x01\xFF\x00garbage\x80\r\n", 14)},
        {"a report without its end", "#d,-,18,1,2,3"},
        {"a line longer than any", "#d," + std::string(3000, '9') + ";\r\n"},
        {"a report with too few fields", "#d,-,18,1,2,3;\r\n"},
        {"an unknown reply", "#x,-,2,1,2;\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture traces;
        Run(60, c.noise);
        ExpectReports(60);
        fBrain.StoreLatestRun(true);
    }
}

// A meter that answers only every other reply it owes (the selection's and the interval's
// acknowledgements among its reports): no one waits for those, and every report is a row.
TEST_F(WattsUpStreamRunThreadTest, AMeterThatAnswersHalfItsRepliesLosesNoRow) {
    std::string selection = GKDXWattsUpSource::BuildChannelSelectionCommand(
        fSource->IsChannelActive(1), fSource->IsChannelActive(2), fSource->IsChannelActive(3),
        fSource->IsChannelActive(4));
    selection.erase(selection.find(';') + 1);
    fPeer.SetReply(selection, "#c,-,0;\r\n");
    fPeer.SetReply("#L,W,3,E,0,1;", "#s,-,3,0,1,0;\r\n");
    fPeer.AnswerHalfTheReplies(true);
    TraceCapture traces;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Run(80);
        ExpectReports(80);
        fBrain.StoreLatestRun(true);
    }
    EXPECT_GT(fPeer.DroppedReplies(), 0u);
}
