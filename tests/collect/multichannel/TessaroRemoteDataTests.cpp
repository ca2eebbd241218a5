// The older interface's logged run over the scripted interface: whether one waits, its retrieval in
// chunks of 100 points a channel with its time column and column descriptions, the failures that end
// it, and keeping or clearing the data afterwards.
#include "TessaroHandlerFixture.h"
#include "TessaroRemoteInterface.h"

#include "collect/brain/SRemoteColumnInfo.h"
#include "collect/brain/STemporaryRemoteData.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "core/GTextUtils_Convert.h"
#include "devices/GTessaroCommon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A half and its multiples are exact in binary, so whole time columns can be compared without a
// tolerance.
constexpr double kPeriod = 0.5;
// Put into the message before a retrieval; finding it unchanged afterwards shows that no error was
// reported.
const std::wstring kUntouched = L"untouched";

// Gives consecutive values, so Points(1000, 3) is 1000, 1001, 1002. Different bases for the two
// channels would reveal swapped columns, and a lost or repeated chunk would break the sequence.
std::vector<double> Points(double base, size_t count) {
    std::vector<double> values;
    for (size_t i = 0; i < count; ++i)
        values.push_back(base + static_cast<double>(i));
    return values;
}

class TessaroRemoteDataTest : public TessaroHandlerFixture {
protected:
    void SetUp() override {
        TessaroHandlerFixture::SetUp();
        fInterface.Attach(fDevice);
        // The tests steer the source through single entries of the status record: 4 holds the
        // period, 5 the trigger, 13 the state, 14 the number of the first logged point and 15 the
        // count.
        fInterface.fStatus[4] = kPeriod;
        fInterface.fStatus[13] = 0x24;
        fInterface.fStatus[14] = 7;
    }
    // The interface model and what the test's responders hold go before the source's last commands.
    void TearDown() override {
        // A responder may hold a reference to a local variable of the test body, which is gone by
        // now. It has to be removed before the base class tears down, as commands sent then would
        // still call it.
        fDevice->SetResponder({});
        TessaroHandlerFixture::TearDown();
    }
    // Logged points on channel IDs 1 and 2.
    void Log(size_t count) {
        // The reported count and the points really held are separate values. They agree here, and
        // some tests then change one of them to see which the source follows.
        fInterface.fStatus[15] = static_cast<double>(count);
        fInterface.fLogged[1] = Points(1000, count);
        fInterface.fLogged[2] = Points(2000, count);
    }
    // One retrieval; the message as it stands afterwards.
    std::wstring Retrieve() {
        // Emptied first, so that the runs seen afterwards come from this retrieval alone.
        fRuns.clear();
        std::wstring message = kUntouched;
        fSource->DoRetrieveRemoteData(&fRuns, &message);
        return message;
    }
    // Builds the expected message by putting the source's description in place of the source
    // marker in the text for the key.
    std::wstring Named(const wchar_t* key) const {
        return ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_REMOTE_SOURCE"),
                                  fSource->GetSourceDescription(false));
    }
    static SRemoteColumnInfo Column(const wchar_t* name, bool sampleAtZero) {
        SRemoteColumnInfo record;
        record.m_name = name;
        record.m_bSampleAtZero = sampleAtZero;
        return record;
    }

    TessaroRemoteInterface fInterface;
    std::vector<STemporaryRemoteData> fRuns;
};

} // namespace

