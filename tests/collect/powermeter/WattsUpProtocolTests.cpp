// The power meter's protocol: records assembled from bytes, data reports read, the command texts, and
// the commands' replies across a true serial line.
#include "WattsUpFixture.h"

#include "collect/powermeter/GWattsUpRecordAssembler.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Fields = GWattsUpRecordAssembler::Fields;

// Hands back just the records that this text completed. An unfinished record stays in the
// assembler, so the remainder must be fed to the same object to complete it.
std::vector<Fields> Assemble(GWattsUpRecordAssembler& assembler, const std::string& text) {
    std::vector<Fields> records;
    assembler.Feed(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &records);
    return records;
}

// Builds a report in field order: a three-field head, watts, volts and amps at indices 3 to 5, and
// volt-amps at index 20.
Fields ReportFields(const std::string& watts, const std::string& volts, const std::string& amps,
                    const std::string& voltAmps, size_t count = 21) {
    Fields fields = {"d", "-", "18", watts, volts, amps};
    // Fills indices 6 to 19 with zeros, so that the volt-amps pushed next land at index 20.
    while (fields.size() < 20)
        fields.push_back("0");
    fields.push_back(voltAmps);
    // Makes reports of a wrong length too: a count of 20 cuts the volt-amps off, 22 appends one
    // more "0", and 0 leaves no fields at all.
    fields.resize(count, "0");
    return fields;
}

} // namespace

TEST(WattsUpRecordAssembly, RecordsAreTheTextBetweenHashAndSemicolon) {
    // Line ends vanish even inside a field, so "-\r\n" reads as "-". An empty field between commas
    // or after the last comma is kept, but an empty record such as "#;" yields nothing.
    struct Case {
        const char* bytes;
        std::vector<Fields> records;
    } cases[] = {
        {"noise#u,-,3,100,1000,0;more noise", {{"u", "-", "3", "100", "1000", "0"}}},
        {"#v,-\r\n,8;\n\r#n,-,1,42;", {{"v", "-", "8"}, {"n", "-", "1", "42"}}},
        {"#a,,b,;", {{"a", "", "b", ""}}},
        {"#single;", {{"single"}}},
        {";#;;", {}},
        {"#x##y;", {{"y"}}}, // a second "#" starts afresh: the record without its ";" is dropped
        {"#d,-,18,1#v,-,1,2;", {{"v", "-", "1", "2"}}},
    };
    for (const Case& c : cases) {
        // A new assembler for each case, so that a partial record cannot leak into the next one.
        GWattsUpRecordAssembler assembler;
        EXPECT_EQ(Assemble(assembler, c.bytes), c.records) << c.bytes;
        EXPECT_FALSE(assembler.IsInRecord()) << c.bytes;
    }
}

TEST(WattsUpRecordAssembly, ARecordSplitAnywhereGivesTheSameFields) {
    const std::string report = WattsUpPtyPeer::MakeReport("125", "1203", "1234", "1500");
    GWattsUpRecordAssembler whole;
    const std::vector<Fields> expected = Assemble(whole, report);
    // Without this check an assembler that never yields a record would pass the loop below, as
    // both sides would be empty.
    ASSERT_EQ(expected.size(), 1u);
    // Runs from 0 up to the full size, so an empty first piece and an empty second piece are tried
    // as well.
    for (size_t cut = 0; cut <= report.size(); ++cut) {
        GWattsUpRecordAssembler assembler;
        std::vector<Fields> records = Assemble(assembler, report.substr(0, cut));
        const std::vector<Fields> rest = Assemble(assembler, report.substr(cut));
        // Whichever piece holds the ";" yields the record, so the two results are joined before
        // comparing.
        records.insert(records.end(), rest.begin(), rest.end());
        EXPECT_EQ(records, expected) << "cut at " << cut;
    }
}

TEST(WattsUpRecordAssembly, ARecordWithoutItsEndIsCappedAndTheNextOneComes) {
    TraceCapture traces;
    GWattsUpRecordAssembler assembler;
    // An opened record four times the cap, with neither a comma nor an end, so that nothing but
    // the cap can stop it from growing.
    std::string noise = "#" + std::string(GWattsUpRecordAssembler::kMaxRecordChars * 4, '7');
    EXPECT_TRUE(Assemble(assembler, noise).empty());
    EXPECT_LE(assembler.GetPartialRecord().size(),
              static_cast<size_t>(GWattsUpRecordAssembler::kMaxRecordChars));
    EXPECT_GE(assembler.GetOverlongRecords(), 1u);
    // The overlong record's tail up to its ";" is dropped; the next record is whole.
    const std::vector<Fields> records = Assemble(assembler, "777;#n,-,1,5;");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (Fields{"n", "-", "1", "5"}));
}

