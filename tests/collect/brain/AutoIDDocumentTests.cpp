// The auto-ID document table and its check: which lines become records, bounded lines and decoding,
// the first record of a set, document names kept inside the table's folder, and the brain's check
// that sends the matching document to the application once per start of its timer.
#include "collect/brain/GAutoIDDocumentTable.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GFileRef.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using IDs = std::vector<int32_t>;

// The autosave recovery offer the brain queues to the application at the end of its start-up.
constexpr int32_t kMsgAutoSaveRecoveryOffer = 370;

// The application: the paths of the documents it was asked to open (127).
class OpeningApplication : public TestApplication {
public:
    // Keeps the path of each open request as a string of its own, so a test can compare it after
    // the GFileRef is gone. A request without data is not recorded, and each message still goes on
    // to the base class, whose result is returned.
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgDocOpen && data != nullptr)
            opened.push_back(static_cast<const GFileRef*>(data)->GetPathName());
        return TestApplication::Message(messageID, data);
    }
    std::vector<std::wstring> opened;
};

// The table file and the document folder in the runtime support folder for the life of the test.
class StAutoIDFiles {
public:
    // Clears what an interrupted run may have left before making an empty folder, since a stale
    // table or document would change what a test finds. Removing something absent is no error for
    // these calls, while a real failure throws here and fails the test.
    StAutoIDFiles() {
        fs::remove(Table());
        fs::remove_all(Folder());
        fs::create_directories(Folder());
    }
    ~StAutoIDFiles() {
        // The overloads taking an error code do not throw. An exception leaving a destructor would
        // end the whole test program, so a failed clean-up is passed over.
        std::error_code error;
        fs::remove(Table(), error);
        fs::remove_all(Folder(), error);
    }
    // A copy would delete the table and the folder at its own end, while the first object's test
    // still uses them.
    StAutoIDFiles(const StAutoIDFiles&) = delete;
    StAutoIDFiles& operator=(const StAutoIDFiles&) = delete;

    static fs::path Support() { return fs::path(WideToUTF8String(GetRuntimeSupportFolder())); }
    static fs::path Table() { return Support() / "QPAutoIDValuesToFiles.dat"; }
    static fs::path Folder() { return Support() / "AutoIDValuesToFiles"; }
    // Joins plain strings, so it relies on the support folder's name ending in a separator. Tests
    // compare the result with the recorded path character by character, which is why it is not
    // built through fs::path.
    static std::wstring DocumentPath(const std::string& name) {
        return GetRuntimeSupportFolder() + L"AutoIDValuesToFiles/" + UTF8ToWideString(name);
    }
    void WriteTable(const std::string& text) { WriteTestFile(Table().string(), text); }
    // The parent folder is made first, so a name such as "sub/a.cmbl" works too.
    void AddDocument(const std::string& name) {
        fs::create_directories((Folder() / name).parent_path());
        WriteTestFile((Folder() / name).string(), "<doc/>");
    }
};

// A sensor whose catalogue record gives the one auto-ID on an analog or digital channel (0: none).
std::unique_ptr<GKDXSensor> SensorWithAutoID(int32_t autoID, bool digital) {
    // With autoID 5 the record is named AUTOID5 and gives one auto-ID starting at 5. With 0 the
    // count is 0 as well, which makes a sensor that has none. The ID is stored unsigned in both
    // cases: the digital channel class is what makes the brain count 3 as -3.
    SSensorRecord record;
    record.m_IDName = L"AUTOID" + std::to_wstring(autoID);
    record.m_BaseAutoID = autoID;
    record.m_NumAutoIDs = autoID == 0 ? 0 : 1;
    record.m_ChannelClass = digital ? kChannelClassDigital : kChannelClassAnalog;
    return std::make_unique<GKDXSensor>(record, 0, 1, SCalibrationRecord());
}

class AutoIDDocument : public ::testing::Test {
protected:
    // Looks up one key to learn whether the resource strings are loaded already, and loads them if
    // not. The text found is not used.
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
            OSInitResourceStrings();
    }
    // Runs while the brain and the application still exist. The message queue is not part of the
    // fixture, so messages left in it, such as the recovery offer after Initialize, would
    // otherwise reach later tests.
    void TearDown() override {
        fBrain.DeleteAllSensors();
        DeleteAllPendingMessages();
    }
    void AddSensors(const std::vector<std::pair<int32_t, bool>>& sensors) {
        for (const auto& [autoID, digital] : sensors)
            fBrain.AddSensor(SensorWithAutoID(autoID, digital));
    }

    // The order of these members matters: the brain is built last, from the address of the
    // application, and destroyed first, so that pointer stays valid for its whole life. The files
    // are removed after both.
    StAutoIDFiles fFiles;
    OpeningApplication fApp;
    GKDXBrain fBrain{&fApp};
};

} // namespace

