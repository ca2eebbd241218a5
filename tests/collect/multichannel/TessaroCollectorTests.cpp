// The older interface's channel collector: the state-change filter (repeated states, pendulum and
// motion modes, bad times, time offsets, carry-over between batches), the counting sensor's counts as
// calibrated values, dropped leading readings, single points and the photogate's gate state.
#include "collect/sensors/SensorTestSupport.h"

#include "TestApplication.h"
#include "TestSupport.h"

#include "collect/framework/SSharedColumnData.h"
#include "collect/multichannel/GKDXTessaroChannelCollector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Serves as a bad time, a bad state and a bad time offset in the tests below. NaN compares unequal
// to itself, so it appears in inputs and never in an expected list.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Events = std::vector<std::pair<double, double>>; // (state, time)

// Builds a sensor record with exactly one calibration, because Collector() takes m_Calibrations[0]
// without looking further. The offset is fixed at 0, so a calibrated value is the reading times
// k1: with k1 = 2, a reading of 3 becomes 6.
SSensorRecord DigitalRecord(int32_t type, const wchar_t* calibration, int32_t interfaceOp, double k1) {
    SSensorRecord record;
    record.m_IDName = L"DIG";
    record.m_LocalName = L"Digital";
    record.m_SensorType = type;
    SCalibrationRecord entry = LinearCalibration(calibration, L"u", 0, k1);
    entry.m_InterfaceOp = interfaceOp;
    record.m_Calibrations = {entry};
    return record;
}

// One collector serves a whole test, and a table-driven test calls Collector() once per row to
// give it a new sensor and a reset. State that has to survive between batches is therefore tested
// by calling Run() or SavePoints() again without Collector() in between.
class TessaroCollector : public testing::Test {
protected:
    // A collector for a sensor of the record on channel 5, reset for a run.
    GKDXTessaroChannelCollector& Collector(const SSensorRecord& record, bool eventsMode) {
        // The fixture owns the sensor and the collector is handed a raw pointer, so each new
        // sensor has to be attached before the collector is used again.
        fSensor = std::make_unique<GKDXSensor>(record, fSource.GetID(), 5, record.m_Calibrations[0]);
        fValues.m_channel = 5;
        fCollector.AttachSensor(fSensor.get());
        fCollector.SetValueColumn(&fValues);
        fCollector.SetTimeColumn(&fTimes);
        fCollector.ResetForCollect(true, eventsMode, true);
        return fCollector;
    }

    // Splits the pairs into the two parallel lists SavePoints() expects, then pairs up what is
    // left, since SavePoints() edits both lists in place. The count it returns goes to kept when
    // the caller asks for it.
    static Events Run(GKDXTessaroChannelCollector& collector, const Events& in, int32_t* kept = nullptr) {
        std::vector<double> states;
        std::vector<double> times;
        for (const auto& [state, time] : in) {
            states.push_back(state);
            times.push_back(time);
        }
        const int32_t n = collector.SavePoints(false, &states, &times);
        if (kept != nullptr)
            *kept = n;
        Events out;
        // Stops at the shorter list, so surplus entries in one list would not show up in the
        // result. The test for lists of different lengths calls SavePoints() itself for that
        // reason.
        for (size_t i = 0; i < states.size() && i < times.size(); ++i)
            out.emplace_back(states[i], times[i]);
        return out;
    }

    TestApplication fApp;
    ScriptedSource fSource;
    StCountingCollectHost fHost;
    std::unique_ptr<GKDXSensor> fSensor;
    SSharedColumnData fValues;
    SSharedColumnData fTimes;
    // Declared last and so destroyed first: the sensor and the two columns it was given pointers
    // to are still alive at that moment.
    GKDXTessaroChannelCollector fCollector;
};

} // namespace

