// Whole collections on the stand-in measuring device: a brain, a device source of the stand-in family
// and its worker, the 30 ms ticks delivered by the test. Every row read reaches the columns once and in
// order, also when the GUI thread holds the shared data or misses ticks; runs never mix; a device that
// vanishes mid-run keeps what was read, reports trouble once and leaves nothing collecting.
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"

#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"

#include "TestSupport.h"
#include "support/TestApplication.h"

#include "CatalogueSensor.h"
#include "QuinIOTestFamily.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counts the trouble reports (267) that reach the brain.
class CountingBrain : public GKDXBrain {
public:
    using GKDXBrain::GKDXBrain;
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgSourceTrouble)
            ++fTroubleReports;
        return GKDXBrain::Message(messageID, data);
    }
    int32_t fTroubleReports = 0;
};

// A value tells its run, row and channel apart: run * 1e9 + row * 10 + channel.
double Tagged(int64_t run, int64_t row, int32_t channel) {
    return static_cast<double>(run) * 1e9 + static_cast<double>(row) * 10.0 + channel;
}

class CollectionRunThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
            OSInitResourceStrings();
        TraceCapture traces;
        ASSERT_TRUE(InitMap());
        QuinIOStandIn_Reset();
        // The latest run's time column, as the document has it.
        GColumn* time = fBrain.FindOrCreateLatestDataSet()->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        time->m_bUserCreated = false;
    }
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeliverAllPendingMessages();
        QuinIOStandIn_Reset();
    }

    // A source on a device of that many channels delivering as fast as read (or by its clock), at
    // most rows a stream, with a sensor and its column on every channel.
    QuinIOTestSource* AddSource(const std::string& name, int32_t channels, int64_t rows,
                                QuinIOStandInTiming timing = kQuinIOStandInAsFastAsRead) {
        QuinIOStandIn_AddMeasuringDevice(name, channels, [this](int64_t row, int32_t channel) {
            return Tagged(fRunTag.load(), row, channel);
        });
        QuinIOStandIn_SetTiming(name, timing);
        QuinIOStandIn_SetRowLimit(name, rows);
        QuinIOTestSource* source = AddQuinIOTestSource(fBrain, name, channels, &fSensors);
        EXPECT_TRUE(source != nullptr && source->IsDeviceOpen()) << name;
        return source;
    }

    // Time based, delta t in seconds, a sample at zero: rows samples.
    void SetRows(int64_t rows, double deltaT) {
        SetTimeBasedRows(fBrain.GetCollectionRecord(), rows, deltaT);
    }

    // Ticks every 3 ms until the run ends (or the time is up); between ticks the hook may run.
    void RunToEnd(const std::function<void(int32_t tick)>& hook = nullptr, double seconds = 60.0) {
        ASSERT_EQ(fBrain.StartCollection(true), 0);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (int32_t tick = 0; fBrain.IsCollecting() && std::chrono::steady_clock::now() < end; ++tick) {
            if (hook)
                hook(tick);
            fBrain.Message(kMsgKDXCollectionDisplayTick, nullptr);
            DeliverAllPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        EXPECT_FALSE(fBrain.IsCollecting()) << "the run did not end in time";
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeliverAllPendingMessages();
    }

    GColumn* Column(const GKDXSensor* sensor) {
        return sensor->GetColumnIDs().empty() ? nullptr : Column(sensor->GetColumnIDs().front());
    }
    GColumn* Column(uint32_t columnID) { return fBrain.FindOrCreateLatestDataSet()->GetColumn(columnID); }
    GColumn* TimeColumn() {
        GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
        return latest->GetColumn(latest->GetTimeColumnID());
    }

    std::vector<uint32_t> ColumnIDs(size_t first, size_t channels) {
        std::vector<uint32_t> ids;
        for (size_t s = first; s < first + channels; ++s)
            ids.push_back(fSensors[s]->GetColumnIDs().empty() ? 0 : fSensors[s]->GetColumnIDs().front());
        return ids;
    }
    void ExpectRows(size_t first, size_t channels, int64_t run, int64_t rows, double deltaT) {
        ExpectRows(ColumnIDs(first, channels), run, rows, deltaT);
    }
    // The columns (one a channel, in order) hold rows rows of the run, exactly, in order, and the
    // time column row * deltaT.
    void ExpectRows(const std::vector<uint32_t>& columnIDs, int64_t run, int64_t rows, double deltaT) {
        GColumn* time = TimeColumn();
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->GetNumRows(), static_cast<size_t>(rows));
        for (size_t s = 0; s < columnIDs.size(); ++s) {
            GColumn* column = Column(columnIDs[s]);
            ASSERT_NE(column, nullptr);
            ASSERT_EQ(column->GetNumRows(), static_cast<size_t>(rows)) << "channel " << s;
            const int32_t channel = static_cast<int32_t>(s);
            for (int64_t r = 0; r < rows; ++r) {
                double value = 0.0;
                ASSERT_TRUE(column->GetValue(static_cast<uint32_t>(r), value, true)) << "row " << r;
                ASSERT_EQ(value, Tagged(run, r, channel)) << "channel " << s << " row " << r;
            }
        }
        for (int64_t r = 0; r < rows; r += std::max<int64_t>(1, rows / 1000)) {
            double t = -1.0;
            ASSERT_TRUE(time->GetValue(static_cast<uint32_t>(r), t, true)) << "row " << r;
            ASSERT_EQ(t, static_cast<double>(r) * deltaT) << "row " << r;
        }
    }

    TestApplication fApp;
    GDataWorld& fWorld = *fApp.GetDataWorld();
    CountingBrain fBrain{&fApp};
    std::vector<GKDXSensor*> fSensors;
    std::atomic<int64_t> fRunTag{1};
};

} // namespace