TEST(AutoIDDocumentTable, TakesOnlyLinesWithACountNumbersAndAName) {
    // A taken line has a count from 1 to 6, that many 32-bit numbers and a quoted name that is not
    // empty. The numbers come out sorted with repeats kept: "3 5 -3 2" gives {-3, 2, 5} and "2 4
    // 4" gives {4, 4}. The smallest number is written as -2147483647 - 1 because 2147483648 does
    // not fit an int before the minus applies.
    const struct {
        const wchar_t* line;
        bool taken;
        IDs autoIDs;
        const wchar_t* name;
    } cases[] = {
        {L"3 5 -3 2 \"Motion.cmbl\"", true, {-3, 2, 5}, L"Motion.cmbl"},
        {L"  \t1 7 \"Two words.cmbl\"", true, {7}, L"Two words.cmbl"},
        {L"6 6 5 4 3 2 1 \"six\"", true, {1, 2, 3, 4, 5, 6}, L"six"},
        {L"2 4 4 \"same twice\"\r", true, {4, 4}, L"same twice"},
        {L"1 9\"a\"b\"", true, {9}, L"a"}, // the first two quotes
        {L"2 +1 -0 \"signs\"", true, {0, 1}, L"signs"},
        {L"7 1 2 3 4 5 6 7 \"seven\"", false, {}, nullptr},
        {L"0 \"none\"", false, {}, nullptr},
        {L"-1 5 \"negative count\"", false, {}, nullptr},
        {L"2 1 2 \"\"", false, {}, nullptr},
        {L"2 1 2 \"open", false, {}, nullptr},
        {L"2 1 2 no name", false, {}, nullptr},
        {L"3 1 2 \"fewer numbers\"", false, {}, nullptr},
        {L"1 99999999999 \"too big\"", false, {}, nullptr},
        {L"1 -2147483648 \"smallest\"", true, {-2147483647 - 1}, L"smallest"},
        {L"# 1 2 \"comment\"", false, {}, nullptr},
        {L"", false, {}, nullptr},
    };
    for (const auto& c : cases) {
        // A new record for each line, so nothing from the line before can make a comparison pass.
        SAutoIDDocument record;
        ASSERT_EQ(GAutoIDDocumentTable::ParseLine(c.line, &record), c.taken) << c.line;
        if (!c.taken)
            continue;
        EXPECT_EQ(record.m_autoIDs, c.autoIDs) << c.line;
        EXPECT_EQ(record.m_documentName, c.name) << c.line;
    }
}

TEST(AutoIDDocumentTable, ReadsEveryLineInOrderPassingOverLongOnes) {
    // Apart from its length this is a valid line for {8}: the name alone fills the limit, and the
    // count, the number, the spaces and the quotes add six characters. So its absence from the
    // records can come from the length alone.
    const std::wstring tooLong = L"1 8 \"" + std::wstring(GAutoIDDocumentTable::kMaxLineLength, L'x') + L"\"";
    std::wistringstream in(L"1 1 \"first\"\n"
                           L"junk\n" +
                           tooLong +
                           L"\n2 3 2 \"after the long line\"\n1 1 \"duplicate\"\n1 4 \"no line feed\"");
    GAutoIDDocumentTable table;
    {
        TraceCapture traces;
        table.Read(in);
        EXPECT_NE(traces.Text().find(L"too long"), std::wstring::npos);
    }
    std::vector<std::wstring> names;
    for (const SAutoIDDocument& record : table.GetRecords())
        names.push_back(record.m_documentName);
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"first", L"after the long line", L"duplicate", L"no line feed"}));

    // The first of two records of a set counts; a set matches only whole and in sorted order.
    ASSERT_NE(table.FindDocument({1}), nullptr);
    EXPECT_EQ(table.FindDocument({1})->m_documentName, L"first");
    EXPECT_EQ(table.FindDocument({2, 3})->m_documentName, L"after the long line");
    EXPECT_EQ(table.FindDocument({3, 2}), nullptr);
    EXPECT_EQ(table.FindDocument({2, 3, 4}), nullptr);
    // No record can have the empty set, because a line with count 0 is not taken. A brain without
    // sensors therefore matches nothing.
    EXPECT_EQ(table.FindDocument({}), nullptr);
}