// Raw states are inverted on the way out: bit 0 clear is active and becomes 1.0, bit 0 set becomes
// 0.0. So 2 (binary 10) gives 1.0 and 3 (binary 11) gives 0.0. An event is kept when its state
// differs from the last kept one; a first event is kept too, except an inactive one in pendulum
// mode.
TEST_F(TessaroCollector, StateChangeFilterKeepsOnlyChangesInEachPhotogateMode) {
    const struct Case {
        const char* name;
        const wchar_t* calibration;
        bool eventsMode;
        Events in;
        Events out;
        bool timeError;
    } cases[] = {
        {"a repeated inactive state is dropped",
         L"PHOTO_GATE",
         false,
         {{1, 0.1}, {1, 0.2}, {0, 0.3}, {1, 0.4}},
         {{0.0, 0.1}, {1.0, 0.3}, {0.0, 0.4}},
         false},
        {"the mask tests bit 0 only",
         L"PHOTO_GATE",
         false,
         {{2, 0.1}, {3, 0.2}},
         {{1.0, 0.1}, {0.0, 0.2}},
         false},
        {"pendulum: a first inactive event is dropped",
         L"PHOTO_PENDULUM",
         false,
         {{1, 0.1}, {0, 0.2}, {1, 0.3}},
         {{1.0, 0.2}, {0.0, 0.3}},
         false},
        {"pendulum: a first active event is kept",
         L"PHOTO_PENDULUM",
         false,
         {{0, 0.1}, {1, 0.2}},
         {{1.0, 0.1}, {0.0, 0.2}},
         false},
        {"motion in an events run: times from the first kept event",
         L"PHOTO_MOTION",
         true,
         {{0, 2.5}, {1, 2.75}, {0, 3.0}},
         {{1.0, 0.0}, {0.0, 0.25}, {1.0, 0.5}},
         false},
        {"motion outside an events run keeps the times",
         L"PHOTO_MOTION",
         false,
         {{0, 2.5}, {1, 2.75}},
         {{1.0, 2.5}, {0.0, 2.75}},
         false},
        {"a NaN time drops only its own event",
         L"PHOTO_GATE",
         false,
         {{0, 0.1}, {1, kNaN}, {1, 0.3}},
         {{1.0, 0.1}, {0.0, 0.3}},
         true},
        {"an infinite time too", L"PHOTO_GATE", false, {{0, kInf}, {1, 0.2}}, {{0.0, 0.2}}, true},
        {"a state that is not a number is dropped",
         L"PHOTO_GATE",
         false,
         {{kNaN, 0.1}, {1e300, 0.2}, {0, 0.3}},
         {{1.0, 0.3}},
         true},
    };
    // The rows with bad values also show that a dropped event leaves the remembered state alone.
    // After {0, 0.1} and {1, NaN}, the event {1, 0.3} is still a change and is kept; had the NaN
    // event been remembered, 0.3 would be a repeat.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GKDXTessaroChannelCollector& collector =
            Collector(DigitalRecord(7, c.calibration, 1001, 1), c.eventsMode);
        int32_t kept = -1;
        // Exact comparison of doubles works here because the times are either passed through
        // untouched or, in the motion row, differences of binary fractions such as 2.75 - 2.5 =
        // 0.25.
        EXPECT_EQ(Run(collector, c.in, &kept), c.out);
        EXPECT_EQ(kept, static_cast<int32_t>(c.out.size()));
        // Despite its name the flag is also expected for unusable states: the last row has good
        // times, but a NaN state and one of 1e300, far outside any integer range a bit mask could
        // be applied to.
        EXPECT_EQ(collector.HasTimeError(), c.timeError);
    }
}

TEST_F(TessaroCollector, FilterStateAndTimeOffsetCarryOverBatchesUntilTheNextReset) {
    GKDXTessaroChannelCollector& collector = Collector(DigitalRecord(7, L"PHOTO_GATE", 1002, 1), false);
    collector.SetTimeOffset(-0.5);
    EXPECT_EQ(Run(collector, {{0, 1.0}, {1, 1.5}}), (Events{{1.0, 0.5}, {0.0, 1.0}}));
    // The next batch repeats the last state first: no change, dropped.
    EXPECT_EQ(Run(collector, {{1, 2.0}, {0, 2.5}}), (Events{{1.0, 2.0}}));
    EXPECT_EQ(collector.GetLastPoint(), 2.0) << "the last point is the last kept time";
    // The counters add up over batches and count kept events, not received ones: two from the
    // first batch and one from the second, out of four.
    EXPECT_EQ(collector.GetValuesSaved(), 3);
    EXPECT_EQ(collector.GetTimesSaved(), 3);
    // Were NaN simply added, the time 2.0 would become NaN and the event would be dropped as a bad
    // time, leaving an empty list below.
    collector.SetTimeOffset(kNaN);
    collector.ResetForCollect(true, false, true);
    EXPECT_EQ(Run(collector, {{1, 2.0}}), (Events{{0.0, 2.0}}))
        << "a NaN offset is no offset; a reset starts "
           "a new first event";
}

