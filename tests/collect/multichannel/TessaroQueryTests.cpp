// The older interface's digital-event query and the set that asks its queries in turn: which events
// a query asks for, the count, events and times replies, the stop sequence, replies that are not
// answers, and the set's turn-taking; the stored run's columns fetched one after the other.
#include "TessaroHandlerFixture.h"
#include "collect/sensors/SensorTestSupport.h"

#include "TestApplication.h"
#include "TestSupport.h"

#include "collect/multichannel/GKDXMultiChannelQuery.h"
#include "collect/multichannel/GKDXTessaroDigitalQuery.h"
#include "collect/multichannel/GKDXTessaroNRTMultiQuery.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Keeps each command instead of sending it and returns 0, which the query's SendCommand takes as
// success. No reply comes back by itself, so the tests hand replies to ResponseReceived
// themselves.
class CommandRecordingSource : public ScriptedSource {
public:
    int32_t KDXCommandToInterface(const std::string& command, int32_t /*delayMS*/) override {
        commands.push_back(command);
        return 0;
    }
    std::vector<std::string> commands;
};

class TessaroDigitalQuery : public testing::Test {
protected:
    // Sends the count command and answers it with count.
    void AnswerCount(GKDXTessaroDigitalQuery& query, double count) {
        ASSERT_TRUE(query.SendCommand(&fSource));
        // Channel 5 is expected as 41 and every other channel as 42, so this helper fits only
        // channels 5 and 6. The 0 in last place asks for the count alone, where an event request
        // has a range.
        ASSERT_EQ(fSource.commands.back(),
                  "s{12," + std::to_string(query.GetChannel() == 5 ? 41 : 42) + ",0}\r");
        EXPECT_TRUE(query.ResponseReceived({count}));
    }

    // Declared ahead of the source, so it is built before it and destroyed after it.
    TestApplication fApp;
    CommandRecordingSource fSource;
};

} // namespace