TEST(AutoIDDocumentTable, ReadsAUTF8FileAndAnAbsentOneLeavesItEmpty) {
    const std::string path = MakeTestFolder("autoid_table") + "/table.dat";
    // A valid name with "ä", then one holding a byte that is no UTF-8, which still reads.
    WriteTestFile(path, "2 1 2 \"B\xC3\xA4r.cmbl\"\n1 5 \"bad \xFF byte\"\n");
    GAutoIDDocumentTable table;
    ASSERT_TRUE(table.ReadFile(Wide(path)));
    ASSERT_EQ(table.GetRecords().size(), 2u);
    // The bytes C3 A4 are one character: the low bits 3 and 24 hex join to E4.
    EXPECT_EQ(table.GetRecords()[0].m_documentName, L"B\u00e4r.cmbl");
    EXPECT_EQ(table.GetRecords()[1].m_documentName, L"bad \uFFFD byte");

    EXPECT_FALSE(table.ReadFile(Wide(path + ".missing")));
    EXPECT_TRUE(table.GetRecords().empty()) << "a second read replaces the table";
}

TEST(AutoIDDocumentTable, DocumentNamesStayInsideTheFolder) {
    const fs::path root = MakeTestFolder("autoid_paths");
    const fs::path folder = root / "AutoIDValuesToFiles";
    fs::create_directories(folder / "sub");
    WriteTestFile((folder / "Lab.cmbl").string(), "x");
    WriteTestFile((folder / "sub" / "Deep.cmbl").string(), "x");
    WriteTestFile((root / "Outside.cmbl").string(), "x");
    // These two links have names without ".." and still lead out of the folder, one as a file and
    // one as a directory, so looking at the text of a name is not enough to refuse them. The third
    // link ends inside and is accepted.
    fs::create_symlink(root / "Outside.cmbl", folder / "LinkOut.cmbl");
    fs::create_symlink(root, folder / "up");
    fs::create_symlink(folder / "Lab.cmbl", folder / "LinkIn.cmbl");
    const std::wstring base = Wide(folder.string());

    const struct {
        const wchar_t* name;
        bool opens;
    } cases[] = {
        {L"Lab.cmbl", true},      {L"sub/Deep.cmbl", true},    {L"sub/../Lab.cmbl", false},
        {L"LinkIn.cmbl", true},   {L"../Outside.cmbl", false}, {L"sub/../../Outside.cmbl", false},
        {L"LinkOut.cmbl", false}, {L"up/Outside.cmbl", false}, {L"missing.cmbl", false},
    };
    for (const auto& c : cases) {
        TraceCapture traces;
        // An empty result means refused. An accepted name comes back as base, slash and name with
        // links left as they are: LinkIn.cmbl gives the link's own path, not that of Lab.cmbl.
        // "sub/../Lab.cmbl" is refused although it would end inside.
        const std::wstring path = GAutoIDDocumentTable::ResolveDocumentPath(base, c.name);
        EXPECT_EQ(path.empty(), !c.opens) << c.name;
        if (c.opens)
            EXPECT_EQ(path, base + L"/" + c.name);
        else
            EXPECT_NE(traces.Text().find(c.name), std::wstring::npos) << "refused with a trace: " << c.name;
    }
    TraceCapture traces;
    // This file exists, so the refusal is due to the absolute name and not to a missing file.
    const std::wstring absolute = Wide((root / "Outside.cmbl").string());
    EXPECT_EQ(GAutoIDDocumentTable::ResolveDocumentPath(base, absolute), L"");
    // The length 10 is needed: eight characters, the null and the x. Without it the string would
    // end at the null and be plain Lab.cmbl, which opens.
    EXPECT_EQ(GAutoIDDocumentTable::ResolveDocumentPath(base, std::wstring(L"Lab.cmbl\0x", 10)), L"");
}

TEST_F(AutoIDDocument, TheExactSetOfConnectedSensorsOpensItsDocument) {
    // 2 and 5 on analog channels and 3 on a digital one are {-3, 2, 5}: the unsigned line is
    // passed over, and of two lines for the set the first counts.
    fFiles.WriteTable("3 3 2 5 \"Unsigned.cmbl\"\n"
                      "3 5 -3 2 \"Signed.cmbl\"\n"
                      "3 -3 5 2 \"Second.cmbl\"\n");
    fFiles.AddDocument("Unsigned.cmbl");
    fFiles.AddDocument("Signed.cmbl");
    fFiles.AddDocument("Second.cmbl");
    fBrain.ReadAutoIDDocumentTable();
    ASSERT_EQ(fBrain.GetAutoIDDocumentTable().GetRecords().size(), 3u);
    // Added out of order, as 5, -3 and 2, so the match depends on the brain sorting the set before
    // it looks it up.
    AddSensors({{5, false}, {3, true}, {2, false}});

    fBrain.StartOpenAutoIDFileTimer();
    // Called directly in place of waiting for the timer to fire.
    fBrain.OpenAutoIDDocument();
    EXPECT_EQ(fApp.opened, std::vector<std::wstring>{StAutoIDFiles::DocumentPath("Signed.cmbl")});
    EXPECT_EQ(fBrain.GetOpenAutoIDFileTimer(), nullptr) << "the check runs once per start";
}