TEST(WattsUpDataReport, ValuesAreScaledAndMissingOnesAreNaN) {
    // Watts, volts and volt-amps come in tenths and amps in thousandths: "1203" volts is 120.3 and
    // "1234" amps is 1.234. Text that is no number, an empty field included, becomes NaN without
    // failing the report, while a negative number is accepted.
    struct Case {
        Fields fields;
        double watts, volts, amps, voltAmps;
    } cases[] = {
        {ReportFields("125", "1203", "1234", "1500"), 12.5, 120.3, 1.234, 150.0},
        {ReportFields("_", "_", "_", "_"), NAN, NAN, NAN, NAN},
        {ReportFields("abc", "-20", "", "7"), NAN, -2.0, NAN, 0.7},
    };
    for (const Case& c : cases) {
        SWattsUpReading reading;
        ASSERT_TRUE(GWattsUpRecordAssembler::ParseDataReport(c.fields, &reading));
        const double got[] = {reading.m_watts, reading.m_volts, reading.m_amps, reading.m_voltAmps};
        const double want[] = {c.watts, c.volts, c.amps, c.voltAmps};
        for (int i = 0; i < 4; ++i) {
            // NaN equals nothing, not even itself, so a missing value needs its own check. The
            // message shows the raw field: indices 3, 4 and 5 for the first three quantities, and
            // 3 + 14 + 3 = 20 for the volt-amps.
            if (std::isnan(want[i]))
                EXPECT_TRUE(std::isnan(got[i])) << c.fields[3 + (i == 3 ? 14 : 0) + i] << " quantity " << i;
            else
                EXPECT_DOUBLE_EQ(got[i], want[i]) << "quantity " << i;
        }
    }
    // A report must have exactly 21 fields. One too few, one too many or none at all is refused,
    // and the caller's reading keeps the 3.0 set beforehand.
    for (size_t count : {20u, 22u, 0u}) {
        SWattsUpReading reading;
        reading.m_watts = 3.0;
        EXPECT_FALSE(
            GWattsUpRecordAssembler::ParseDataReport(ReportFields("1", "1", "1", "1", count), &reading));
        EXPECT_EQ(reading.m_watts, 3.0);
    }
}

TEST(WattsUpCommandText, ChannelSelectionAndMarkers) {
    // The flags stand in the order of a report's values: watts, volts and amps come first and
    // volt-amps last, with zeros between them.
    EXPECT_EQ(GKDXWattsUpSource::BuildChannelSelectionCommand(true, true, true, true),
              "#C,W,18,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1;\n\r");
    EXPECT_EQ(GKDXWattsUpSource::BuildChannelSelectionCommand(true, false, false, true),
              "#C,W,18,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1;\n\r");
    EXPECT_EQ(GKDXWattsUpSource::BuildChannelSelectionCommand(false, true, false, false),
              "#C,W,18,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;\n\r");
    EXPECT_EQ(GKDXWattsUpSource::FillCommand("#U,W,3,%I,%J,%K;%I", 7, -12, 0), "#U,W,3,7,-12,0;7");
}

