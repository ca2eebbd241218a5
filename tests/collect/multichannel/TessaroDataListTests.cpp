// The older interface's data lists over the scripted interface: the archive of the column
// descriptions written as the last list (replacing an older archive, keeping any other list), read
// back record for record, and refused when its version, its replies or its sizes are wrong.
#include "TessaroHandlerFixture.h"
#include "TessaroRemoteInterface.h"

#include "collect/brain/SRemoteColumnInfo.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "devices/GTessaroCommon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Equality of two records is judged on this text, so a field that WriteRemoteColumnInfo leaves out
// would go uncompared.
std::wstring Text(const SRemoteColumnInfo& record) {
    std::wostringstream out;
    WriteRemoteColumnInfo(out, record);
    return out.str();
}

// One time column with its calibration fields left at their defaults and one calibrated data
// column. The coefficients -12.5 and 0.0625 are exact in binary, so a round trip through text need
// not lose anything.
std::vector<SRemoteColumnInfo> TwoRecords() {
    SRemoteColumnInfo time;
    time.m_name = L"Time";
    time.m_shortName = L"t";
    time.m_units = L"s";
    time.m_bTimeColumn = true;
    time.m_bIndependentColumn = true;
    time.m_bSampleAtZero = true;
    SRemoteColumnInfo temperature;
    // The euro sign is code 8364, more than a byte holds, so a store that narrowed characters to
    // bytes would fail the read back.
    temperature.m_name = L"Temperatur \u00e9\u20ac";
    temperature.m_shortName = L"T";
    temperature.m_units = L"\u00b0C";
    temperature.m_calibrationType = 1;
    temperature.m_k0 = -12.5;
    temperature.m_k1 = 0.0625;
    temperature.m_places = 2;
    temperature.m_bDependentColumn = true;
    return {time, temperature};
}

// The values of an archive whose texts are those given.
std::vector<double> ArchiveOf(double version, const std::vector<std::wstring>& texts,
                              bool terminateLast = true) {
    // The version leads, then each text as character codes closed by a 0: version 1.1 with "ab"
    // gives 1.1, 97, 98, 0.
    std::vector<double> values{version};
    for (size_t i = 0; i < texts.size(); ++i) {
        for (wchar_t c : texts[i])
            values.push_back(static_cast<double>(c));
        // Only the last text can lose its 0. The earlier ones keep theirs, since nothing else
        // separates two records.
        if (terminateLast || i + 1 < texts.size())
            values.push_back(0.0);
    }
    return values;
}

class TessaroDataListTest : public TessaroHandlerFixture {
protected:
    void SetUp() override {
        TessaroHandlerFixture::SetUp();
        // The base SetUp creates the device, so the interface model can be attached only after it.
        fInterface.Attach(fDevice);
    }
    // The interface model and what the test's responders hold go before the source's last commands.
    void TearDown() override {
        // An empty responder lets go of closures that capture the test. fInterface is destroyed
        // before the base's fBrain, which owns the source, so nothing may call into the model
        // after that.
        fDevice->SetResponder({});
        TessaroHandlerFixture::TearDown();
    }
    TessaroRemoteInterface fInterface;
};

} // namespace

