// The collect handler on one thread: rows discarded for synchronisation, time stamps, the trigger,
// thinning, batches that are not whole rows, the pretrigger history, the checks and preparation.
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include "CollectHandlerTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected) {
    // Ends the helper before a shorter list could be read past its end. It leaves only this
    // function: the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // NaN is not near anything, itself included, so an expected NaN needs a check of its own.
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(actual[i])) << "at " << i;
        else
            EXPECT_NEAR(actual[i], expected[i], 1e-9) << "at " << i;
    }
}

using CollectHandlerRows = HandlerFixture;

// A digital input sensor of the catalogue type on the source's channel.
std::unique_ptr<GKDXSensor> DigitalSensor(uint32_t sourceID, int32_t channel, int32_t type,
                                          const wchar_t* idName = L"DIG") {
    SSensorRecord record;
    record.m_IDName = idName;
    record.m_SensorType = type;
    record.m_ChannelClass = kChannelClassDigital;
    record.m_ChannelKind = kChannelKindDigitalIn;
    return std::make_unique<GKDXSensor>(record, sourceID, channel, GetDefaultCalibrationRecord(record, 0));
}

// A source that starts sampling later than the fixture's.
class LateSource : public HandlerTestSource {
public:
    // In milliseconds. The digital checks use this source next to the fixture's to get two sources
    // that do not start together.
    uint32_t GetSynchronizationDelay() const override { return 510; }
};

} // namespace

TEST(CollectHandlerSync, RowsDiscardedLineUpWithTheLatestSource) {
    const struct {
        uint32_t largest, own;
        double deltaT;
        uint32_t rows;
    } cases[] = {
        {510, 0, 0.1, 5}, {510, 510, 0.1, 0}, {0, 510, 0.1, 0},
        {510, 0, 0.0, 0}, {510, 0, kNaN, 0},  {100, 0, 0.001, 100},
    };
    // The difference of the delays is divided by delta t and cut to whole rows: 510 ms at 0.1 s is
    // 5.1, so 5 rows. A source that is itself the latest, or later than the given largest,
    // discards none instead of wrapping below zero, and a delta t of 0 or NaN gives 0 as well.
    for (const auto& c : cases)
        EXPECT_EQ(GKDXCollectHandler::RowsToDiscardForSync(c.largest, c.own, c.deltaT), c.rows)
            << c.largest << " " << c.own << " " << c.deltaT;
}

TEST(CollectHandlerTrigger, CrossingsAtTheThreshold) {
    const struct {
        int32_t direction;
        double previous, current;
        bool fires;
    } cases[] = {
        {0, 1.9, 2.0, true},       {0, 2.0, 2.1, false}, {0, 2.1, 1.9, false},  {1, 2.1, 2.0, true},
        {1, 2.0, 1.9, false},      {1, 1.9, 2.1, false}, {0, kNaN, 2.5, false}, {0, 1.0, kNaN, false},
        {0, 1.0, INFINITY, false}, {2, 1.0, 3.0, false},
    };
    // The previous value must lie strictly before the threshold and the current one at or past it.
    // So 1.9 to 2.0 fires and 2.0 to 2.1 does not, which keeps one crossing from firing twice. A
    // value that is not finite never fires, nor does a direction other than 0 and 1.
    for (const auto& c : cases)
        EXPECT_EQ(IsTriggerCrossing(c.direction, c.previous, c.current, 2.0), c.fires)
            << c.direction << " " << c.previous << " " << c.current;
}

