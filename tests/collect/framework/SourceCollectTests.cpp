// The device source's collection side: the 30 ms transfer of collected rows into the latest run
// (time rows found or inserted, other sources' columns kept in step, the end of a run, digital
// events, the trigger wait, thinning), the event modes' update and the live readings.
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include "TestSupport.h"
#include "support/DataWorldReading.h"
#include "support/RecordingListener.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A handler whose lists a test fills directly, as the worker would, under the shared-data lock.
class TableHandler : public GKDXCollectHandler {
public:
    using GKDXCollectHandler::GKDXCollectHandler;
    using GKDXCollectHandler::SetCollectingFlag;
    using GKDXCollectHandler::SetLiveFlag;
    // Tests leave the collecting or live flag on although no worker runs behind it, so both are
    // cleared before the base destructor runs.
    ~TableHandler() override {
        SetCollectingFlag(false);
        SetLiveFlag(false);
    }
    // One list per column, in order; each gets its values.
    void Fill(const std::vector<uint32_t>& columnIDs, const std::vector<std::vector<double>>& values,
              int32_t firstChannel = 0) {
        // A failed assertion leaves only Fill, not the test that called it; the test would go on
        // with the old lists and be marked as failed.
        StLockSharedData lock(this, 100);
        ASSERT_TRUE(lock.Locked());
        // Each call replaces the lists of the one before. The values argument needs at least as
        // many lists as there are column IDs.
        GetSharedData().clear();
        for (size_t i = 0; i < columnIDs.size(); ++i) {
            SSharedColumnData column;
            column.m_columnID = columnIDs[i];
            // Channels are numbered in list order: time and sensor together get 0 and 1. A test
            // that fills a sensor alone can pass 1 to give it the channel it has beside a time
            // list.
            column.m_channel = firstChannel + static_cast<int32_t>(i);
            column.m_values = values[i];
            // An empty list has no last element, so the latest value stays at its default; the
            // trigger test sets it by hand afterwards.
            if (!values[i].empty())
                column.m_latestValue = values[i].back();
            GetSharedData().push_back(column);
        }
    }
};

class TableSource : public GKDXSource {
public:
    // Adds its handler at once, so Handler() finds it at index 0, and the cast there holds as long
    // as no other kind of handler comes first.
    explicit TableSource(GStdObject* parent = nullptr) : GKDXSource(kTypeSourceKDXTessaro, parent) {
        KDXAddCollectHandler(std::make_unique<TableHandler>(this));
    }
    TableHandler& Handler() { return static_cast<TableHandler&>(*GetCollectHandler(0)); }
};

// The application, noting the scroll requests (582) and the pending entries (105) the source sends.
class WatchingApplication : public TestApplication {
public:
    // Copies what data points to, because the tests look at it after the sender's call has
    // returned, then passes the message on so the application still acts on it.
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgSourceScrollToRow && data != nullptr)
            scrolls.push_back(*static_cast<SScrollToRow*>(data));
        if (messageID == kMsgSourceEWEEntry && data != nullptr)
            entries.push_back(*static_cast<std::vector<SEWEEntry>*>(data));
        return TestApplication::Message(messageID, data);
    }
    std::vector<SScrollToRow> scrolls;
    // One inner list for each message, so the outer size tells how often the source sent its
    // entries.
    std::vector<std::vector<SEWEEntry>> entries;
};