TEST_F(TessaroRemoteDataTest, LoggedDataWaitsWhenBothStateBitsAreSet) {
    const struct {
        double state;
        bool available;
    } cases[] = {{0x24, true}, {0x20, false}, {0x04, false}, {0x3F, true}, {0, false}};
    // 0x24 is 0x20 and 0x04 together. 0x3F contains both and counts as data, while either bit
    // alone does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        fInterface.fStatus[13] = c.state;
        ASSERT_TRUE(fSource->GetStatus());
        // Sets the answer back before asking, so that the result comes from the status just read
        // and not from the row before.
        fSource->SetRemoteDataAnswer(false, false);
        EXPECT_EQ(fSource->HasRemoteData(), c.available);
    }
    // The state 3 stops the interface and asks again.
    std::vector<double> busy = fInterface.fStatus;
    busy[13] = 3;
    // Only the held record says 3, while the interface already reports 0x24. The answer can become
    // true only if the source stops the interface and reads the status anew, which the one stop
    // and one status request below confirm.
    ASSERT_TRUE(fSource->SetLastStatusRecord(busy));
    fInterface.fStatus[13] = 0x24;
    fSource->SetRemoteDataAnswer(false, false);
    fDevice->ClearWrites();
    EXPECT_TRUE(fSource->HasRemoteData());
    EXPECT_EQ(fDevice->CountWrites("s{6,0}\r"), 1U);
    EXPECT_EQ(fDevice->CountWrites(kTessaroStatusRequest), 1U);

    // Without a held record the answer is no, and the interface is not asked.
    ASSERT_TRUE(fSource->SetLastStatusRecord({}));
    // Starts from true, so that the false at the end must come from the check.
    fSource->SetRemoteDataAnswer(true, false);
    fDevice->ClearWrites();
    fSource->CheckRemoteDataAvailable();
    EXPECT_EQ(fDevice->GetAllWritten(), "");
    EXPECT_FALSE(fSource->HasRemoteData());
}

TEST_F(TessaroRemoteDataTest, TwoHundredFiftyPointsComeInThreeRequestsAChannel) {
    Log(250);
    EXPECT_EQ(Retrieve(), kUntouched);
    // Numbering starts at 7, so 250 points end at 7 + 250 - 1 = 256 and the last chunk is 207 to
    // 256. Both channels are asked for one chunk before the next chunk begins.
    EXPECT_EQ(fInterface.fRequests,
              (std::vector<std::vector<double>>{
                  {1, 7, 106}, {2, 7, 106}, {1, 107, 206}, {2, 107, 206}, {1, 207, 256}, {2, 207, 256}}));
    ASSERT_EQ(fRuns.size(), 1U);
    const STemporaryRemoteData& run = fRuns[0];
    ASSERT_EQ(run.m_values.size(), 3U);
    // Column 0 is the time, so the channels' values start at index 1.
    EXPECT_EQ(run.m_values[1], Points(1000, 250));
    EXPECT_EQ(run.m_values[2], Points(2000, 250));
    // Without an archive: a time column from 0 at the logged period, and default columns.
    ASSERT_EQ(run.m_values[0].size(), 250U);
    EXPECT_EQ(run.m_values[0][0], 0.0);
    // The first point is at 0, so the last of 250 is at 249 periods, 124.5, and not at 125.
    EXPECT_DOUBLE_EQ(run.m_values[0][249], 249 * kPeriod);
    ASSERT_EQ(run.m_columns.size(), 3U);
    EXPECT_EQ(run.m_columns[0].m_name, GetStringByKey(L"IDSX_TIME"));
    EXPECT_EQ(run.m_columns[0].m_units, GetStringByKey(L"IDSX_SECONDS_ABBREVIATION"));
    EXPECT_TRUE(run.m_columns[0].m_bTimeColumn);
    EXPECT_TRUE(run.m_columns[0].m_bIndependentColumn);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(run.m_columns[i].m_name, GetStringByKey(L"IDSX_REMOTE_DATA_COLUMN_NAME"));
        EXPECT_TRUE(run.m_columns[i].m_bDependentColumn);
    }
    EXPECT_EQ(run.m_name, fSource->GetSourceDescription(false));
    EXPECT_EQ(fDevice->GetWrites().back(), kTessaroPowerAlwaysOn) << "the interface stays powered";
}