TEST_F(CollectHandlerRows, DiscardedRowsAndTheFirstTimeStamp) {
    // A batch within the rows still to discard stores nothing; the one that ends it keeps what follows.
    SHandlerRunSettings run;
    fHandler.Configure(1, 0.1, run);
    fHandler.SetStartTime(2.0);
    fHandler.StartCollection();
    fHandler.SetRowsToDiscard(3);
    // Two of the three rows go here, which leaves one to discard for the next batch.
    fHandler.DoProcessMultiplePoints({10, 11}, false, true);
    EXPECT_EQ(fHandler.GetRowsToDiscard(), 1u);
    EXPECT_TRUE(fHandler.Values(1).empty());
    // 12 uses up the last row to discard, and 13 and 14 are kept. Discarded rows do not count in
    // the times: 13 gets the start time 2.0 and not 2.3.
    fHandler.DoProcessMultiplePoints({12, 13, 14}, false, true);
    EXPECT_EQ(fHandler.GetRowsToDiscard(), 0u);
    ExpectValues(fHandler.Values(1), {13, 14});
    ExpectValues(fHandler.Values(0), {2.0, 2.1}); // sampled at zero: the first row has the start time

    ScriptedHandler late(&fSource);
    // With no sample at zero the first stored row stands for one delta t after the start: 2.0 +
    // 0.1 = 2.1.
    run.m_sampleAtZero = false;
    late.Configure(1, 0.1, run);
    late.SetStartTime(2.0);
    late.StartCollection();
    late.DoProcessPoint(5.0);
    ExpectValues(late.Values(0), {2.1});
}

TEST_F(CollectHandlerRows, TimesComeFromTheRowCountAndBadDeviceTimesAreReplaced) {
    SHandlerRunSettings run;
    fHandler.Configure(1, 0.1, run);
    fHandler.StartCollection();
    for (int i = 0; i < 1000; ++i)
        fHandler.DoProcessPoint(i);
    EXPECT_DOUBLE_EQ(fHandler.Values(0).back(), 999 * 0.1); // no running sum: exact up to one rounding

    ScriptedHandler timed(&fSource);
    timed.Configure(1, 0.5, run);
    timed.StartCollection();
    TraceCapture trace;
    // The first flag says that each row starts with its device time. NaN cannot be used, so that
    // row gets the time before plus delta t, 1.0 + 0.5 = 1.5. 0.2 would run backwards and becomes
    // 1.5 + 0.5 = 2.0. 3.0 moves forward and is taken as it is. Only the times are replaced: all
    // four readings stay.
    timed.DoProcessMultiplePoints({1.0, 7, kNaN, 8, 0.2, 9, 3.0, 10}, true, false);
    ExpectValues(timed.Values(0), {1.0, 1.5, 2.0, 3.0});
    ExpectValues(timed.Values(1), {7, 8, 9, 10});
    EXPECT_NE(trace.Text().find(L"device time"), std::wstring::npos);
}

TEST_F(CollectHandlerRows, BatchNotWholeRowsIsTracedAndItsWholeRowsKept) {
    SHandlerRunSettings run;
    fHandler.Configure(2, 1.0, run);
    fHandler.StartCollection();
    StRecordAssertions assertions;
    TraceCapture trace;
    // Five values for two channels are two rows and a half. The fifth is dropped, because storing
    // it would leave the two channels with lists of different lengths.
    fHandler.DoProcessMultiplePoints({1, 2, 3, 4, 5}, false, true);
    // An uneven batch is traced but does not count as a programming error.
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_NE(trace.Text().find(L"whole number of rows"), std::wstring::npos);
    ExpectValues(fHandler.Values(1), {1, 3});
    ExpectValues(fHandler.Values(2), {2, 4});
}