TEST_F(TessaroDigitalQuery, AsksForTheNewEventsButNeverForTheIgnoredSizeOr17AtOnce) {
    // The third number of a command is -3 for states with times to follow and -1 for states alone;
    // after it come the first and last event, both included. With 18 events and an ignored size of
    // 18, the query drops to 17, which is not allowed either, and so asks for 16. Rows that leave
    // out maxEvents get the default limit.
    const struct Case {
        const char* name;
        bool withTimes;
        int32_t ignored;
        double available;
        const char* command;
        int32_t expected;
        int32_t maxEvents = GKDXTessaroDigitalQuery::kDefaultEventLimit;
    } cases[] = {
        {"40 events", true, 0, 40, "s{12,41,-3,1,40}\r", 40},
        {"17 events: 16 at once", true, 0, 17, "s{12,41,-3,1,16}\r", 16},
        {"17 events, ignored size 17: 16", true, 17, 17, "s{12,41,-3,1,16}\r", 16},
        {"18 events, ignored size 18: 17 becomes 16", true, 18, 18, "s{12,41,-3,1,16}\r", 16},
        {"40 events, ignored size 40", true, 40, 40, "s{12,41,-3,1,39}\r", 39},
        {"without times", false, 0, 5, "s{12,41,-1,1,5}\r", 5},
        {"more than the limit", false, 0, 40000, "s{12,41,-1,1,32000}\r", 32000},
        {"without times, a limit of 10", false, 0, 40, "s{12,41,-1,1,10}\r", 10, 10},
        {"with times the limit stays", true, 0, 40, "s{12,41,-3,1,40}\r", 40, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new query for each row has fetched nothing yet, so each expected range starts at event
        // 1.
        GKDXTessaroDigitalQuery query(5, c.withTimes);
        query.SetIgnoredResponseSize(c.ignored);
        query.SetMaxEvents(c.maxEvents);
        AnswerCount(query, c.available);
        EXPECT_EQ(query.GetState(), GKDXTessaroDigitalQuery::kEventsToFetch);
        EXPECT_TRUE(query.SendCommand(&fSource));
        EXPECT_EQ(fSource.commands.back(), c.command);
        // The expected reply length is the size of the range after both the limit and the
        // forbidden sizes are applied: 1 to 39 gives 39, although 40 events are available.
        EXPECT_EQ(query.GetExpectedResponseCount(), c.expected);
        EXPECT_TRUE(query.IsWaitingForResponse());
    }
}

TEST_F(TessaroDigitalQuery, FetchesStatesThenTimesAndHandsTheBlockOver) {
    GKDXTessaroDigitalQuery query(6, true);
    AnswerCount(query, 3);
    ASSERT_TRUE(query.SendCommand(&fSource));
    EXPECT_TRUE(query.ResponseReceived({1, 0, 1}));
    // The query already waits for the times once the states are in, before the times command goes
    // out. The caller has to call SendCommand again to ask for them.
    EXPECT_TRUE(query.IsWaitingForTimes());
    std::vector<double> states;
    std::vector<double> times;
    EXPECT_FALSE(query.GetData(&states, &times)) << "no block before the times";
    ASSERT_TRUE(query.SendCommand(&fSource));
    // The times request repeats the range of the states request, so that the two lists describe
    // the same events.
    EXPECT_EQ(fSource.commands.back(), "s{12,42,-2,1,3}\r");
    // The refused reply leaves the question open: the right one is taken next without another
    // command.
    EXPECT_FALSE(query.ResponseReceived({0.1, 0.2})) << "a times reply of the wrong length";
    EXPECT_TRUE(query.ResponseReceived({0.1, 0.2, 0.3}));
    int32_t channel = 0;
    EXPECT_TRUE(query.IsComplete(&channel));
    EXPECT_EQ(channel, 6);
    // Handing the block over is what frees the query for its next count. Fetched is then 3, equal
    // to the 3 available, which makes it idle.
    EXPECT_TRUE(query.GetData(&states, &times));
    EXPECT_EQ(states, (std::vector<double>{1, 0, 1}));
    EXPECT_EQ(times, (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_EQ(query.GetFetched(), 3);
    EXPECT_TRUE(query.IsIdle()) << "everything reported is fetched";

    // The next count asks only for the new events.
    AnswerCount(query, 5);
    ASSERT_TRUE(query.SendCommand(&fSource));
    // Three events are fetched and five reported, so the range is 4 to 5.
    EXPECT_EQ(fSource.commands.back(), "s{12,42,-3,4,5}\r");
    // A count equal to what was fetched asks nothing more.
    GKDXTessaroDigitalQuery idle(5, false);
    AnswerCount(idle, 0);
    EXPECT_TRUE(idle.IsIdle());
    // Idle means only that nothing is left to ask at this moment; a later count can still bring
    // events.
    EXPECT_FALSE(idle.IsFinished());
}

TEST_F(TessaroDigitalQuery, RepliesThatAreNoAnswerAreTracedAndNotTaken) {
    StRecordAssertions assertions;
    TraceCapture trace;
    GKDXTessaroDigitalQuery query(5, true);
    // Makes the four-value block below one of the ignored size, while the two-value block is
    // simply not a single count.
    query.SetIgnoredResponseSize(4);
    EXPECT_FALSE(query.ResponseReceived({1})) << "no reply awaited";
    ASSERT_TRUE(query.SendCommand(&fSource));
    // Blocks of other sizes are no answer to the count: it is still awaited.
    for (const std::vector<double>& bad : {std::vector<double>{1, 2, 3, 4}, {1, 2}}) {
        EXPECT_FALSE(query.ResponseReceived(bad));
        EXPECT_EQ(query.GetState(), GKDXTessaroDigitalQuery::kCountAsked);
    }
    // A count that is no count answers the question all the same: the previous count stands and the
    // query asks again, rather than waiting for a reply that never comes.
    for (double bad : {kNaN, -1.0, 1e20}) {
        SCOPED_TRACE(bad);
        // The return value says only that the value was not taken. The state moves on all the
        // same, unlike after a block of the wrong size.
        EXPECT_FALSE(query.ResponseReceived({bad}));
        EXPECT_EQ(query.GetAvailable(), 0u);
        EXPECT_TRUE(query.IsIdle());
        // Asks again so that the next bad value, and after the last pass the good count of 10,
        // meets an open question.
        ASSERT_TRUE(query.SendCommand(&fSource));
    }
    EXPECT_TRUE(query.ResponseReceived({10}));
    ASSERT_TRUE(query.SendCommand(&fSource));
    EXPECT_TRUE(query.ResponseReceived({1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
    ASSERT_TRUE(query.SendCommand(&fSource));
    EXPECT_TRUE(query.ResponseReceived({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    std::vector<double> states;
    std::vector<double> times;
    EXPECT_TRUE(query.GetData(&states, &times));
    // A count that goes down is traced and ignored: the next events asked follow the higher count.
    ASSERT_TRUE(query.SendCommand(&fSource));
    // Event 5 is long fetched, so a count of 5 must not move the range back: taking it would have
    // events fetched twice. The reply still ends the wait.
    EXPECT_FALSE(query.ResponseReceived({5}));
    EXPECT_EQ(query.GetAvailable(), 10u);
    EXPECT_TRUE(query.IsIdle());
    EXPECT_NE(trace.Text().find(L"went down from 10 to 5"), std::wstring::npos);
    AnswerCount(query, 12);
    ASSERT_TRUE(query.SendCommand(&fSource));
    // Ten events are fetched and twelve reported, which gives 11 to 12 and shows that the count of
    // 5 left no mark.
    EXPECT_EQ(fSource.commands.back(), "s{12,41,-3,11,12}\r");

    // A states reply longer than asked: the block is handed over as it came, with a trace.
    EXPECT_TRUE(query.ResponseReceived({0, 1, 0}));
    ASSERT_TRUE(query.SendCommand(&fSource));
    // Two times are accepted although three states came, so their number is checked against the
    // two events asked for and not against the states received.
    EXPECT_TRUE(query.ResponseReceived({1.5, 1.75}));
    EXPECT_TRUE(query.GetData(&states, &times));
    // The lists held ten values from the earlier block, so GetData replaces their contents and
    // does not append. Callers must not rely on both lists having the same length.
    EXPECT_EQ(states.size(), 3u);
    EXPECT_EQ(times.size(), 2u);
    EXPECT_EQ(assertions.Count(), 0u) << "replies are outside input";
}

TEST_F(TessaroDigitalQuery, StopFinishesAQueryWithTimesOnceTheCountAfterTheStopIsFetched) {
    GKDXTessaroDigitalQuery query(5, true);
    AnswerCount(query, 0);
    // The count answered before this call does not settle the stop, since events may have come in
    // after it. Only a count asked afterwards can.
    query.RequestStop();
    EXPECT_FALSE(query.IsFinished()) << "the count after the stop is still to ask";
    AnswerCount(query, 2);
    // The count after the stop is known, but its two events are not fetched yet.
    EXPECT_FALSE(query.IsFinished());
    ASSERT_TRUE(query.SendCommand(&fSource));
    EXPECT_TRUE(query.ResponseReceived({0, 1}));
    ASSERT_TRUE(query.SendCommand(&fSource));
    EXPECT_TRUE(query.ResponseReceived({0.5, 0.7}));
    EXPECT_FALSE(query.IsFinished()) << "a waiting block keeps it going";
    std::vector<double> states;
    std::vector<double> times;
    EXPECT_TRUE(query.GetData(&states, &times));
    EXPECT_TRUE(query.IsFinished());
    EXPECT_FALSE(query.IsReadyToSend());
    // A finished query refuses to send, which is how a caller learns that there is no further
    // command.
    EXPECT_FALSE(query.SendCommand(&fSource));

    // Without times a stop never finishes it; the event limit does.
    GKDXTessaroDigitalQuery counter(6, false);
    counter.SetMaxEvents(2);
    // This request has no effect on the outcome: the query stays unfinished after a count of 0 and
    // ends only when its two allowed events are fetched.
    counter.RequestStop();
    AnswerCount(counter, 0);
    EXPECT_FALSE(counter.IsFinished());
    AnswerCount(counter, 3);
    ASSERT_TRUE(counter.SendCommand(&fSource));
    // Three events are reported and the limit is 2, so the range ends at 2.
    EXPECT_EQ(fSource.commands.back(), "s{12,42,-1,1,2}\r");
    EXPECT_TRUE(counter.ResponseReceived({0, 1}));
    // A query without times needs no list for them, so the caller may pass null here.
    EXPECT_TRUE(counter.GetData(&states, nullptr));
    EXPECT_TRUE(counter.IsFinished());

    GKDXTessaroDigitalQuery forced(5, true);
    forced.ForceFinish();
    EXPECT_TRUE(forced.IsFinished());
    // Reset takes back even a forced finish, so the same query object can serve another run.
    forced.Reset();
    EXPECT_FALSE(forced.IsFinished());
}

TEST_F(TessaroDigitalQuery, TheSetAsksItsQueriesInTurnAndSkipsFinishedOnes) {
    GKDXMultiChannelQuery set;
    // An empty set counts as finished and has nothing to send, and -1 stands for no answer
    // awaited.
    EXPECT_TRUE(set.AllFinished());
    EXPECT_FALSE(set.SendCommand(&fSource));
    EXPECT_EQ(set.GetAnswerSize(), -1);
    set.Add(std::make_unique<GKDXTessaroDigitalQuery>(5, true));
    set.Add(std::make_unique<GKDXTessaroDigitalQuery>(6, true));
    // The setter and the getter of this name deal with different values. Setting 3 gives each
    // query its ignored response size, while GetAnswerSize tells how many values the current
    // question should bring, 1 for a count.
    set.SetAnswerSize(3);
    EXPECT_EQ(set.GetQuery(1)->GetIgnoredResponseSize(), 3);
    EXPECT_FALSE(set.AllFinished());

    // Channel 5 has nothing: its empty count moves the turn to channel 6.
    ASSERT_TRUE(set.SendCommand(&fSource));
    EXPECT_EQ(fSource.commands.back(), "s{12,41,0}\r");
    EXPECT_EQ(set.GetAnswerSize(), 1);
    EXPECT_TRUE(set.ResponseReceived({0}));
    // The reply itself passes the turn on; the next SendCommand then goes to channel 6 with no
    // further call.
    EXPECT_EQ(set.GetCurrent()->GetChannel(), 6);
    ASSERT_TRUE(set.SendCommand(&fSource));
    EXPECT_TRUE(set.ResponseReceived({2}));
    EXPECT_EQ(set.GetCurrent()->GetChannel(), 6) << "channel 6 keeps the turn while it fetches";
    ASSERT_TRUE(set.SendCommand(&fSource));
    EXPECT_EQ(fSource.commands.back(), "s{12,42,-3,1,2}\r");
    EXPECT_TRUE(set.ResponseReceived({0, 1}));
    ASSERT_TRUE(set.SendCommand(&fSource));
    EXPECT_TRUE(set.ResponseReceived({0.25, 0.5}));
    int32_t channel = 0;
    EXPECT_TRUE(set.IsDataReady(&channel));
    EXPECT_EQ(channel, 6);
    std::vector<double> states;
    std::vector<double> times;
    EXPECT_TRUE(set.GetData(&states, &times));
    EXPECT_EQ(times, (std::vector<double>{0.25, 0.5}));

    // At the stop channel 5 finishes on its count after the stop; the turn never comes back to it.
    set.StopAll();
    set.ResetAll();
    set.StopAll();
    // The turn is back at the first query after the reset. Stopping again after it makes the next
    // count of each query the one after the stop, so a count of 0 finishes channel 5 and then
    // channel 6.
    EXPECT_EQ(set.GetCurrent()->GetChannel(), 5);
    ASSERT_TRUE(set.SendCommand(&fSource));
    EXPECT_TRUE(set.ResponseReceived({0}));
    EXPECT_TRUE(set.GetQuery(0)->IsFinished());
    EXPECT_EQ(set.GetCurrent()->GetChannel(), 6);
    ASSERT_TRUE(set.SendCommand(&fSource));
    EXPECT_TRUE(set.ResponseReceived({0}));
    EXPECT_TRUE(set.AllFinished());
    EXPECT_FALSE(set.NeedsCommand());
    set.Clear();
    EXPECT_TRUE(set.IsEmpty());

    // The limit reaches only the queries without times.
    set.Add(std::make_unique<GKDXTessaroDigitalQuery>(5, false));
    set.Add(std::make_unique<GKDXTessaroDigitalQuery>(6, true));
    // With a limit of 0 the query without times has reached its limit before asking anything,
    // while the one with times still has to be asked.
    set.SetMaxEvents(0);
    EXPECT_TRUE(set.GetQuery(0)->IsFinished());
    EXPECT_FALSE(set.GetQuery(1)->IsFinished());
}

namespace {

class TessaroNRTQuery : public TessaroHandlerFixture {
protected:
    // Counts the column requests since the writes were last cleared, which is why the tests clear
    // them before a Start they want to measure.
    size_t ColumnRequests() const {
        size_t n = 0;
        for (const std::string& write : fDevice->GetWrites())
            n += write == "g\r" ? 1 : 0;
        return n;
    }
};

// Puts the most significant byte first: 1000 becomes 00 00 03 E8. The string is built from a list
// of characters, so zero bytes are kept and do not end it.
std::string BigEndian4(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>((value >> 16) & 0xFF),
            static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

} // namespace

TEST_F(TessaroNRTQuery, BinaryRunIsFetchedColumnByColumnIntoTheCallersLists) {
    AddSensor(L"KPG", 5);
    GKDXTessaroNRTMultiQuery query(fSource, true);
    ASSERT_TRUE(query.IsBinary());
    // The caller's list is cut to the columns asked for.
    std::vector<std::vector<double>> columns(5, std::vector<double>{9, 9});
    fDevice->ClearWrites();
    // Start asks for the first column itself, before any call of DataReady. The query fills the
    // caller's list as columns arrive, so the list must live as long as the run.
    query.Start(2, 3, &columns);
    EXPECT_EQ(columns.size(), 2u);
    EXPECT_EQ(ColumnRequests(), 1u);
    EXPECT_FALSE(query.DataReady());

    fDevice->PushInput(BigEndian4(1000) + BigEndian4(1001));
    // A column of three points takes 12 bytes and only 8 have come.
    EXPECT_FALSE(query.DataReady()) << "a block is taken only whole";
    fDevice->PushInput(BigEndian4(1002));
    // DataReady does more than report: it takes the waiting column, stores it and sends the
    // request for the next. Without repeated calls the run would not move on.
    EXPECT_FALSE(query.DataReady()) << "one column of two";
    EXPECT_EQ(query.GetColumnsDone(), 1u);
    EXPECT_EQ(ColumnRequests(), 2u) << "the next column is asked for once the first is in";
    // The time column: 0.1 ms ticks.
    fDevice->PushInput(BigEndian4(5000) + BigEndian4(2500) + BigEndian4(2500));
    EXPECT_TRUE(query.DataReady());
    EXPECT_TRUE(query.DataReady()) << "stays ready";
    EXPECT_EQ(ColumnRequests(), 2u);
    EXPECT_EQ(columns[0], (std::vector<double>{1000, 1001, 1002}));
    // The ticks are only scaled, not added up: 5000 gives 0.5 and each 2500 gives 0.25.
    EXPECT_EQ(columns[1], (std::vector<double>{0.5, 0.25, 0.25}));

    // Started again with more columns than the list holds: extended with empty columns.
    query.Start(3, 1, &columns);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_TRUE(columns[2].empty());
    // Start sets the progress back to 0 from the two columns of the run before.
    EXPECT_EQ(query.GetColumnsDone(), 0u);
}

TEST_F(TessaroNRTQuery, TextColumnOfTheWrongLengthIsNotTakenAndTheCallerMayWaitForAnother) {
    GKDXTessaroNRTMultiQuery query(fSource, false);
    std::vector<std::vector<double>> columns;
    StRecordAssertions assertions;
    TraceCapture trace;
    query.Start(2, 2, &columns);
    fDevice->PushInput("{1,2,3}");
    // The three points are used up and traced but not stored, and the run still waits for its
    // first column.
    EXPECT_FALSE(query.DataReady());
    EXPECT_EQ(query.GetColumnsDone(), 0u);
    EXPECT_NE(trace.Text().find(L"came with 3 points, not 2"), std::wstring::npos);
    fDevice->PushInput("{4,5}{6,7}");
    // Both columns are already in the input, but one call takes at most one of them, so a caller
    // has to keep calling until the result is true.
    EXPECT_FALSE(query.DataReady());
    EXPECT_TRUE(query.DataReady());
    EXPECT_EQ(columns, (std::vector<std::vector<double>>{{4, 5}, {6, 7}}));
    EXPECT_EQ(assertions.Count(), 0u) << "the column's length is the interface's";

    // A run without columns is ready at once and asks for nothing.
    fDevice->ClearWrites();
    query.Start(0, 10, &columns);
    EXPECT_TRUE(columns.empty());
    // Zero columns done already equals zero asked for, so a caller's wait loop ends at its first
    // call.
    EXPECT_TRUE(query.DataReady());
    EXPECT_EQ(ColumnRequests(), 0u);
    EXPECT_EQ(assertions.Count(), 0u);
}