TEST_F(TessaroRemoteDataTest, TheTimeColumnFollowsTheRunsKind) {
    // The kinds of run differ in where the column begins and how it steps: an event run counts 1
    // to 5, a run with a sample at zero gives 0 to 2, and one without gives 0.5 to 2.5.
    struct Case {
        const char* what;
        double trigger;
        std::vector<SRemoteColumnInfo> archive;
        double first;
        double step;
    };
    const Case cases[] = {
        {"an event run", 6, {}, 1, 1},
        {"archived with a sample at zero",
         0,
         {Column(L"Time", true), Column(L"A", false), Column(L"B", false)},
         0,
         kPeriod},
        {"archived without one",
         0,
         {Column(L"Time", false), Column(L"A", false), Column(L"B", false)},
         kPeriod,
         kPeriod},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log(5);
        fInterface.fStatus[5] = c.trigger;
        // Removes the archive the row before may have left, which would otherwise describe this
        // row's columns.
        fInterface.fLists.clear();
        if (!c.archive.empty())
            ASSERT_EQ(fSource->ArchiveRemoteColumnInformation(c.archive), 0);
        // Cleared after the archiving, so that the stop commands counted below belong to the
        // retrieval.
        fDevice->ClearWrites();
        EXPECT_EQ(Retrieve(), kUntouched);
        ASSERT_EQ(fRuns.size(), 1U);
        EXPECT_EQ(fRuns[0].m_values[0], (std::vector<double>{c.first, c.first + c.step, c.first + 2 * c.step,
                                                             c.first + 3 * c.step, c.first + 4 * c.step}));
        // Only the event run is stopped before it is read.
        EXPECT_EQ(fDevice->CountWrites("s{6,0}\r"), c.trigger == 6 ? 1U : 0U);
        if (!c.archive.empty()) {
            ASSERT_EQ(fRuns[0].m_columns.size(), 3U);
            EXPECT_EQ(fRuns[0].m_columns[1].m_name, L"A");
        }
    }
}

TEST_F(TessaroRemoteDataTest, FailuresNameTheSourceAndKeepWhatWasRead) {
    // No logged points, or no connection: no run.
    Log(0);
    // A count of 0 ends with the same message as a status that cannot be read, so the text alone
    // does not tell the two apart.
    EXPECT_EQ(Retrieve(), Named(L"IDSX_COULD_NOT_CONNECT_FOR_REMOTE"));
    EXPECT_TRUE(fRuns.empty());
    Log(5);
    fDevice->SetReply(kTessaroStatusRequest, "{ }");
    EXPECT_EQ(Retrieve(), Named(L"IDSX_COULD_NOT_CONNECT_FOR_REMOTE"));
    EXPECT_TRUE(fRuns.empty());
    // Puts a readable status back, with the count of 5 still in it, so that the next failures are
    // reached after the connection succeeds.
    fDevice->SetReply(kTessaroStatusRequest, TessaroRemoteInterface::StatusReply(fInterface.fStatus));

    // An archive that cannot be read: no run.
    fInterface.AddArchive({1.0, 97, 0});
    EXPECT_EQ(Retrieve(), Named(L"IDSX_COULD_NOT_GET_ARCHIVED_NAMES"));
    EXPECT_TRUE(fRuns.empty());
    // The archive is read before the channels, so leaving this one in place would hide the
    // time-out tested next.
    fInterface.fLists.clear();

    // No channel holds data: a time-out, with the time column kept.
    fInterface.fLogged.clear();
    EXPECT_EQ(Retrieve(), Named(L"IDSX_REMOTE_TIMEOUT"));
    ASSERT_EQ(fRuns.size(), 1U);
    // The time column is made from the status count of 5 without asking a channel, so it is there
    // even though no channel column follows.
    EXPECT_EQ(fRuns[0].m_values.size(), 1U);
    EXPECT_EQ(fRuns[0].m_values[0].size(), 5U);
}

TEST_F(TessaroRemoteDataTest, ThreeBlocksForTwoChannelsEndTheRetrieval) {
    // Replaces the text while the test runs, so that the expected message does not depend on the
    // wording in the resources.
    StReplaceKeyText text(L"IDSX_BAD_NUM_REMOTE_BLOCKS",
                          L"{EXPECTED} expected, {FOUND} found in {REMOTESOURCE}");
    Log(150);
    int32_t gets = 0;
    fDevice->SetResponder([this, &gets](const std::string& command) {
        std::string reply = fInterface.Respond(command);
        // The second get is the one for channel 2 in the first chunk, so that chunk ends with
        // three blocks for two channels.
        if (command == "g{x}\r" && ++gets == 2)
            reply += TessaroRemoteInterface::Block({1, 2, 3});
        return reply;
    });
    EXPECT_EQ(Retrieve(), L"2 expected, 3 found in " + fSource->GetSourceDescription(false));
    ASSERT_EQ(fRuns.size(), 1U);
    EXPECT_EQ(fRuns[0].m_values[1], Points(1000, 100)) << "the first chunk is kept";
    // The requests for points 107 onwards are never sent: the surplus block ends the retrieval
    // after the first chunk.
    EXPECT_EQ(fInterface.fRequests.size(), 2U);
}