TEST_F(CollectHandlerRows, TriggerSearchPassesOverNaNAndKeepsThePretriggerRows) {
    // Over both batches the rows are 1, 1.5, NaN, 2.5 and 3, and the crossing is at row 3, so at
    // 0.3 s. Stored times count from there. With a pretrigger of 0.2 s the two rows before it are
    // kept too, the NaN row among them, at -0.2 and -0.1; the row with 1 is too old.
    const struct {
        double pretrigger;
        std::vector<double> values, times;
    } cases[] = {
        {0.0, {2.5, 3}, {0.0, 0.1}},
        {0.2, {1.5, kNaN, 2.5, 3}, {-0.2, -0.1, 0.0, 0.1}},
    };
    for (const auto& c : cases) {
        // A time that no row here can have, so the 0.3 found below must have been set by this run.
        fBrain.SetTriggerTime(-1.0);
        ScriptedHandler handler(&fSource);
        handler.Configure(1, 0.1, Triggered(2.0, 0, c.pretrigger));
        // Makes this handler the one that looks for the trigger, in its first channel. A handler
        // without an index waits for the brain, as in the next test.
        handler.SetTriggerIndex(0);
        handler.StartCollection();
        EXPECT_TRUE(fBrain.IsWaitingForTrigger());
        handler.DoProcessMultiplePoints({1, 1.5}, false, true);
        EXPECT_TRUE(handler.Values(1).empty());
        EXPECT_TRUE(fBrain.IsWaitingForTrigger());
        EXPECT_DOUBLE_EQ(handler.GetSharedData()[1].m_latestValue, 1.5); // shown while held back
        // The NaN row is passed over: 1.5 -> 2.5 is the crossing.
        handler.DoProcessMultiplePoints({kNaN, 2.5, 3}, false, true);
        EXPECT_FALSE(fBrain.IsWaitingForTrigger());
        EXPECT_NEAR(fBrain.GetTriggerTime(), 0.3, 1e-12);
        ExpectValues(handler.Values(1), c.values);
        ExpectValues(handler.Values(0), c.times);
    }
}

TEST_F(CollectHandlerRows, SourceWithoutTheTriggerWaitsThenStartsAtItsRow) {
    fBrain.SetTriggerTime(-1.0);
    fHandler.Configure(1, 0.1, Triggered(2.0, 0, 0.1));
    fHandler.StartCollection();
    // The values pass the threshold of 2, but no trigger index was set, so this handler does not
    // fire on them and holds the rows back.
    fHandler.DoProcessMultiplePoints({0, 1, 2, 3, 4}, false, true);
    EXPECT_TRUE(fHandler.Values(1).empty());
    // Another source found the trigger at its fourth row (0.3 s).
    fBrain.SetTriggerTime(0.3);
    // Cleared after the time is set: a handler that finds the waiting over places its rows by the
    // trigger time, so that must be valid by then.
    fBrain.SetWaitingForTrigger(false);
    fHandler.DoProcessMultiplePoints({5, 6}, false, true);
    // 0.3 s is row 3, the value 3, which gets time 0; the pretrigger of 0.1 s adds the one row
    // before it. The rows with 2, 3 and 4 came while waiting, so more than the single pretrigger
    // row has to be held until the trigger is known.
    ExpectValues(fHandler.Values(1), {2, 3, 4, 5, 6});
    ExpectValues(fHandler.Values(0), {-0.1, 0.0, 0.1, 0.2, 0.3});
}

TEST_F(CollectHandlerRows, ThinningHalvesTheListsAndDoublesTheStride) {
    // The list positions go on counting: 100 is position n, 101 position n + 1. After thinning the
    // next row taken is the next one of the kept parity, so the kept values stay evenly spaced.
    const struct {
        bool keepOdd;
        std::vector<double> before, after;
        double next;
    } cases[] = {
        {true, {5}, {}, 100},
        {false, {5}, {5}, 101},
        {true, {0, 1, 2, 3}, {1, 3}, 101},
        {false, {0, 1}, {0}, 100},
        {false, {0, 1, 2, 3, 4}, {0, 2, 4}, 101},
        {false, {}, {}, 100},
        {true, {}, {}, 101},
    };
    SHandlerRunSettings run;
    for (const auto& c : cases) {
        ScriptedHandler handler(&fSource);
        handler.Configure(1, 1.0, run, false);
        handler.StartCollection();
        // Filled in directly, as if these rows had been taken already. Time is not collected here,
        // so record 0 is the channel itself.
        handler.GetSharedData()[0].m_values = c.before;
        handler.RequestThinning(c.keepOdd);
        // Take {0, 1, 2, 3} with the odd positions kept: 1 and 3 stay, 100 is at position 4 and is
        // skipped, 101 at position 5 is taken. With {5} and the even ones kept, 100 at position 1
        // is skipped and 101 at position 2 is taken.
        handler.DoProcessMultiplePoints({100, 101}, false, true);
        std::vector<double> expected = c.after;
        expected.push_back(c.next);
        ExpectValues(handler.Values(0), expected);
        EXPECT_EQ(handler.GetStride(), 2);
        // The request must be used up by now, or the next batch would thin the lists a second
        // time.
        EXPECT_FALSE(handler.IsThinRequested());
    }
}