TEST_F(AutoIDDocument, AnySensorTheLineDoesNotListPreventsTheMatch) {
    fFiles.WriteTable("2 2 5 \"Pair.cmbl\"\n");
    fFiles.AddDocument("Pair.cmbl");
    fBrain.ReadAutoIDDocumentTable();
    const struct {
        std::vector<std::pair<int32_t, bool>> sensors;
        bool opens;
    } cases[] = {
        {{{2, false}, {5, false}}, true},
        {{{2, false}, {5, false}, {7, false}}, false},
        {{{2, false}, {5, false}, {0, false}}, false}, // a sensor without auto-ID counts as 0
        {{{2, false}, {5, true}}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        // Sensors and recorded paths would add up from case to case. The table stays the same
        // throughout, and the check works here without its timer having been started.
        fBrain.DeleteAllSensors();
        fApp.opened.clear();
        AddSensors(c.sensors);
        fBrain.OpenAutoIDDocument();
        EXPECT_EQ(fApp.opened.size(), c.opens ? 1u : 0u) << c.sensors.size() << " sensors";
    }
}

TEST_F(AutoIDDocument, ANameLeadingOutOfTheFolderIsRefused) {
    // The document really exists next to the folder, so it is its place that gets it refused. The
    // fixture's clean-up does not cover it, hence the removal at the end.
    WriteTestFile((StAutoIDFiles::Support() / "Elsewhere.cmbl").string(), "<doc/>");
    fFiles.WriteTable("1 4 \"../Elsewhere.cmbl\"\n1 4 \"Fine.cmbl\"\n");
    fFiles.AddDocument("Fine.cmbl");
    fBrain.ReadAutoIDDocumentTable();
    AddSensors({{4, false}});
    {
        TraceCapture traces;
        fBrain.OpenAutoIDDocument();
        EXPECT_NE(traces.Text().find(L"../Elsewhere.cmbl"), std::wstring::npos);
    }
    EXPECT_TRUE(fApp.opened.empty()) << "only the first match counts, and it is refused";
    fs::remove(StAutoIDFiles::Support() / "Elsewhere.cmbl");
}

TEST_F(AutoIDDocument, InitializeReadsTheTableAndAnAbsentOneOpensNothing) {
    // Must be written before Initialize, which reads it. The document itself is not needed, as
    // nothing is opened from this record.
    fFiles.WriteTable("1 6 \"Six.cmbl\"\n");
    fBrain.Initialize();
    ASSERT_EQ(fBrain.GetAutoIDDocumentTable().GetRecords().size(), 1u);
    EXPECT_TRUE(IsMessageIdQueued(kMsgAutoSaveRecoveryOffer));

    fs::remove(StAutoIDFiles::Table());
    fBrain.ReadAutoIDDocumentTable();
    EXPECT_TRUE(fBrain.GetAutoIDDocumentTable().GetRecords().empty());
    AddSensors({{6, false}});
    fBrain.OpenAutoIDDocument();
    EXPECT_TRUE(fApp.opened.empty());
}

TEST_F(AutoIDDocument, OpeningAFileStopsTheTimerSoNoCheckFollows) {
    fBrain.StartOpenAutoIDFileTimer();
    const GKRXTimer* timer = fBrain.GetOpenAutoIDFileTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetPeriod(), 5000);
    EXPECT_EQ(timer->GetMessage(), kMsgKDXOpenAutoIDFile);
    // A document opened meanwhile sends 306.
    fBrain.Message(kMsgKDXStopOpenAutoIDFileTimer, nullptr);
    EXPECT_EQ(fBrain.GetOpenAutoIDFileTimer(), nullptr);

    // Starting it again while it runs is a caller's fault, reported; the timer starts afresh.
    fBrain.StartOpenAutoIDFileTimer();
    // Made after the first start, so the one assertion counted belongs to the second.
    StRecordAssertions assertions;
    fBrain.StartOpenAutoIDFileTimer();
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_NE(fBrain.GetOpenAutoIDFileTimer(), nullptr);
    fBrain.StopAllActivity();
    EXPECT_EQ(fBrain.GetOpenAutoIDFileTimer(), nullptr);
}