// Sets up a brain with one source, its latest run and a listener on the columns. No worker thread
// runs: a test fills the handler's lists and calls the source's processing itself, so each call is
// one tick with known input.
class SourceCollect : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_SOURCE_DESCRIPTION", text))
            OSInitResourceStrings();
        fSource = static_cast<TableSource*>(fBrain.AddSource(std::make_unique<TableSource>()));
        // Tries the lock once without waiting. Skipping here also keeps the test body from
        // running, which matters because fLatest is still null at this point.
        if (!fSource->Handler().LockSharedData(0))
            GTEST_SKIP() << "the collect engine's shared-data lock is not in this build";
        // The try took the lock, and Fill takes it again for itself, so it is given back at once.
        fSource->Handler().UnlockSharedData();
        // The tests start in the collecting state; those for live readings turn this flag off and
        // the live one on.
        fSource->Handler().SetCollectingFlag(true);
        fLatest = fBrain.FindOrCreateLatestDataSet();
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_bContinuous = true; // no end time unless a test asks for it
        record.m_deltaT = 0.5;
        record.m_timeUnit = 1;
    }
    // Adds a column to the latest run, which owns it. The source ID decides whose data it is: the
    // tests pass 0 for time, entry and index columns, this source's ID for its sensors, and a
    // different ID for a foreign column. The listener then counts the messages the column sends.
    GColumn* Column(const wchar_t* name, const wchar_t* tag, uint32_t sourceID) {
        GColumn* column = fLatest->AddNewColumn(name, name, L"", false, true);
        column->m_matchTag = tag;
        column->m_bSensorInputColumn = true;
        column->m_bUserCreated = false;
        column->m_dataSourceID = sourceID;
        column->AddListener(fListener.GetID());
        return column;
    }
    static std::vector<double> Values(const GColumn* column) { return column->GetValuesWithNANs(); }

    WatchingApplication fApp;
    GKDXBrain fBrain{&fApp};
    // Both pointers are borrowed: the brain owns the source, and the data set goes when the data
    // sets are deleted.
    TableSource* fSource = nullptr;
    GDataSet* fLatest = nullptr;
    RecordingListener fListener;
};

// Compares exactly, but takes NaN as equal to NaN, which marks an empty row here. A plain vector
// comparison would fail on such rows since NaN never equals itself. The exact match also tells a
// stored 1.0 from 1.00000001.
bool SameRows(const std::vector<double>& got, const std::vector<double>& expected) {
    if (got.size() != expected.size())
        return false;
    for (size_t i = 0; i < got.size(); ++i)
        if (!(got[i] == expected[i] || (std::isnan(got[i]) && std::isnan(expected[i]))))
            return false;
    return true;
}

const double kNaN = std::nan("");

} // namespace

TEST_F(SourceCollect, RowsWithoutATimeColumnAreAppended) {
    GColumn* sensor = Column(L"Force", L"", fSource->GetID());
    // There is no time column to look rows up in, so the three values go to the end in order, with
    // one range message for the whole batch.
    fSource->Handler().Fill({sensor->GetID()}, {{1.0, 2.0, 3.0}}, 1);
    fSource->KDXProcessCollectedData();
    EXPECT_TRUE(SameRows(Values(sensor), {1.0, 2.0, 3.0}));
    EXPECT_EQ(fListener.Count(kMsgColumnRangeChanged), 1);
    EXPECT_TRUE(fSource->Handler().GetSharedData().front().m_values.empty()) << "the lists were taken";
}

TEST_F(SourceCollect, TimesFindTheirRowsAndOtherSourcesKeepInStep) {
    GColumn* time = Column(L"Time", L"Time", 0);
    GColumn* sensor = Column(L"Force", L"", fSource->GetID());
    // An ID other than this source's, so the column counts as another source's data and must not
    // receive values from this one.
    GColumn* other = Column(L"Light", L"", fSource->GetID() + 1000);
    for (double t : {0.0, 1.0, 2.0})
        time->AppendValue(t);
    for (double v : {10.0, 11.0, 12.0})
        sensor->AppendValue(v);
    for (double v : {20.0, 21.0, 22.0})
        other->AppendValue(v);
    // 1.00000001 is the row of 1.0; 0.5 goes between 0 and 1; 3.0 goes at the end.
    fSource->Handler().Fill({time->GetID(), sensor->GetID()}, {{1.00000001, 0.5, 3.0}, {41.0, 40.5, 43.0}});
    // Forgets messages sent while the columns were filled, so the count below covers only the
    // transfer.
    fListener.fMessages.clear();
    fSource->KDXProcessCollectedData();
    EXPECT_TRUE(SameRows(Values(time), {0.0, 0.5, 1.0, 2.0, 3.0}));
    EXPECT_TRUE(SameRows(Values(sensor), {10.0, 40.5, 41.0, 12.0, 43.0}));
    // The row put in at 0.5 pushes 21.0 and 22.0 down and leaves NaN in its place. The append at
    // 3.0 adds nothing here, so this column has four rows while time has five.
    EXPECT_TRUE(SameRows(Values(other), {20.0, kNaN, 21.0, 22.0}))
        << "a placeholder row where a time went in";
    EXPECT_EQ(fListener.Count(kMsgColumnRangeChanged), 3) << "time, sensor and the touched other column";
}