TEST_F(CollectHandlerRows, RowsKeptAfterAThinningAreTwiceDeltaTApart) {
    // As a continuous run has it: the columns hold the rows taken so far and are thinned to every
    // other row (keep odd when their count is odd), while the lists already hold more rows; the
    // rows that follow are taken at the doubled stride. Time and two channels: every record holds
    // the same rows, and the kept rows, columns and lists together, are 2 delta t apart.
    const struct {
        int32_t inColumns, inLists;
    } cases[] = {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {3, 0}, {3, 1}, {3, 2}, {5, 4}};
    SHandlerRunSettings run;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inColumns << " " << c.inLists);
        ScriptedHandler handler(&fSource);
        handler.Configure(2, 0.5, run);
        handler.StartCollection();
        int32_t row = 0;
        // The row number is captured by reference and runs on from one call to the next. The
        // values, row * 10 and row * 10 + 1, tell which row and which channel a kept value came
        // from.
        auto feed = [&](int32_t rows) {
            std::vector<double> batch;
            for (int32_t i = 0; i < rows; ++i, ++row) {
                batch.push_back(row * 10.0);
                batch.push_back(row * 10.0 + 1);
            }
            handler.DoProcessMultiplePoints(batch, false, true);
        };
        feed(c.inColumns);
        std::vector<std::vector<double>> columns(3);
        for (size_t r = 0; r < 3; ++r) {
            columns[r] = handler.Values(r);
            // The values now belong to the columns, so the lists start again at position 0 with
            // the next row.
            handler.GetSharedData()[r].m_values.clear();
        }
        for (std::vector<double>& column : columns) {
            std::vector<double> kept;
            for (size_t i = 0; i < column.size(); i += 2)
                kept.push_back(column[i]);
            column = kept;
        }
        feed(c.inLists);
        // The parity joins the lists to the columns. With three rows in the columns, 0 and 2 are
        // kept there; the lists begin at row 3, so their odd positions hold rows 4, 6 and so on.
        // With four rows the lists begin at row 4 and the even positions are the ones to keep.
        handler.RequestThinning(c.inColumns % 2 == 1);
        feed(9);
        for (size_t r = 0; r < 3; ++r)
            for (double v : handler.Values(r))
                columns[r].push_back(v);
        // Keeps the loop below from passing on an almost empty result. The smallest case feeds 3 +
        // 9 = 12 rows, of which 6 remain.
        ASSERT_GE(columns[0].size(), 4u);
        for (size_t i = 0; i < columns[0].size(); ++i) {
            // Kept row i is row 2 * i as fed: its time is 2 * i * 0.5 = i and its first channel 2
            // * i * 10 = 20 * i.
            EXPECT_NEAR(columns[0][i], 1.0 * static_cast<double>(i), 1e-9) << "row " << i;
            EXPECT_EQ(columns[1][i], 20.0 * static_cast<double>(i)) << "row " << i;
            EXPECT_EQ(columns[2][i], 20.0 * static_cast<double>(i) + 1) << "row " << i;
        }
        EXPECT_EQ(columns[1].size(), columns[0].size());
        EXPECT_EQ(columns[2].size(), columns[0].size());
    }
}

TEST_F(CollectHandlerRows, PrepareRefusesAPretriggerHistoryOverAMillionRows) {
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_deltaT = 0.001;
    record.m_bTriggerEnabled = true;
    record.m_triggerRecord.m_preTriggerData = 2000000;
    StScriptMessageBoxes boxes;
    // The refusal comes as a return value for the caller and as one message for the user.
    EXPECT_EQ(fHandler.PrepareForStart(), -1);
    ASSERT_EQ(boxes.Requests().size(), 1u);

    record.m_triggerRecord.m_preTriggerData = 10;
    EXPECT_EQ(fHandler.PrepareForStart(), 0);
    // Still the one box from the refusal: the start that succeeds shows none.
    EXPECT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NEAR(fHandler.GetRealDeltaTOfRun(), 0.001, 1e-15);
}