// Only the last list is looked at, and both header numbers must match exactly and in order for it
// to be deleted. An archive further up stays, so {archive, other} ends as three lists with the new
// archive third.
TEST_F(TessaroDataListTest, TheArchiveBecomesTheLastListAndReplacesOnlyAnOlderArchive) {
    struct Case {
        const char* what;
        std::vector<TessaroRemoteInterface::SList> before;
        std::vector<int32_t> deleted;
        size_t archiveList;
    };
    // The pair 1.23456 and 9.87654 marks an archive. The values behind it play no part in the
    // choice.
    const TessaroRemoteInterface::SList other{2.0, 3.0, {5.0}, true};
    const TessaroRemoteInterface::SList archive{1.23456, 9.87654, {1.1, 0.0}, true};
    const Case cases[] = {
        {"no lists", {}, {}, 1},
        {"an archive last of three", {other, other, archive}, {3}, 3},
        {"an archive not last", {archive, other}, {}, 3},
        {"headers differing in a digit", {other, {1.23457, 9.87654, {}, true}}, {}, 3},
        {"headers swapped", {other, {9.87654, 1.23456, {}, true}}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one source and one model, so lists, deletions and writes are all set
        // anew before each.
        fInterface.fLists = c.before;
        fInterface.fDeleted.clear();
        fDevice->ClearWrites();
        ASSERT_EQ(fSource->ArchiveRemoteColumnInformation(TwoRecords()), 0);
        EXPECT_EQ(fInterface.fDeleted, c.deleted);
        ASSERT_EQ(fInterface.fLists.size(), c.archiveList);
        const TessaroRemoteInterface::SList& written = fInterface.fLists.back();
        EXPECT_EQ(written.a, 1.23456);
        EXPECT_EQ(written.b, 9.87654);
        EXPECT_TRUE(written.finished);
        // Each deletion and the creation came right after their guards.
        const std::vector<std::string> writes = fDevice->GetWrites();
        for (size_t i = 0; i < writes.size(); ++i) {
            // A search from the end limited to position 0 is a "starts with" test, here for the
            // delete command (201,11,911) and the create command (201,941).
            if (writes[i].rfind("s{201,11,911,", 0) == 0 || writes[i].rfind("s{201,941,", 0) == 0) {
                ASSERT_GT(i, 0U);
                // Character 7 tells the two apart: "s{201,11,911," has a 1 there and "s{201,941,"
                // has a 4. The assertion before it keeps i - 1 from wrapping round at the first
                // write.
                EXPECT_EQ(writes[i - 1], writes[i][7] == '1' ? MakeDataListDeleteGuardCommand()
                                                             : MakeDataListCreateGuardCommand());
            }
        }
    }
}

TEST_F(TessaroDataListTest, RecordsReadBackEqualThoseWritten) {
    // A list in front makes the archive number 2, so a read that assumed list 1 would fail.
    fInterface.AddList(2.0, 3.0, {1.0});
    ASSERT_EQ(fSource->ArchiveRemoteColumnInformation(TwoRecords()), 0);
    // The values: the version, then each record's characters and a 0.
    const std::vector<SRemoteColumnInfo> records = TwoRecords();
    // The stored numbers are checked before the read back. Otherwise the same mistake in writing
    // and reading would cancel out.
    EXPECT_EQ(fInterface.fLists.back().values, ArchiveOf(1.1, {Text(records[0]), Text(records[1])}));

    std::vector<SRemoteColumnInfo> read;
    ASSERT_EQ(fSource->GetArchivedRemoteColumnInformation(&read), 0);
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(Text(read[0]), Text(records[0]));
    EXPECT_EQ(Text(read[1]), Text(records[1]));
}

TEST_F(TessaroDataListTest, StoresGoInCommandsOfFortyValuesFromPositionOne) {
    fInterface.AddList(2.0, 3.0, std::vector<double>(81, 0.0));
    fDevice->ClearWrites();
    // The arguments after 942 are the list, the position of the first value counted from 1, then
    // the values in order.
    ASSERT_EQ(fSource->SetDataListValues(1, {1.1, 97, 98, 0}), 0);
    EXPECT_EQ(fDevice->GetWrites(), (std::vector<std::string>{"s{201,942,1,1,1.1,97,98,0}\r"}));

    fInterface.fStores.clear();
    std::vector<double> many(81);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<double>(i + 1);
    ASSERT_EQ(fSource->SetDataListValues(1, many), 0);
    // Each store is noted as its list and first position: 81 values go as 40, 40 and 1, starting
    // at 1, 41 and 81.
    EXPECT_EQ(fInterface.fStores, (std::vector<std::vector<double>>{{1, 1}, {1, 41}, {1, 81}}));
    // Every value differs from its neighbours, so a block stored at the wrong place would show
    // here.
    EXPECT_EQ(fInterface.fLists[0].values, many);
    // Storing no values counts as a failure, not as a success with nothing to do.
    EXPECT_EQ(fSource->SetDataListValues(1, {}), -1);
}

TEST_F(TessaroDataListTest, ReadingAnArchiveTakesOnlyWholeRecordsOfVersionOnePointOne) {
    struct Case {
        const char* what;
        std::vector<double> values;
        int32_t result;
        std::vector<std::wstring> names;
    };
    // An unfinished last record is dropped without an error, while a wrong version fails the whole
    // read. A surrogate, a code past 0x10FFFF, a negative and two noncharacters each become
    // U+FFFD, and 65.7 is cut to 65, the letter A.
    const Case cases[] = {
        {"the two letters a and b", {1.1, 97, 98, 0}, 0, {L"ab"}},
        {"version 1.0", ArchiveOf(1.0, {L"ab"}), -1, {}},
        {"a missing terminator", ArchiveOf(1.1, {L"one", L"two"}, false), 0, {L"one"}},
        {"only the version", {1.1}, 0, {}},
        {"codes that are no characters",
         {1.1, 0xD800, 0x110000, -5, 0xFFFE, 0x1FFFF, 65.7, 0},
         0,
         {L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDA"}},
        {"line breaks normalized", {1.1, 'x', '\r', '\n', 'y', 0}, 0, {L"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the lists cleared, the archive added next is both list 1 and the last list, the one
        // that is read.
        fInterface.fLists.clear();
        fInterface.AddArchive(c.values);
        std::vector<SRemoteColumnInfo> read;
        EXPECT_EQ(fSource->GetArchivedRemoteColumnInformation(&read), c.result);
        std::vector<std::wstring> names;
        for (const SRemoteColumnInfo& record : read)
            names.push_back(record.m_name);
        EXPECT_EQ(names, c.names);
    }
    // The normalized line break made the second line the short name.
    fInterface.fLists.clear();
    // CR LF has to count as one line break. Taken as two, y would no longer stand on the second
    // line.
    fInterface.AddArchive({1.1, 'x', '\r', '\n', 'y', 0});
    std::vector<SRemoteColumnInfo> read;
    ASSERT_EQ(fSource->GetArchivedRemoteColumnInformation(&read), 0);
    ASSERT_EQ(read.size(), 1U);
    EXPECT_EQ(read[0].m_shortName, L"y");
}

TEST_F(TessaroDataListTest, ALastListThatIsNoArchiveGivesNoRecordsAndSucceeds) {
    // The content is a valid archive and only the header differs, so the header alone decides. The
    // values are not even requested.
    fInterface.AddList(2.0, 3.0, ArchiveOf(1.1, {L"ab"}));
    std::vector<SRemoteColumnInfo> read;
    EXPECT_EQ(fSource->GetArchivedRemoteColumnInformation(&read), 0);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(fDevice->CountWrites(MakeDataListValuesRequest(1)), 0U);
}

TEST_F(TessaroDataListTest, ShortRepliesFailAndDeleteNothing) {
    fInterface.AddList(2.0, 3.0);
    fInterface.AddArchive(ArchiveOf(1.1, {L"ab"}));
    // The count is the fifth number and is present here as 2, yet the reply must be refused for
    // its length. Both lengths fit 14 characters a number plus 5: 5 numbers make 75 and 8 make
    // 117.
    const std::string shortBlock = TessaroRemoteInterface::Block({0, 0, 0, 0, 2}); // 75 of 117

    fDevice->QueueReply(kTessaroDataListCountQuery, shortBlock);
    // 77 is a marker: a failed call must leave the caller's value as it was.
    int32_t count = 77;
    EXPECT_EQ(fSource->GetNumberOfDataLists(&count), -1);
    EXPECT_EQ(count, 77);

    fDevice->QueueReply(kTessaroDataListCountQuery, shortBlock);
    fDevice->ClearWrites();
    EXPECT_EQ(fSource->ArchiveRemoteColumnInformation(TwoRecords()), -1);
    // The count is asked before anything else, so its failure leaves this query as the only write,
    // with no guard, deletion or creation.
    EXPECT_EQ(fDevice->GetWrites(), (std::vector<std::string>{kTessaroDataListCountQuery}));
    EXPECT_EQ(fInterface.fLists.size(), 2U);

    // The cut reply still shows a readable 4, which is even the true size of the archive (1.1, 97,
    // 98, 0). It is refused all the same for being incomplete.
    fDevice->QueueReply(MakeDataListSizeRequest(2), "{   4.00000E+00");
    int32_t size = 77;
    EXPECT_EQ(fSource->GetDataListSize(2, &size), -1);
    EXPECT_EQ(size, 77);
    fDevice->QueueReply(MakeDataListSizeRequest(2), "{   4.00000E+00");
    std::vector<SRemoteColumnInfo> read;
    EXPECT_EQ(fSource->GetArchivedRemoteColumnInformation(&read), -1);
    EXPECT_TRUE(read.empty());

    fDevice->QueueReply(MakeDataListHeaderRequest(2), TessaroRemoteInterface::Block({1.23456}));
    // Unlike the count and size calls, this one does write its output on failure, so it starts as
    // true to show the reset to false.
    bool isArchive = true;
    EXPECT_EQ(fSource->CheckForSpecialDataList(2, &isArchive), -1);
    EXPECT_FALSE(isArchive);
}

TEST_F(TessaroDataListTest, CountsAndSizesAreBoundedBeforeAnyRead) {
    // 1000 lists are still accepted and 2.9 is cut to 2. NAN needs a case of its own, because
    // comparisons such as < and > are false for it and a plain range test can let it through.
    const struct {
        double count;
        int32_t result;
    } counts[] = {{1e9, -1}, {-1, -1}, {NAN, -1}, {1000, 0}, {2.9, 0}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.count);
        fDevice->QueueReply(kTessaroDataListCountQuery,
                            TessaroRemoteInterface::Block({0, 0, 0, 0, c.count, 0, 0, 0}));
        int32_t count = -7;
        EXPECT_EQ(fSource->GetNumberOfDataLists(&count), c.result);
        // The cast is made only for accepted counts, since converting NAN to an integer is
        // undefined.
        EXPECT_EQ(count, c.result == 0 ? static_cast<int32_t>(c.count) : -7);
    }
    fInterface.AddArchive(ArchiveOf(1.1, {L"ab"}));
    fDevice->SetReply(MakeDataListSizeRequest(1), TessaroRemoteInterface::Block({1e9}));
    fDevice->ClearWrites();
    std::vector<SRemoteColumnInfo> read;
    EXPECT_EQ(fSource->GetArchivedRemoteColumnInformation(&read), -1);
    // The size is refused before a values request goes out, so a wild size costs neither memory
    // nor traffic.
    EXPECT_EQ(fDevice->CountWrites(MakeDataListValuesRequest(1)), 0U);
    std::vector<double> values{1.0};
    // One value over the limit fails and leaves the caller's list with its old content.
    EXPECT_EQ(fSource->GetDataListValues(1, kMaxTessaroDataListValues + 1, &values), -1);
    EXPECT_EQ(values, std::vector<double>{1.0});
}

TEST_F(TessaroDataListTest, TheReadinessWaitEndsOnZeroOrAfterThreeMinutes) {
    // The wait reads the test's clock, so three minutes can pass without real waiting.
    fSource->SetDataListClock([this]() { return fClock.Milliseconds(); });
    // A short reply says nothing: the next one is waited for.
    fDevice->QueueReply(kTessaroBareRead, "{ 0");
    fDevice->ClearWrites();
    EXPECT_EQ(fSource->WaitForDataListsReady(), 0);
    // One request got the short reply and the second a full reply of zero, which ended the wait.
    EXPECT_EQ(fDevice->CountWrites(kTessaroBareRead), 2U);

    // Busy for three minutes: the clock moves a second a request.
    fDevice->SetResponder([this](const std::string& command) {
        // Other commands get an empty string here. Only the bare read moves the clock, and its 3,
        // being other than zero, means not ready.
        if (command != kTessaroBareRead)
            return std::string();
        fClock.Advance(1.0);
        return TessaroRemoteInterface::Block({3});
    });
    fDevice->ClearWrites();
    EXPECT_EQ(fSource->WaitForDataListsReady(), -1);
    // At a second a request, three minutes are 180 requests. The two more allowed leave room for
    // how the limit is compared and for a last look.
    EXPECT_GE(fDevice->CountWrites(kTessaroBareRead), 180U);
    EXPECT_LE(fDevice->CountWrites(kTessaroBareRead), 182U);

    // A full reply without a number is unreadable.
    fDevice->SetResponder([](const std::string&) { return std::string("{               }\r\n"); });
    // The result is the same -1 as for a timeout, so a caller can't tell the two apart.
    EXPECT_EQ(fSource->WaitForDataListsReady(), -1);
}

TEST_F(TessaroDataListTest, AFailedDeviceEndsTheArchiveWrite) {
    fInterface.AddArchive(ArchiveOf(1.1, {L"ab"}));
    fDevice->Vanish();
    // Any negative code will do here. What matters is that the old archive is still in place after
    // the failure.
    EXPECT_LT(fSource->ArchiveRemoteColumnInformation(TwoRecords()), 0);
    EXPECT_EQ(fInterface.fLists.size(), 1U);
    std::vector<SRemoteColumnInfo> read;
    EXPECT_LT(fSource->GetArchivedRemoteColumnInformation(&read), 0);
    EXPECT_TRUE(read.empty());
}