// In hours, samples 0.0001 s apart differ by only about 2.8e-8. How near a time must be to count
// as an existing row has to stay below that; with a wider match the three samples would fall into
// one row and overwrite each other.
TEST_F(SourceCollect, CloseSamplesInHoursStayApart) {
    GColumn* time = Column(L"Time", L"Time", 0);
    GColumn* sensor = Column(L"Force", L"", fSource->GetID());
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_timeUnit = 3;
    record.m_deltaT = 1e-4; // 2.8e-8 h between samples
    fSource->Handler().Fill({time->GetID(), sensor->GetID()}, {{0.0, 2.8e-8, 5.6e-8}, {1.0, 2.0, 3.0}});
    fSource->KDXProcessCollectedData();
    EXPECT_EQ(time->GetNumRows(), 3u);
    EXPECT_TRUE(SameRows(Values(sensor), {1.0, 2.0, 3.0}));
}

// A time a hair past the end still belongs to the last row: 0.00000001 is stored as 0.0. The next
// one, 0.5, lies beyond the end, so it and its sensor value 2.0 are dropped and the handler is
// done.
TEST_F(SourceCollect, TheRunEndsAtItsEndTime) {
    GColumn* time = Column(L"Time", L"Time", 0);
    GColumn* sensor = Column(L"Force", L"", fSource->GetID());
    fBrain.GetCollectionRecord().m_bContinuous = false; // the run's end time is 0 here
    fSource->Handler().StartCollection();
    fSource->Handler().Fill({time->GetID(), sensor->GetID()}, {{0.00000001, 0.5}, {1.0, 2.0}});
    fSource->KDXProcessCollectedData();
    EXPECT_TRUE(SameRows(Values(time), {0.0})) << "stored as the end time exactly";
    EXPECT_TRUE(SameRows(Values(sensor), {1.0}));
    EXPECT_TRUE(fSource->Handler().IsDone());
}

// Nine events are stored and the limit is ten. The transfer brings two, so the batch is cut in the
// middle: 9.0 becomes the tenth row and 10.0 is left out.
TEST_F(SourceCollect, DigitalEventsEndAfterTheirNumber) {
    GColumn* events = Column(L"State", L"", fSource->GetID());
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_collectionMode = 3;
    record.m_bEndDigitalAfterNum = true;
    record.m_numDigitalEvents = 10;
    for (int i = 0; i < 9; ++i)
        events->AppendValue(i);
    fSource->Handler().StartCollection();
    fSource->Handler().Fill({events->GetID()}, {{9.0, 10.0}});
    fSource->KDXProcessCollectedData();
    EXPECT_EQ(events->GetNumRows(), 10u) << "the tenth event is taken, the eleventh not";
    EXPECT_TRUE(fSource->Handler().IsDone());
}

TEST_F(SourceCollect, WaitingForTheTriggerShowsTheLatestReadings) {
    GColumn* time = Column(L"Time", L"Time", 0);
    GColumn* sensor = Column(L"Force", L"", fSource->GetID());
    fBrain.GetCollectionRecord().m_bTriggerEnabled = true;
    fSource->Handler().Fill({time->GetID(), sensor->GetID()}, {{}, {}});
    // Set after Fill, which leaves the latest value at its default for an empty list. While the
    // source waits for the trigger this is all it has to show: both columns send a live message,
    // but no row is stored.
    fSource->Handler().GetSharedData()[1].m_latestValue = 4.5;
    fSource->KDXProcessCollectedData();
    EXPECT_EQ(fListener.Count(kMsgLiveValueChanged), 2);
    EXPECT_EQ(fListener.Count(kMsgColumnRangeChanged), 0);
    EXPECT_EQ(sensor->m_cachedValue, 4.5);
    EXPECT_EQ(time->GetNumRows(), 0u);
}