TEST(WattsUpCommandText, TimeStampUsesTheCharactersItHas) {
    // The digits are cut into pieces of 4, 2, 2, 2 and 2, and the separators are written even when
    // a piece is short or empty: "20081" gives "2008", "1" and three empty pieces, hence
    // "2008-1--:". Digits after the twelfth are ignored.
    struct Case {
        const char* field;
        const wchar_t* text;
    } cases[] = {
        {"200812251330", L"2008-12-25-13:30"},
        {"2008122513", L"2008-12-25-13:"},
        {"20081", L"2008-1--:"},
        {"", L"---:"},
        {"20081225133099", L"2008-12-25-13:30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GKDXWattsUpSource::FormatTimeStamp(c.field), c.text) << c.field;
}

// ---- Across the line.

TEST_F(WattsUpLineTest, TheLineRunsAt115200) {
    // The fixture's ConfigureSerialDevice call set the speed; it is read back from the terminal
    // itself.
    EXPECT_EQ(PseudoTerminalBaudRate(fPeer.GetSlave()), 115200);
}

TEST_F(WattsUpLineTest, ReportsAndRepliesGoToTheirQueues) {
    TraceCapture traces;
    // Four records in one read: a full report for the readings, a "u" reply for the replies, a
    // report with too few fields that is traced and enters neither queue, and an "n" record still
    // lacking its ";".
    Send("junk" + WattsUpPtyPeer::MakeReport("125", "1203", "1234", "1500") +
         "#u,-,3,1,2,3;#d,-,17,1;#n,-,1,9");
    fSource->ReadMeterInput();
    EXPECT_EQ(fSource->GetQueuedReadingCount(), 1u);
    EXPECT_EQ(fSource->GetQueuedReplyCount(), 1u);
    EXPECT_NE(traces.Text().find(L"ParseDataValue missing fields in data report."), std::wstring::npos);
    SWattsUpReading reading;
    ASSERT_TRUE(fSource->TakeOldestReading(&reading));
    EXPECT_DOUBLE_EQ(reading.m_amps, 1.234);
    EXPECT_DOUBLE_EQ(reading.m_voltAmps, 150.0);
    // The cut record is completed by the next read.
    Send(",0;");
    fSource->ReadMeterInput();
    EXPECT_EQ(fSource->GetQueuedReplyCount(), 2u);
}

TEST_F(WattsUpLineTest, QueuesAreCapped) {
    TraceCapture traces;
    std::string replies;
    // Each reply carries its number in the fourth field, so the survivors can be told apart. Ten
    // more than the cap are sent, and numbers 0 to 9 must go.
    for (size_t i = 0; i < GKDXWattsUpSource::kMaxQueuedReplies + 10; ++i)
        replies += "#n,-,1," + std::to_string(i) + ";";
    Send(replies);
    fSource->ReadMeterInput();
    ASSERT_EQ(fSource->GetQueuedReplyCount(), static_cast<size_t>(GKDXWattsUpSource::kMaxQueuedReplies));
    // The oldest went: the first left is number 10.
    Fields fields;
    ASSERT_TRUE(fSource->WaitForReply(&fields, 10));
    EXPECT_EQ(fields[3], "10");

    std::string reports;
    for (size_t i = 0; i < GKDXWattsUpSource::kMaxQueuedReadings + 5; ++i)
        reports += WattsUpPtyPeer::MakeReport(std::to_string(i), "0", "0", "0");
    // Send would wait until the line held every byte unread, which may be more than its buffer
    // takes. Here the reads below make room while the peer is still writing.
    fPeer.SendRaw(reports);
    // Nobody takes the readings while the line delivers them all.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fPeer.WaitUntilSent(1) && std::chrono::steady_clock::now() < end)
        fSource->ReadMeterInput();
    // The last bytes may still be on their way through the line when the peer has finished
    // writing, so reading goes on for a while.
    for (int i = 0; i < 50; ++i) {
        fSource->ReadMeterInput();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fSource->GetQueuedReadingCount(), static_cast<size_t>(GKDXWattsUpSource::kMaxQueuedReadings));
    SWattsUpReading oldest;
    ASSERT_TRUE(fSource->TakeOldestReading(&oldest));
    // The reports count up in tenths of a watt from 0. With five over the cap, numbers 0 to 4 were
    // dropped, and number 5 reads 0.5.
    EXPECT_DOUBLE_EQ(oldest.m_watts, 0.5);
}

TEST_F(WattsUpLineTest, WaitForReplyPollsByTheTimeOut) {
    // One poll stands for 10 ms, rounded down but at least one: 25 ms gives 2 polls, and 5 ms or
    // even 0 gives 1. With the fixture's 1 ms pause the 200 polls stay short.
    struct Case {
        int32_t timeoutMS;
        int32_t polls;
    } cases[] = {{5, 1}, {0, 1}, {10, 1}, {25, 2}, {2000, 200}};
    for (const Case& c : cases) {
        fSource->m_polls = 0;
        // A wait that fails must empty the caller's fields, so that an old reply is not taken for
        // a new one.
        Fields fields = {"stale"};
        EXPECT_FALSE(fSource->WaitForReply(&fields, c.timeoutMS));
        EXPECT_TRUE(fields.empty());
        EXPECT_EQ(fSource->m_polls.load(), c.polls) << c.timeoutMS;
    }
    EXPECT_FALSE(fSource->WaitForReply(nullptr, 100));
}

TEST_F(WattsUpLineTest, ReadCommandsCheckTheirReplies) {
    fPeer.SetReply("#U,R,0;", "#u,-,3,100,1000,0;");
    fPeer.SetReply("#O,R,0;", "#o,-,1,4;");
    fPeer.SetReply("#S,R,0;", "#s,-,2,0,60,1;");
    fPeer.SetReply("#C,R,0;", "#c,-,18,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1;");
    int32_t i = -1, j = -1, k = -1;
    ASSERT_TRUE(fSource->ReadUserSettings(&i, &j, &k));
    EXPECT_EQ(i, 100);
    EXPECT_EQ(j, 1000);
    EXPECT_EQ(k, 0);
    int32_t o = -1;
    ASSERT_TRUE(fSource->ReadOSetting(&o));
    EXPECT_EQ(o, 4);
    int32_t first = -1, second = -1;
    // The two settings are the reply's last two fields, 60 and 1; the 0 before them is not handed
    // out.
    ASSERT_TRUE(fSource->ReadSSettings(&first, &second));
    EXPECT_EQ(first, 60);
    EXPECT_EQ(second, 1);
    // Each flag starts as the opposite of what the reply says, so one left unwritten would show.
    bool flags[4] = {false, true, false, false};
    ASSERT_TRUE(fSource->ReadChannelSelection(flags));
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[1]);
    EXPECT_TRUE(flags[2]);
    EXPECT_TRUE(flags[3]);
    // The exact bytes show that each read command went out once, in the order of the calls, and
    // ended with "\n\r".
    EXPECT_EQ(fPeer.GetReceived(), "#U,R,0;\n\r#O,R,0;\n\r#S,R,0;\n\r#C,R,0;\n\r");
}

TEST_F(WattsUpLineTest, AReplyOfAnotherKindIsConsumedAndFails) {
    // A late memory reply meets the user-settings read.
    Send("#n,-,1,500;");
    // The read takes the oldest queued reply, finds the wrong kind and gives up without looking
    // for a later one. The caller's value stays as it was.
    int32_t i = 77;
    EXPECT_FALSE(fSource->ReadUserSettings(&i, nullptr, nullptr));
    EXPECT_EQ(i, 77);
    EXPECT_EQ(fSource->GetQueuedReplyCount(), 0u);
    // Too few fields for its kind.
    fPeer.SetReply("#O,R,0;", "#o,-,1;");
    EXPECT_FALSE(fSource->ReadOSetting(&i));
    // No reply at all.
    EXPECT_FALSE(fSource->ReadSSettings(nullptr, nullptr));
}

TEST_F(WattsUpLineTest, MemoryCapacityFlushesLeftoverReplies) {
    Send("#x,-,0;");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    fSource->ReadMeterInput();
    ASSERT_EQ(fSource->GetQueuedReplyCount(), 1u);
    fPeer.SetReply("#N,R,0;", "#n,-,1,4000;#u,-,3,1,1,1;#v,-,8;");
    int32_t records = 0;
    // The leftover "x" reply answered no one: it goes before the command is written. The replies
    // after the awaited one are discarded.
    ASSERT_TRUE(fSource->ReadMemoryCapacity(&records));
    EXPECT_EQ(records, 4000);
    EXPECT_EQ(fSource->GetQueuedReplyCount(), 0u);
}

TEST_F(WattsUpLineTest, WriteCommandsGoOutAsTheMeterWantsThem) {
    // The user settings are written ten times over for one call, the other two commands once each.
    EXPECT_TRUE(fSource->WriteUserSettings(3, 12, 0));
    EXPECT_TRUE(fSource->WriteOSetting(2));
    EXPECT_TRUE(fSource->SendLoggingModeE(5));
    // The line keeps its order, so once the last command has arrived the earlier ones have too,
    // and the record can be counted.
    ASSERT_TRUE(fPeer.WaitForCommand("#L,W,3,E,0,5;"));
    EXPECT_EQ(fPeer.CountCommand("#U,W,3,3,12,0;"), 10u);
    std::string expected;
    for (int n = 0; n < 10; ++n)
        expected += "#U,W,3,3,12,0;\n\r";
    expected += "#O,W,1,2;\n\r#L,W,3,E,0,5;\n\r";
    EXPECT_EQ(fPeer.GetReceived(), expected);
    fPeer.ClearRecord();
    EXPECT_TRUE(fSource->SendVWrite());
    ASSERT_TRUE(fPeer.WaitForCommand("#V,W,0;"));
    // This command has no "\n\r" after it. The pause gives a stray ending time to arrive before
    // the exact comparison.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(fPeer.GetReceived(), "#V,W,0;");
}

TEST_F(WattsUpLineTest, LoggingModeIWantsItsReply) {
    EXPECT_FALSE(fSource->SendLoggingModeI(100));
    // The reply that counts is an "s" record, not one with the command's own letter.
    fPeer.SetReply("#L,W,3,I,0,100;", "#s,-,3,0,100,1;");
    EXPECT_TRUE(fSource->SendLoggingModeI(100));
}

TEST_F(WattsUpLineTest, AHungUpLineMarksTheSourceAndWaitsStop) {
    TraceCapture traces;
    fPeer.CloseMaster();
    fSource->m_polls = 0;
    Fields fields;
    EXPECT_FALSE(fSource->WaitForReply(&fields, 2000));
    EXPECT_TRUE(fSource->IsTroubleReported());
    // The hang-up is noticed before the first pause; a silent but open line would have taken 200
    // polls. The counter is not reset afterwards, so the last check covers the later waits as
    // well.
    EXPECT_EQ(fSource->m_polls.load(), 0);
    // From then on no reply is awaited at all.
    EXPECT_FALSE(fSource->ReadUserSettings(nullptr, nullptr, nullptr));
    EXPECT_FALSE(fSource->WaitForReply(&fields, 2000));
    EXPECT_EQ(fSource->m_polls.load(), 0);
}