TEST_F(TessaroRemoteDataTest, ACountOfABillionGivesAtMostTheMemorysPoints) {
    Log(150);
    // Only the reported count is raised; 150 points a channel remain in the log.
    fInterface.fStatus[15] = 1e9;
    Retrieve();
    ASSERT_EQ(fRuns.size(), 1U);
    // The time column is sized from the reported count, so the cap is what keeps a wrong count
    // from filling memory.
    EXPECT_EQ(fRuns[0].m_values[0].size(), 12287U);
    for (const std::vector<double>& column : fRuns[0].m_values)
        EXPECT_LE(column.size(), 12287U);
    // The chunk after the last logged point brought nothing: no further request.
    EXPECT_EQ(fInterface.fRequests.size(), 6U);
}

TEST_F(TessaroRemoteDataTest, ClearingDeletesTheArchiveAndAsksTheInterfaceAgain) {
    // A list that is no archive is added first, so that the deletion has to pick out the archive
    // and cannot simply remove everything.
    fInterface.AddList(2.0, 3.0, {1.0});
    fInterface.AddArchive({1.1, 97, 0});
    fDevice->SetResponder([this](const std::string& command) {
        // The model drops its state only on the clear command, so the later answer of no data
        // shows that the source read the status again after clearing.
        if (command == kTessaroClearRemoteData)
            fInterface.fStatus[13] = 0;
        return fInterface.Respond(command);
    });
    ASSERT_TRUE(fSource->GetStatus());
    // Data must be known to wait before clearing, since ClearRemoteData sends nothing otherwise,
    // as the end of the test shows.
    ASSERT_TRUE(fSource->HasRemoteData());
    TraceCapture traces;
    fSource->ClearRemoteData();
    EXPECT_EQ(fDevice->CountWrites(kTessaroClearRemoteData), 1U);
    EXPECT_EQ(fInterface.fDeleted, std::vector<int32_t>{2});
    EXPECT_EQ(fInterface.fLists.size(), 1U) << "the other list stays";
    EXPECT_FALSE(fSource->HasRemoteData());
    EXPECT_EQ(traces.Text().find(L"Could not reset remote available!"), std::wstring::npos);

    // Nothing to clear: nothing is sent.
    fDevice->ClearWrites();
    fSource->ClearRemoteData();
    EXPECT_EQ(fDevice->GetAllWritten(), "");
}

TEST_F(TessaroRemoteDataTest, ProtectingKeepsTheDataMarked) {
    ASSERT_TRUE(fSource->GetStatus());
    fDevice->ClearWrites();
    fSource->ProtectRemoteData();
    // The order matters: the clear command is sent here too, and the protect command has to follow
    // it. Unlike ClearRemoteData, this path leaves the archive in place and the answer at true.
    EXPECT_EQ(fDevice->GetWrites(), (std::vector<std::string>{kTessaroBareCommand, kTessaroClearRemoteData,
                                                              kTessaroProtectRemoteData}));
    EXPECT_TRUE(fSource->HasRemoteData());
    EXPECT_TRUE(fInterface.fDeleted.empty());
}

TEST_F(TessaroRemoteDataTest, TheChannelScanListsChannelsWithDataAndAnUnansweredQueryEmptiesIt) {
    Log(5);
    EXPECT_EQ(fSource->GetRemoteDataChannels(), (std::vector<int32_t>{1, 2}));
    // The third channel does not answer: the scan times out and reports no channel at all.
    fDevice->SetReply(MakeChannelQueryCommand(3, 1), "");
    fDevice->ClearWrites();
    // Channels 1 and 2 answered with data before the third failed, yet they are dropped too, so a
    // caller never takes a partial scan for a full list.
    EXPECT_TRUE(fSource->GetRemoteDataChannels().empty());
    EXPECT_EQ(fDevice->CountWrites(MakeChannelQueryCommand(4, 1)), 0U) << "the scan stops there";
    EXPECT_EQ(Retrieve(), Named(L"IDSX_REMOTE_TIMEOUT"));
    // The retrieval meets the same silent channel and ends with the time-out before it asks for
    // any points.
    EXPECT_TRUE(fInterface.fRequests.empty());
}