// Fills the run up to the threshold, so the one row of the transfer takes it over. Both columns
// must be thinned alike, or times and readings would no longer match.
TEST_F(SourceCollect, AContinuousRunPastTheThresholdIsThinned) {
    GColumn* time = Column(L"Time", L"Time", 0);
    GColumn* sensor = Column(L"Force", L"", fSource->GetID());
    const size_t threshold =
        static_cast<size_t>(GetStringNumberByKey(L"IDSX_CONTINUOUS_NUM_POINT_THRESHOLD", 10000));
    for (size_t i = 0; i < threshold; ++i) {
        time->AppendValue(static_cast<double>(i));
        sensor->AppendValue(static_cast<double>(i));
    }
    fSource->Handler().Fill({time->GetID(), sensor->GetID()},
                            {{static_cast<double>(threshold)}, {static_cast<double>(threshold)}});
    fListener.fMessages.clear();
    fSource->KDXProcessCollectedData();
    // Rows 0, 2, 4 and so on stay, which is half of threshold + 1 rows, rounded up. With a
    // threshold of 10000, 10001 rows become 5001.
    EXPECT_EQ(time->GetNumRows(), (threshold + 2) / 2);
    EXPECT_EQ(sensor->GetNumRows(), (threshold + 2) / 2);
    double second = 0.0;
    // Row 1 now holds what was row 2, and as each value equals its old row number, that is 2.0.
    ASSERT_TRUE(sensor->GetValue(1, second, true));
    EXPECT_EQ(second, 2.0) << "every other row went";
    EXPECT_EQ(fListener.Count(kMsgSourceRowsThinned), 2);
    EXPECT_TRUE(fSource->Handler().IsThinRequested());
}

// The values of one tick are averaged for display: (1 + 2 + 6) / 3 = 3. Only the sensor sends a
// live message; the entry column beside it sends none.
TEST_F(SourceCollect, EventModeShowsTheMeanOfTheTick) {
    GColumn* sensor = Column(L"Force", L"", fSource->GetID());
    GColumn* entry = Column(L"Entry", L"EWE1", 0);
    fBrain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
    fSource->Handler().Fill({sensor->GetID()}, {{1.0, 2.0, 6.0}}, 1);
    fSource->KDXProcessCollectedData();
    EXPECT_EQ(sensor->m_cachedValue, 3.0);
    EXPECT_EQ(sensor->GetNumRows(), 0u) << "event modes store rows only on Keep";
    EXPECT_EQ(fListener.Count(kMsgLiveValueChanged), 1);
    EXPECT_TRUE(fSource->IsEWEDataStarted());
    (void)entry;
}

TEST_F(SourceCollect, LiveReadingsLeaveTheTimeListOut) {
    GColumn* time = Column(L"Time", L"Time", 0);
    GColumn* sensor = Column(L"Force", L"", fSource->GetID());
    // The fixture starts in the collecting state, so the test switches to live readings, where
    // values are shown but no rows are stored.
    fSource->Handler().SetCollectingFlag(false);
    fSource->Handler().SetLiveFlag(true);
    fSource->Handler().Fill({time->GetID(), sensor->GetID()}, {{0.2}, {7.5}});
    bool changed = false;
    fSource->KDXProcessLiveReadoutData(&changed);
    // Two lists went in and one reading comes out: the time list is not a sensor channel.
    ASSERT_EQ(fSource->GetChannelValues().size(), 1u);
    EXPECT_EQ(fSource->GetChannelValues()[0].m_value, 7.5);
    EXPECT_EQ(fSource->GetChannelValues()[0].m_sourceID, fSource->GetID());
    EXPECT_EQ(sensor->m_cachedValue, 7.5);

    // With the broadcast off, the channel value is still updated from 7.5 to 8.5, but the columns
    // send no message. The new number tells a fresh reading from one left over.
    fSource->SetLiveReadoutsBroadcast(false);
    fSource->Handler().Fill({time->GetID(), sensor->GetID()}, {{0.4}, {8.5}});
    fListener.fMessages.clear();
    fSource->KDXProcessLiveReadoutData(&changed);
    EXPECT_EQ(fListener.Count(kMsgLiveValueChanged), 0);
    EXPECT_EQ(fSource->GetChannelValues()[0].m_value, 8.5) << "kept, not shown";
}