TEST_F(CollectionRunThreadTest, EverySampleLandsOnceAndInOrder) {
    // The devices deliver by their clock at the rate, a second of rows, so the GUI thread's hold of
    // the shared data and its missed ticks come while the worker reads.
    const struct {
        int32_t channels;
        int64_t rowsPerSecond;
        bool holdSharedData; // the GUI thread holds the shared data for 500 ms mid-run
        bool skipTicks;      // and misses ticks for 300 ms
    } cases[] = {
        {4, 20000, false, false}, {1, 50000, false, false}, {4, 20000, true, false},
        {4, 20000, false, true},  {1, 50000, true, false},
    };
    int32_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        const size_t first = fSensors.size();
        const std::string name = "family-" + std::to_string(n++);
        const int64_t rows = c.rowsPerSecond;
        const double deltaT = 1.0 / static_cast<double>(c.rowsPerSecond);
        QuinIOTestSource* source = AddSource(name, c.channels, rows, kQuinIOStandInClock);
        SetRows(rows, deltaT);
        GKDXCollectHandler* handler = source->GetCollectHandler(0);
        ASSERT_NE(handler, nullptr);
        int64_t readBefore = 0;
        int64_t readDuring = -1;
        RunToEnd([&](int32_t tick) {
            if (tick != 5)
                return;
            readBefore = QuinIOStandIn_RowsRead(name);
            if (c.holdSharedData) {
                StLockSharedData hold(handler, 100);
                EXPECT_TRUE(hold.Locked());
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
            if (c.skipTicks)
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            readDuring = QuinIOStandIn_RowsRead(name) - readBefore;
        });
        EXPECT_LT(readBefore, rows) << "the run was not over before the hold";
        if (c.holdSharedData || c.skipTicks)
            EXPECT_GT(readDuring, 0) << "the worker read while the GUI thread was away";
        ExpectRows(first, static_cast<size_t>(c.channels), 1, rows, deltaT);
        EXPECT_FALSE(handler->IsCollecting());
        // The next case's source collects alone.
        fBrain.Message(kMsgKDXClearLatestRun, nullptr);
        source->Disconnect();
    }
}