// A document's sample and pretrigger counts are only numbers: reading them sizes nothing, and a run
// holds no more than its pretrigger history (over a million rows it does not start, with a message),
// however many samples the document asks for.
TEST_F(CollectHandlerRows, HugeCountsReadFromADocumentNeverSizeTheRunsMemory) {
    // The capacity is the larger of the pretrigger rows and the minimum of 100, and one more: 250
    // gives 251, and a count read as 0 gives 101. The huge sample count beside the 250 has no part
    // in it.
    const struct {
        const char* name;
        const wchar_t* samples;
        const wchar_t* pretrigger;
        uint32_t samplesRead, pretriggerRead;
        int32_t prepared;
        uint32_t capacity; // values of the pending data (whole rows and one to spare) afterwards
    } cases[] = {
        {"both counts huge", L"2000000000", L"2000000000", 2000000000u, 2000000000u, -1, 1},
        {"both counts at the most a document holds", L"-1", L"-1", 4294967295u, 4294967295u, -1, 1},
        {"counts beyond 32 bits", L"99999999999", L"99999999999", 0, 0, 0, 101},
        {"huge samples, a short pretrigger history", L"2000000000", L"250", 2000000000u, 250, 0, 251},
    };
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    fHandler.minPending = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring block =
            std::wstring(L"<KDXBrain>\n<KDXCollectionDeltaT>0.001</KDXCollectionDeltaT>\n") +
            L"<KDXCollectionNumSamples>" + c.samples + L"</KDXCollectionNumSamples>\n" +
            L"<KDXCollectionTriggerEnabled>1</KDXCollectionTriggerEnabled>\n" +
            L"<KDXTriggerPreTriggerData>" + c.pretrigger + L"</KDXTriggerPreTriggerData>\n</KDXBrain>\n";
        // Brings the capacity back to 1 in every case, so a 1 after a refused start shows that
        // nothing was sized, and no case profits from the one before.
        fHandler.SizePendingData(0, 1); // one spare row
        std::wistringstream in(block);
        GFileIO reader(in);
        ASSERT_EQ(reader.GetNextTag(), kTagKDXBrain);
        record.BeginDocumentRead();
        StRecordAssertions assertions;
        // The end of the file ends the loop as well, so a block without its closing tag cannot
        // keep it running.
        for (int tag = reader.GetNextTag(); tag != kTagClose && tag != kTagEndOfFile;
             tag = reader.GetNextTag())
            EXPECT_TRUE(record.ProcessTag(reader, tag)) << tag;
        EXPECT_EQ(assertions.Count(), 0u);
        EXPECT_EQ(record.m_numSamples, c.samplesRead);
        EXPECT_EQ(record.m_triggerRecord.m_preTriggerData, c.pretriggerRead);
        EXPECT_TRUE(record.m_bTriggerEnabled);
        EXPECT_EQ(fHandler.GetPendingCapacity(), 1u) << "reading sizes nothing";

        StScriptMessageBoxes boxes;
        EXPECT_EQ(fHandler.PrepareForStart(), c.prepared);
        if (c.prepared != 0) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_PRETRIGGER_TOO_LONG"));
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
        }
        // After a refusal this is still the 1 set at the top of the case: the history is checked
        // before its memory is sized.
        EXPECT_EQ(fHandler.GetPendingCapacity(), c.capacity);
    }
}