// Inactive events produce no point; each active one is replaced by the running count times k1.
// With k1 = 0.5 an events run gives 1 * 0.5 = 0.5 and 2 * 0.5 = 1.0, while a time-based run is one
// count ahead and gives 1.0 and 1.5.
TEST_F(TessaroCollector, CountingSensorTurnsActiveEventsIntoCalibratedCounts) {
    const struct Case {
        const char* name;
        bool eventsMode;
        double firstValue; // calibrated count of the first active event (k1 = 0.5)
    } cases[] = {{"events run: counts 1 and 2", true, 0.5}, {"time-based run: counts 2 and 3", false, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GKDXTessaroChannelCollector& collector =
            Collector(DigitalRecord(10, L"COUNT", 1008, 0.5), c.eventsMode);
        EXPECT_TRUE(collector.IsCountingSensor());
        // In the second row the collector has already saved points, so this also requires the
        // reset to bring the last point back to zero.
        EXPECT_EQ(collector.GetLastPoint(), 0.0);
        EXPECT_EQ(Run(collector, {{0, 0.1}, {1, 0.2}, {0, 0.3}}),
                  (Events{{c.firstValue, 0.1}, {c.firstValue + 0.5, 0.3}}));
    }
    // The handler starts the count from the events a column already holds.
    GKDXTessaroChannelCollector& collector = Collector(DigitalRecord(10, L"COUNT", 1008, 1), false);
    // Has to follow Collector(), whose reset starts the count afresh. The time-based run is again
    // one ahead, so the first active event after 10 held events is number 12.
    collector.SetEventCount(10);
    EXPECT_EQ(Run(collector, {{0, 0.1}}), (Events{{12.0, 0.1}}));
}

// A pending drop removes the first reading of a batch and uses up one of the two: {1, 2, 3, 4, 5}
// loses the 1 and the rest is doubled to {4, 6, 8, 10}. The third batch is then returned whole.
TEST_F(TessaroCollector, LeadingReadingsAreDroppedOnePerBatchAndCalibrated) {
    SSensorRecord record = DigitalRecord(2, L"VOLT", 0, 2);
    GKDXTessaroChannelCollector& collector = Collector(record, false);
    collector.SetReadingsToDrop(2);
    for (int batch = 0; batch < 2; ++batch) {
        SCOPED_TRACE(batch);
        std::vector<double> values = {1, 2, 3, 4, 5};
        // This sensor delivers readings without times, so the time list may be null.
        EXPECT_EQ(collector.SavePoints(false, &values, nullptr), 4);
        EXPECT_EQ(values, (std::vector<double>{4, 6, 8, 10}));
    }
    EXPECT_EQ(collector.GetReadingsToDrop(), 0);
    std::vector<double> values = {1, 2};
    EXPECT_EQ(collector.SavePoints(false, &values, nullptr), 2) << "nothing left to drop";
}

TEST_F(TessaroCollector, SavePointCalibratesDropsAndIgnores) {
    GKDXTessaroChannelCollector& collector = Collector(DigitalRecord(2, L"VOLT", 0, 3), false);
    collector.SetReadingsToDrop(1);
    double value = 1.0;
    EXPECT_FALSE(collector.SavePoint(&value)) << "the leading reading is dropped";
    value = 2.0;
    EXPECT_TRUE(collector.SavePoint(&value));
    EXPECT_EQ(value, 6.0);
    EXPECT_EQ(collector.GetLastPoint(), 6.0);
    // The dropped reading is not counted as saved.
    EXPECT_EQ(collector.GetValuesSaved(), 1);
    const double second = 0.25;
    value = 5.0;
    // With a second value the call takes another path: the first value stays as it is instead of
    // becoming 15, and the last point is taken from the second value.
    EXPECT_TRUE(collector.SavePoint(&value, &second));
    EXPECT_EQ(value, 5.0) << "a value with a second value is not calibrated";
    EXPECT_EQ(collector.GetLastPoint(), 0.25);

    // While ignoring, a batch is not merely refused: SavePoints() empties both lists as well as
    // returning 0, so a caller that goes on to use them finds no points.
    collector.SetIgnore(true);
    value = 1.0;
    EXPECT_FALSE(collector.SavePoint(&value));
    std::vector<double> values = {1, 2};
    std::vector<double> times = {0.1, 0.2};
    EXPECT_EQ(collector.SavePoints(false, &values, &times), 0);
    EXPECT_TRUE(values.empty() && times.empty());
    collector.AttachSensor(fSensor.get());
    EXPECT_FALSE(collector.IsIgnoring()) << "attaching a sensor clears the ignore flag";
}

// With the first argument true, SavePoints() reports no points and the state goes to the value
// column. The expected column fits one value per batch, taken from its last state: the first batch
// ends with 0, which gives 1.0, and the second with 1, which gives 0.0.
TEST_F(TessaroCollector, GateStateOnlyRecordsThePhotogatesPresentState) {
    GKDXTessaroChannelCollector& collector = Collector(DigitalRecord(7, L"PHOTO_GATE", 1001, 1), false);
    std::vector<double> states = {1, 0};
    std::vector<double> times = {0.1, 0.2};
    EXPECT_EQ(collector.SavePoints(true, &states, &times), 0);
    states = {1};
    times = {0.3};
    EXPECT_EQ(collector.SavePoints(true, &states, &times), 0);
    EXPECT_EQ(fValues.m_values, (std::vector<double>{1.0, 0.0}));
}

// The channel ID comes from the value column: 0 for the column set here, -1 for a collector
// without one. The reset then derives the sensor type from it even though no sensor is attached.
TEST_F(TessaroCollector, ResetGivesTheTimeChannelType1AndAnUnknownOperationLeavesEventsAlone) {
    GKDXTessaroChannelCollector time;
    SSharedColumnData record;
    record.m_channel = 0;
    time.SetValueColumn(&record);
    EXPECT_EQ(time.GetChannelID(), 0);
    time.ResetForCollect(false, false, false);
    EXPECT_EQ(time.GetSensorType(), GKDXTessaroChannelCollector::kTimeCollectorType);
    GKDXTessaroChannelCollector none;
    EXPECT_EQ(none.GetChannelID(), -1);
    none.ResetForCollect(false, false, false);
    EXPECT_EQ(none.GetSensorType(), 0);

    // The operation comes from the sensor map: traced, not asserted, and the events stay as they came.
    GKDXTessaroChannelCollector& collector = Collector(DigitalRecord(7, L"PHOTO_GATE", 7, 1), false);
    StRecordAssertions assertions;
    // Created after the collector has been set up, so the text checked below has to come from the
    // run itself.
    TraceCapture trace;
    EXPECT_EQ(Run(collector, {{1, 0.1}, {1, 0.2}}), (Events{{1, 0.1}, {1, 0.2}}));
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_NE(trace.Text().find(L"interface operation 7"), std::wstring::npos);
}

TEST_F(TessaroCollector, StateAndTimeListsOfDifferentLengthsUseTheShorterOne) {
    const struct Case {
        const char* name;
        SSensorRecord record;
        std::vector<double> states;
        std::vector<double> times;
        std::vector<double> outValues;
        std::vector<double> outTimes;
    } cases[] = {
        {"photogate, more states",
         DigitalRecord(7, L"PHOTO_GATE", 1001, 1),
         {0, 1, 0},
         {0.1, 0.2},
         {1.0, 0.0},
         {0.1, 0.2}},
        {"photogate, more times",
         DigitalRecord(7, L"PHOTO_GATE", 1001, 1),
         {0},
         {0.1, 0.2, 0.3},
         {1.0},
         {0.1}},
        {"counting, more states",
         DigitalRecord(10, L"COUNT", 1008, 1),
         {0, 1, 0, 1},
         {0.1, 0.2, 0.3},
         {1.0, 2.0},
         {0.1, 0.3}},
        {"counting, no times", DigitalRecord(10, L"COUNT", 1008, 1), {0, 1}, {}, {}, {}},
    };
    StRecordAssertions assertions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An events run makes the counts start at 1. It leaves the photogate times alone, as
        // shifting to the first kept event belongs to the motion mode.
        GKDXTessaroChannelCollector& collector = Collector(c.record, true);
        // SavePoints() changes its lists in place and the rows are const, so each row works on
        // copies.
        std::vector<double> states = c.states;
        std::vector<double> times = c.times;
        EXPECT_EQ(collector.SavePoints(false, &states, &times), static_cast<int32_t>(c.outValues.size()));
        EXPECT_EQ(states, c.outValues);
        EXPECT_EQ(times, c.outTimes);
    }
    EXPECT_EQ(assertions.Count(), 0u) << "the lengths come from the interface's replies";
}