TEST_F(CollectionRunThreadTest, AWorkerThatEndsByItselfEndsItsPartOfTheRun) {
    // The device's stream stops after 5,000 of the 20,000 rows and the worker ends with -1, with no
    // trouble reported: the rows read are in the columns, the run ends, the source stays.
    QuinIOTestSource* source = AddSource("ending", 2, 5000);
    auto* handler = static_cast<QuinIOTestHandler*>(source->GetCollectHandler(0));
    ASSERT_NE(handler, nullptr);
    handler->SetEndAfterRows(5000);
    SetRows(20000, 0.001);
    const uint32_t sourceID = source->GetID();
    RunToEnd(nullptr, 10.0);
    ExpectRows(0, 2, 1, 5000, 0.001);
    EXPECT_EQ(fBrain.fTroubleReports, 0);
    EXPECT_EQ(fBrain.GetSourceByID(sourceID), source);
    EXPECT_FALSE(source->IsCollecting());
}

TEST_F(CollectionRunThreadTest, AnHourAtOneMillisecondEndsAtTheCountAndTimeExactly) {
    // 3,600,001 rows is the hour; under the sanitizers a tenth keeps the same exactness check.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    constexpr int64_t kRows = 360001;
#else
    constexpr int64_t kRows = 3600001;
#endif
#else
    constexpr int64_t kRows = 3600001;
#endif
    AddSource("hour", 1, kRows);
    SetRows(kRows, 0.001);
    RunToEnd();
    GColumn* time = TimeColumn();
    ASSERT_NE(time, nullptr);
    ASSERT_EQ(time->GetNumRows(), static_cast<size_t>(kRows));
    EXPECT_EQ(time->GetNumRows(), fBrain.GetCollectionRecord().m_numSamples);
    double last = 0.0;
    ASSERT_TRUE(time->GetValue(static_cast<uint32_t>(kRows - 1), last, true));
    EXPECT_EQ(last, static_cast<double>(kRows - 1) * 0.001);
    if (kRows == 3600001)
        EXPECT_EQ(last, 3600.0);
    GColumn* values = Column(fSensors[0]);
    ASSERT_NE(values, nullptr);
    double v = 0.0;
    ASSERT_TRUE(values->GetValue(static_cast<uint32_t>(kRows - 1), v, true));
    EXPECT_EQ(v, Tagged(1, kRows - 1, 0));
}

TEST_F(CollectionRunThreadTest, AStoppedRunLeavesNothingToTheNext) {
    QuinIOTestSource* source = AddSource("runs", 4, 20000);
    SetRows(20000, 0.001);
    // The first run is stopped early, with rows still on their way.
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    for (int32_t tick = 0; tick < 3; ++tick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        fBrain.Message(kMsgKDXCollectionDisplayTick, nullptr);
    }
    fBrain.StopCollection();
    DeliverAllPendingMessages();
    EXPECT_FALSE(source->IsCollecting());
    GColumn* first = Column(fSensors[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_LE(first->GetNumRows(), static_cast<size_t>(QuinIOStandIn_RowsRead("runs")))
        << "no more rows than were read";

    fBrain.Message(kMsgKDXClearLatestRun, nullptr);
    fRunTag = 2;
    RunToEnd();
    ExpectRows(0, 4, 2, 20000, 0.001);
}

TEST_F(CollectionRunThreadTest, AVanishingDeviceKeepsWhatWasReadAndEndsItsPart) {
    const uint32_t sourceID = AddSource("vanishing", 2, 20000)->GetID();
    QuinIOStandIn_SetVanishAfterRows("vanishing", 5000);
    SetRows(20000, 0.001);
    std::vector<uint32_t> columns;
    const std::wstring description = fBrain.GetSourceByID(sourceID)->GetSourceDescription(false);
    StScriptMessageBoxes boxes;
    {
        TraceCapture traces;
        RunToEnd(
            [&](int32_t tick) {
                if (tick == 0)
                    columns = ColumnIDs(0, 2);
            },
            30.0);
    }
    // One message tells the user which device went.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(description), std::wstring::npos)
        << WideToUTF8String(description);
    // The rows read before the device went are all in the columns; the source that cannot be reached
    // was reported once and has left (its worker joined as it went).
    const int64_t read = QuinIOStandIn_RowsRead("vanishing");
    EXPECT_EQ(read, 5000);
    ExpectRows(columns, 1, read, 0.001);
    EXPECT_EQ(fBrain.fTroubleReports, 1);
    EXPECT_EQ(fBrain.GetSourceByID(sourceID), nullptr);
    EXPECT_FALSE(fBrain.IsCollecting());
}