// The run's shared data lines up with its columns: the time first only when the run collects time
// and the latest run has a time column to take it; the sensors' values each in their own column.
// A run without a time column stores no time anywhere.
TEST_F(CollectHandlerRows, ARunWithoutATimeColumnStoresNoTimes) {
    // Time is stored only when both conditions hold, the mode collecting time and the column being
    // there. The third case has just the mode and the fourth just the column, and both end with
    // the two sensor records alone.
    const struct {
        const char* name;
        int32_t mode;
        bool useTime; // the selected-events mode's record-time option
        bool timeColumn;
        bool timesStored;
    } cases[] = {
        {"time based, with a time column", GCollectionRecord::kModeTime, false, true, true},
        {"time based, the time column gone", GCollectionRecord::kModeTime, false, false, false},
        {"selected events with time, no time column", GCollectionRecord::kModeSelectedEvents, true, false,
         false},
        {"events with entry, a time column left over", GCollectionRecord::kModeEventsWithEntry, false, true,
         false},
        {"selected events without time", GCollectionRecord::kModeSelectedEvents, false, false, false},
    };
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_deltaT = 0.5;
    record.m_bSampleAtZero = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fBrain.DeleteAllSensors();
        record.m_collectionMode = c.mode;
        record.m_bSelectedEventUseTime = c.useTime;
        GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
        ASSERT_NE(latest, nullptr);
        // The brain and its latest data set live on from case to case, so a time column left from
        // the first would spoil the second.
        for (uint32_t id : latest->GetColumnIDs(true))
            DeleteDescendantByID(latest, id);
        uint32_t timeID = 0;
        if (c.timeColumn) {
            GColumn* time = latest->AddNewColumn(L"Time", L"t", L"s", false, true);
            time->m_matchTag = L"Time";
            timeID = time->GetID();
        }
        std::vector<uint32_t> sensorColumns;
        for (int32_t channel : {1, 2}) {
            SSensorRecord analog;
            analog.m_IDName = L"ANA";
            GKDXSensor* sensor = fBrain.AddSensor(std::make_unique<GKDXSensor>(
                analog, fSource.GetID(), channel, GetDefaultCalibrationRecord(analog, 0)));
            sensorColumns.push_back(latest->AddNewColumn(L"Potential", L"V", L"V", false, true)->GetID());
            // Ties the sensor to its column by ID. The same ID must turn up in the shared record
            // that receives this sensor's values.
            sensor->SetColumnMatches({{sensorColumns.back(), L""}});
        }

        ASSERT_EQ(fHandler.PrepareForStart(), 0);
        fHandler.StartCollection();
        fHandler.DoProcessMultiplePoints({10, 20, 11, 21, 12, 22}, false, true);

        const std::vector<SSharedColumnData>& shared = fHandler.GetSharedData();
        // With a time the sensors' records move up by one, which is why the checks below start
        // from first.
        ASSERT_EQ(shared.size(), c.timesStored ? 3u : 2u);
        size_t first = 0;
        if (c.timesStored) {
            EXPECT_EQ(shared[0].m_columnID, timeID);
            ExpectValues(shared[0].m_values, {0.0, 0.5, 1.0});
            first = 1;
        }
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(shared[first + i].m_columnID, sensorColumns[i]);
            // The batch holds rows of two values, so sensor 0 gets 10, 11, 12 and sensor 1 gets
            // 20, 21, 22. A record too many or too few would shift the readings into the wrong
            // column.
            ExpectValues(shared[first + i].m_values,
                         {10.0 + 10.0 * double(i), 11.0 + 10.0 * double(i), 12.0 + 10.0 * double(i)});
        }
        fHandler.StopCollection();
    }
}

TEST_F(CollectHandlerRows, PrepareDropsTheReadingAtZeroOnlyWithoutTriggerOrSampleAtZero) {
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    const struct {
        bool sampleAtZero, trigger;
        uint32_t rows;
    } cases[] = {{true, false, 0}, {false, false, 1}, {false, true, 0}};
    // Only the pair with both options off discards a row, the reading at time zero. That fits the
    // first stored time of such a run, which is one delta t after the start.
    for (const auto& c : cases) {
        record.m_bSampleAtZero = c.sampleAtZero;
        record.m_bTriggerEnabled = c.trigger;
        ASSERT_EQ(fHandler.PrepareForStart(), 0);
        EXPECT_EQ(fHandler.GetRowsToDiscard(), c.rows) << c.sampleAtZero << c.trigger;
    }
}