// A document being replaced loses its data sets before its sources go, and a device's exchange on the
// way lets the live-readout timer run: readings that arrive then have no run to show in, which is no
// internal error.
TEST_F(SourceCollect, LiveReadingsWithoutALatestRunShowNothing) {
    // The column is made while the run still exists, so the handler's list names a column ID that
    // is gone by the time the reading is processed.
    GColumn* sensor = Column(L"Force", L"", fSource->GetID());
    fSource->Handler().SetCollectingFlag(false);
    fSource->Handler().SetLiveFlag(true);
    fSource->Handler().Fill({sensor->GetID()}, {{7.5}});
    // The column and the run are deleted here, so sensor and fLatest point to nothing valid and
    // must not be used below.
    DeleteAllDataSets(*fApp.GetDataWorld());
    ASSERT_EQ(GetLatestDataSetPtr(), nullptr);
    fListener.fMessages.clear();
    // Begins after the deletion, so only assertions raised by the live readout itself are counted.
    StRecordAssertions assertions;
    bool changed = false;
    fSource->KDXProcessLiveReadoutData(&changed);
    EXPECT_TRUE(assertions.Failures().empty());
    EXPECT_EQ(fListener.Count(kMsgLiveValueChanged), 0);
}

// In time mode the sample period decides: 0.1 s still scrolls, 0.01 s does not. Digital events
// scroll at 0.01 s too, so the period does not hold them back.
TEST_F(SourceCollect, TablesScrollToTheNewestRowUnlessSamplesComeFast) {
    const struct {
        const char* name;
        int32_t mode;
        double deltaT;
        bool scrolls;
    } cases[] = {
        {"time based at 0.5 s", GCollectionRecord::kModeTime, 0.5, true},
        {"time based at 0.1 s", GCollectionRecord::kModeTime, 0.1, true},
        {"time based at 0.01 s", GCollectionRecord::kModeTime, 0.01, false},
        {"digital events at 0.01 s", GCollectionRecord::kModeDigitalEvents, 0.01, true},
    };
    int32_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case its own column, Force0, Force1 and so on, in the same run, so each new
        // sensor starts with no rows.
        const std::wstring suffix = std::to_wstring(n++);
        GColumn* sensor = Column((L"Force" + suffix).c_str(), L"", fSource->GetID());
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = c.mode;
        record.m_deltaT = c.deltaT;
        fSource->Handler().Fill({sensor->GetID()}, {{1.0, 2.0, 3.0}}, 1);
        fApp.scrolls.clear();
        fSource->KDXProcessCollectedData();
        ASSERT_EQ(fApp.scrolls.size(), c.scrolls ? 1u : 0u);
        if (c.scrolls) {
            EXPECT_EQ(fApp.scrolls[0].m_dataSetID, fLatest->GetID());
            // The requested row equals the row count of the longest column, so it counts from 1:
            // three values in the first case give row 3, the last one.
            EXPECT_EQ(static_cast<size_t>(fApp.scrolls[0].m_row),
                      fLatest->GetLongestColumn(true)->GetNumRows());
        }
    }
}

// Without time, a selected event is entered under the next row index: the index column holds 1 and
// 2, so the entry is 3. With time in use the index column is still in the list, but its value is
// not checked and it sends no live message.
TEST_F(SourceCollect, SelectedEventsWithoutTimeEnterTheNextRowIndex) {
    GColumn* sensor = Column(L"Force", L"", fSource->GetID());
    GColumn* index = Column(L"Index", L"RowIndex", 0);
    for (double v : {1.0, 2.0})
        index->AppendValue(v);
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    const struct {
        bool useTime;
        bool indexEntered;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useTime);
        record.m_bSelectedEventUseTime = c.useTime;
        fSource->Handler().Fill({sensor->GetID()}, {{4.0, 8.0}}, 1);
        // Both lists are cleared for each case, as the application and the listener serve both and
        // the counts below are for one tick.
        fApp.entries.clear();
        fListener.fMessages.clear();
        fSource->KDXProcessCollectedData();
        EXPECT_EQ(sensor->m_cachedValue, 6.0) << "the mean of the tick";
        ASSERT_EQ(fApp.entries.size(), 1u);
        bool found = false;
        for (const SEWEEntry& entry : fApp.entries[0])
            if (entry.m_columnID == index->GetID()) {
                found = true;
                if (c.indexEntered)
                    EXPECT_EQ(entry.m_value, 3.0) << "the row after the two there";
            }
        EXPECT_TRUE(found);
        // Two live messages when the index is entered, from the sensor and the index column; one,
        // from the sensor, when time is used.
        EXPECT_EQ(fListener.Count(kMsgLiveValueChanged), c.indexEntered ? 2 : 1);
        EXPECT_EQ(index->GetNumRows(), 2u) << "nothing is stored before Keep";
    }
}