TEST_F(CollectHandlerRows, ConfigurationCheckNamesTheSource) {
    GCollectionRecord record;
    record.m_collectionMode = GCollectionRecord::kModeTime;
    EXPECT_TRUE(fHandler.CheckConfigForCollect(record).empty());
    const std::wstring description = fSource.GetSourceDescription(false);
    for (int32_t mode : {GCollectionRecord::kModeDigitalEvents, GCollectionRecord::kModeFullSpectrum}) {
        record.m_collectionMode = mode;
        const std::wstring message = fHandler.CheckConfigForCollect(record);
        EXPECT_FALSE(message.empty());
        EXPECT_NE(message.find(description), std::wstring::npos);
        // The placeholder must be gone: finding the description alone would not show that every
        // place for it was filled.
        EXPECT_EQ(message.find(L"{SOURCE}"), std::wstring::npos);
    }
}

TEST_F(CollectHandlerRows, AutoIDChangeIsTakenOnce) {
    fSource.SetAutoIDs({{1, L"TMP", 5}});
    fHandler.CheckAutoIDValues(); // the first reading is only stored
    if (fSource.GetAutoIDValuesCopy().empty())
        GTEST_SKIP() << "the source does not keep an auto-ID copy yet";
    bool changed = false;
    fHandler.TakePollingChange(&changed);
    EXPECT_FALSE(changed);
    // The same channel with another sensor, so the next check has a difference from the stored
    // reading to find.
    fSource.SetAutoIDs({{1, L"FRC", 7}});
    fHandler.CheckAutoIDValues();
    fHandler.TakePollingChange(&changed);
    EXPECT_TRUE(changed);
    // Reset by hand, so that a true after the next take cannot be left over from this one.
    changed = false;
    // Taking the change has cleared it, and an equal reading must not raise it again; otherwise
    // one exchanged sensor would be reported at every poll.
    fHandler.CheckAutoIDValues(); // the same sensors again: no new change
    fHandler.TakePollingChange(&changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(fSource.GetAutoIDValuesCopy().front().m_autoID, 7);
}

TEST_F(CollectHandlerRows, StopWithoutWorkerCarriesOutQueuedCommands) {
    for (int32_t value : {1, 2, 3}) {
        SDeferredCommand command;
        command.m_value = value;
        fHandler.AddDeferredCommand(command);
    }
    // No worker was started that could empty the queue, so the stop does it on the calling thread,
    // in the order the commands were added.
    fHandler.StopCollection();
    EXPECT_EQ(fSource.Commands(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(fHandler.CountDeferredCommands(), 0u);
    EXPECT_EQ(fSource.stopCommands, 0); // no worker ran: the device is not stopped
}

TEST_F(CollectHandlerRows, DigitalChecksRefuseWhatTheSensorsCannotCollect) {
    constexpr int32_t kPhotogate = kSensorTypePhotogate;
    constexpr int32_t kCounter = kSensorTypeDigitalCount;
    const struct {
        const char* name;
        int32_t mode;
        bool continuous;
        std::vector<int32_t> types;
        bool laterSource;
        const wchar_t* key; // empty: accepted
    } cases[] = {
        {"continuous with a photogate",
         GCollectionRecord::kModeTime,
         true,
         {kPhotogate},
         false,
         L"IDSX_DIGRT_ERROR_CONTINUOUS_NOT_ALLOWED"},
        {"time based, a source that starts later",
         GCollectionRecord::kModeTime,
         false,
         {kPhotogate},
         true,
         L"IDSX_DIGRT_ERROR_TIME_BASED_BAD_SYNC"},
        {"time based alone", GCollectionRecord::kModeTime, false, {kPhotogate}, false, L""},
        {"events with entry",
         GCollectionRecord::kModeEventsWithEntry,
         false,
         {kPhotogate},
         false,
         L"IDSX_DIGRT_ERROR_EWE"},
        {"selected events",
         GCollectionRecord::kModeSelectedEvents,
         false,
         {kPhotogate},
         false,
         L"IDSX_DIGRT_ERROR_SELECTED_EVENTS"},
        {"digital events without a sensor",
         GCollectionRecord::kModeDigitalEvents,
         false,
         {},
         false,
         L"IDSX_DIGRT_ERROR_NO_DIGIN_PROBE"},
        {"digital events, a radiation counter",
         GCollectionRecord::kModeDigitalEvents,
         false,
         {kPhotogate, kCounter},
         false,
         L"IDSX_DIGRT_ERROR_RAD"},
        {"digital events, two photogates",
         GCollectionRecord::kModeDigitalEvents,
         false,
         {kPhotogate, kPhotogate},
         false,
         L"IDSX_DIGRT_ERROR_TOO_MANY_PG"},
        {"digital events, one photogate",
         GCollectionRecord::kModeDigitalEvents,
         false,
         {kPhotogate},
         false,
         L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sensors of the case before would otherwise still count, for instance as a second
        // photogate.
        fBrain.DeleteAllSensors();
        int32_t channel = 1;
        for (int32_t type : c.types)
            fBrain.AddSensor(DigitalSensor(fSource.GetID(), channel++, type));
        GKDXSource* later = nullptr;
        if (c.laterSource) {
            // The brain takes ownership and the plain pointer is only borrowed, valid until
            // RemoveSource below.
            later = fBrain.AddSource(std::make_unique<LateSource>());
            fBrain.AddSensor(DigitalSensor(later->GetID(), 1, kPhotogate));
        }
        GCollectionRecord record;
        record.m_collectionMode = c.mode;
        record.m_bContinuous = c.continuous;
        // The expected text is built from the strings themselves: each placeholder is looked up by
        // its key and replaced by the description of its source. The test thus checks which
        // message is chosen and which source it names, not its wording.
        std::wstring expected = GetStringByKey(c.key);
        for (const auto& [sub, by] :
             {std::pair{L"IDSX_DIGITALRT_SECOND_SOURCE_SUB", later},
              std::pair{L"IDSX_DIGITALRT_SOURCE_SUB", static_cast<GKDXSource*>(&fSource)}})
            if (by != nullptr && !expected.empty())
                expected = ReplaceAllInString(expected, GetStringByKey(sub), by->GetSourceDescription(false));
        // A key without a text would give an empty expectation, and an empty answer means
        // accepted, so a missing string could pass for a correct refusal.
        if (*c.key != 0)
            ASSERT_FALSE(expected.empty()) << "the message is in the strings";
        EXPECT_EQ(fHandler.CheckDigitalConfigForCollect(record), expected);
        if (later != nullptr) {
            // The sensors refer to the source by its ID, so they go before it does. The source
            // must go too, or the cases that follow would have a second one that starts later.
            fBrain.DeleteAllSensors();
            fBrain.RemoveSource(later->GetID());
        }
    }
}

TEST_F(CollectHandlerRows, StopSwitchesTheHeatersLeftOnOff) {
    fBrain.DeleteAllSensors();
    fBrain.AddSensor(DigitalSensor(fSource.GetID(), 1, kSensorTypeHeatPulser, L"HP"));
    fBrain.AddSensor(DigitalSensor(fSource.GetID(), 2, kSensorTypeHeatPulser, L"HP"));
    fSource.SetHeatPulseOn(2, true);
    fSource.SetHeatPulseOn(5, true); // no sensor of the source is on channel 5
    fHandler.StopCollection();
    // One call only: channel 2 was on and has a sensor. Channel 1 has a sensor but was never
    // switched on, and channel 5 was on without a sensor and keeps its mark.
    EXPECT_EQ(fSource.heaterCalls, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}})) << "state 1 is off";
    EXPECT_FALSE(fSource.IsHeatPulseOn(2));
    EXPECT_FALSE(fSource.IsHeatPulseOn(1));
    EXPECT_TRUE(fSource.IsHeatPulseOn(5));
    // The first stop cleared the mark of channel 2, so there is nothing left to switch.
    fHandler.StopCollection();
    EXPECT_EQ(fSource.heaterCalls.size(), 1u) << "a heater already off is left alone";
    fBrain.DeleteAllSensors();
}
