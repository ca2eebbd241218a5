// Loading the resource files of the runtime support folder, and the text services of support-file
// readers: lines, line ends, menu resource ids and the support-file locations.
#include "TestSupport.h"

#include "core/GFileRef.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The markers the loading rewrites every text with.
const std::string kMarkers = "IDSX_AMPERSAND_SUB \"~\"\nIDSX_OK_DONE_SUB \"{OK}\"\n"
                             "IDSX_OK_REPLACEMENT \"OK\"\nIDSX_APPNAME_SUB \"{APP}\"\n";

// Each test gets its own top-level folder whose support folder holds the files the test writes.
class ResourceLoadTest : public testing::Test {
protected:
    // The table is cleared after the folder is switched, so that the first lookup of the test
    // loads from the new folder and not from texts already in memory.
    void SetUp() override {
        fOldTop = OSGetTopLevelFolder();
        fTop = MakeTestFolder("top") + "/";
        fSupport = fTop + "Linux/KRXSupport/";
        std::filesystem::create_directories(fSupport);
        OSSetTopLevelFolder(Wide(fTop));
        ClearStringTable();
    }
    // Clearing matters here too: otherwise later tests would go on reading this test's texts.
    void TearDown() override {
        ClearStringTable();
        OSSetTopLevelFolder(fOldTop);
    }
    void WriteSupportFile(const std::string& name, const std::string& bytes) {
        WriteTestFile(fSupport + name, bytes);
    }
    // Two keys appear in more than one file, in different order and with different texts, so a
    // result shows which file it came from.
    void WriteAllSupportFiles() {
        WriteSupportFile("LocalizableStrings.txt",
                         "IDSX_ORDER \"localizable\"\nIDSX_SETTING \"localizable\"\n");
        WriteSupportFile("UserSettings.txt", "IDSX_SETTING \"settings\"\nIDSX_ORDER \"settings\"\n");
        WriteSupportFile("EnglishStrings.txt", "IDSX_ORDER \"english\"\n" + kMarkers);
    }

    std::wstring fOldTop;
    // fTop and fSupport end with a slash, because file names are simply appended to them.
    std::string fTop;
    std::string fSupport;
};

TEST_F(ResourceLoadTest, FirstLookupLoadsTheFilesAndTheLastReadWins) {
    WriteAllSupportFiles();
    EXPECT_EQ(GetStringByKey(L"IDSX_ORDER"), L"english");
    EXPECT_EQ(GetStringByKey(L"IDSX_SETTING"), L"settings");
    // Repeated keys keep their own entries and the lookup finds the last. IDSX_SETTING stands at
    // index 1 from the first file and at 2 from the second, so 2 is the answer, while index 0
    // still holds the overruled text. The length is 2 + 2 + 5 = 9, the 5 being one text and the
    // four markers.
    EXPECT_EQ(GetStringIndexByKey(L"IDSX_SETTING"), 2u);
    EXPECT_EQ(GetStringByIndex(0), L"localizable");
    EXPECT_EQ(GetStringTableLength(), 9u);
}

TEST_F(ResourceLoadTest, TextsAreRewrittenForTheUserInterface) {
    // A doubled backslash in these literals is a single one in the file, so \\n writes a backslash
    // and an n, which the loading turns into a line break.
    WriteSupportFile("LocalizableStrings.txt", "IDSX_AMPERSAND_SUB \"~\"\n"
                                               "IDSX_OK_DONE_SUB \"{OK}\"\n"
                                               "IDSX_OK_REPLACEMENT \"Done\"\n"
                                               "IDSX_APPNAME_SUB \"{APP}\"\n"
                                               "IDSX_R_MNEMONIC \"~Open {APP}\"\n"
                                               "IDSX_R_OK \"Press {OK} to close\"\n"
                                               "IDSX_R_ESCAPE \"20&#176;C\"\n"
                                               "IDSX_R_LINES \"first\\nsecond\"\n"
                                               "IDSX_R_BACKSLASH_BREAK \"one\\\\ntwo\"\n"
                                               "IDSX_R_ESCAPED_BREAK \"a&#92;nb\"\n"
                                               "IDSX_R_EARLIER \"<IDSX_R_MNEMONIC>!\"\n"
                                               "IDSX_R_LATER \"[<IDSX_R_TAIL>]\"\n"
                                               "IDSX_R_SELF \"loop <IDSX_R_SELF>\"\n"
                                               "IDSX_R_TAIL \"~tail\\nend\"\n");
    // Empty files are enough: they add no texts, but a missing one would be reported in a message
    // box.
    WriteSupportFile("UserSettings.txt", "");
    WriteSupportFile("EnglishStrings.txt", "");

    struct SCase {
        const wchar_t* key;
        const wchar_t* text;
    };
    // The order of the steps shows in the results. &#92; becomes a backslash early enough to form
    // a line break with the n after it. Of two backslashes before an n, the first stays and the
    // second makes the break. A text that refers to itself is filled in once, and the inner
    // reference is left as it stands, so the loading ends.
    const SCase cases[] = {
        {L"IDSX_R_MNEMONIC", L"_Open Datrion Pro"},
        {L"IDSX_R_OK", L"Press Done to close"},
        {L"IDSX_R_ESCAPE", L"20\u00B0C"},
        {L"IDSX_R_LINES", L"first\r\nsecond"},
        {L"IDSX_R_BACKSLASH_BREAK", L"one\\\r\ntwo"},
        {L"IDSX_R_ESCAPED_BREAK", L"a\r\nb"},
        {L"IDSX_R_EARLIER", L"_Open Datrion Pro!"},
        // A reference to a text further down gets that text rewritten as well.
        {L"IDSX_R_LATER", L"[_tail\r\nend]"},
        {L"IDSX_R_SELF", L"loop loop <IDSX_R_SELF>"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(GetStringByKey(c.key), c.text) << std::string(c.key, c.key + wcslen(c.key));
}

// Only the mnemonic marker a text was written with marks a mnemonic of a label: the underscores it
// was written with show, in texts with the marker and without it alike.
TEST_F(ResourceLoadTest, ALabelMarksOnlyTheMarkersMnemonicAndShowsItsUnderscores) {
    // In a mnemonic label one underscore marks the next letter and two show a single underscore.
    // "Save ~as x_y" must therefore become "Save _as x__y": the marker's underscore stays single
    // and the written one is doubled. The last entry shows that a mark comes along with a text
    // taken in by reference.
    WriteSupportFile("LocalizableStrings.txt", kMarkers + "IDSX_L_PLAIN \"Open\"\n"
                                                          "IDSX_L_MARKED \"~Open\"\n"
                                                          "IDSX_L_LITERAL \"Fi_le\"\n"
                                                          "IDSX_L_BOTH \"Save ~as x_y\"\n"
                                                          "IDSX_L_REFERENCE \"<IDSX_L_MARKED> {APP}\"\n");
    WriteSupportFile("UserSettings.txt", "");
    WriteSupportFile("EnglishStrings.txt", "");
    const struct {
        const wchar_t* key;
        const wchar_t* label;
    } cases[] = {
        {L"IDSX_L_PLAIN", L"Open"},
        {L"IDSX_L_MARKED", L"_Open"},
        {L"IDSX_L_LITERAL", L"Fi__le"},
        {L"IDSX_L_BOTH", L"Save _as x__y"},
        {L"IDSX_L_REFERENCE", L"_Open Datrion Pro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OSMnemonicLabelText(GetStringByKey(c.key)), c.label)
            << std::string(c.key, c.key + wcslen(c.key));
    // A text of no table entry (a name the person gave) shows each of its underscores.
    EXPECT_EQ(OSMnemonicLabelText(L"run_1 _a"), L"run__1 __a");
}

TEST_F(ResourceLoadTest, MissingFileIsReportedAndTheProgramGoesOn) {
    WriteSupportFile("LocalizableStrings.txt", kMarkers + "IDSX_KEPT \"kept\"\n");
    WriteSupportFile("EnglishStrings.txt", "IDSX_ALSO \"also\"\n");
    StScriptMessageBoxes boxes;
    // Only the first lookup is captured, because that is the one that loads the files and writes
    // the trace.
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetStringByKey(L"IDSX_KEPT"), L"kept");
    std::string trace = testing::internal::GetCapturedStderr();
    // This text is in the file read after the missing one, so the load went on past the gap.
    EXPECT_EQ(GetStringByKey(L"IDSX_ALSO"), L"also");

    std::wstring missing = Wide(fSupport) + L"UserSettings.txt";
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message,
              L"Error opening support file: " + missing + L"\nLooked for in: " + GetRuntimeSupportFolder() +
                  L" and " + Wide(fTop) + L"Support/" +
                  L"\nYour installation may be corrupted. Please reinstall this software.");
    EXPECT_NE(trace.find("Error opening support file: "), std::string::npos);
    EXPECT_EQ(MissingResourceFiles(), boxes.Requests()[0].message);
}

// Without the support files the installation is told once, naming the first missing file and where
// it was looked for; every key then reads as its own name, traced without a message of its own.
TEST_F(ResourceLoadTest, LoadThatReadNothingIsToldOnce) {
    StScriptMessageBoxes boxes;
    testing::internal::CaptureStderr();
    // One key is asked for twice and the others differ, yet the single message box must stay the
    // only one.
    for (const wchar_t* key : {L"IDSX_ANY", L"IDSX_ANY", L"IDSX_CANT_OPEN_MENUS_FILE", L"LINUXSX_IDD_X_W"})
        EXPECT_EQ(GetStringByKey(key), key);
    const std::string trace = testing::internal::GetCapturedStderr();
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(Wide(fSupport) + L"LocalizableStrings.txt\n"),
              std::wstring::npos);
    EXPECT_NE(boxes.Requests()[0].message.find(L"Looked for in: " + GetRuntimeSupportFolder()),
              std::wstring::npos);
    EXPECT_NE(trace.find("Bad Key: IDSX_CANT_OPEN_MENUS_FILE"), std::string::npos);
    // A table read again whole reports a missing key as before.
    ClearStringTable();
    // Clearing the table also forgets the recorded message, so a later load starts with nothing
    // reported.
    EXPECT_TRUE(MissingResourceFiles().empty());
}

TEST_F(ResourceLoadTest, ThreadsMakingTheFirstLookupTogetherSeeTheWholeTable) {
    std::string many;
    // The many entries stretch the load so that the threads are likely to overlap it. The text
    // they ask for is in the last file, so a thread let in too early would not find it.
    for (int i = 0; i < 2000; ++i)
        many += "IDSX_FILL_" + std::to_string(i) + " \"fill\"\n";
    WriteSupportFile("LocalizableStrings.txt", kMarkers + many);
    WriteSupportFile("UserSettings.txt", "");
    WriteSupportFile("EnglishStrings.txt", "IDSX_ORDER \"english\"\n");
    std::vector<std::thread> threads;
    std::vector<std::wstring> seen(8);
    // The vector has its full size beforehand and each thread writes only its own element, so no
    // lock is needed. The index is captured by value because the loop goes on changing it.
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([t, &seen] { seen[t] = GetStringByKey(L"IDSX_ORDER"); });
    // The results may be read only after every thread has been joined.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(seen, std::vector<std::wstring>(8, L"english"));
}

// A line feed ends a line rather than separating two, so "a\nb\n" has two lines and an empty input
// has none. Carriage returns vanish wherever they stand: "x\ry" reads as "xy".
TEST(ReadLineFromStream, SplitsAtLineFeedsAndDropsCarriageReturns) {
    struct SCase {
        const wchar_t* input;
        std::vector<std::wstring> lines;
    };
    const SCase cases[] = {
        {L"a\r\nb", {L"a", L"b"}},
        {L"a\nb\n", {L"a", L"b"}},
        {L"a\n\nb", {L"a", L"", L"b"}},
        {L"\n", {L""}},
        {L"", {}},
        {L"x\ry\r\n", {L"xy"}},
    };
    for (const SCase& c : cases) {
        std::wistringstream stream(c.input);
        std::vector<std::wstring> lines;
        std::wstring line;
        while (ReadLineFromStream(stream, line))
            lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << lines.size();
    }
}

// Carriage returns in a row count as one break, together with a line feed right after them, so
// "a\r\r\nb" has one. Each line feed makes its own break, so "a\n\nb" keeps its empty line.
TEST(NormalizeLineEndings, EveryBreakBecomesCarriageReturnLineFeed) {
    struct SCase {
        const wchar_t* input;
        const wchar_t* output;
    };
    const SCase cases[] = {
        {L"a\nb", L"a\r\nb"},
        {L"a\rb", L"a\r\nb"},
        {L"a\r\nb", L"a\r\nb"},
        {L"a\r\rb", L"a\r\nb"},
        {L"a\r\r\nb", L"a\r\nb"},
        {L"a\n\nb", L"a\r\n\r\nb"},
        {L"a\r\n\r\nb", L"a\r\n\r\nb"},
        {L"", L""},
        {L"\n", L"\r\n"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(OSNormalizeLineEndings(c.input), c.output);
}

TEST(ResourceIDFromString, FourCharacterCodesAndNumbers) {
    // Packs the first character into the lowest byte: FNew gives 0x77654E46. The step through
    // uint8_t keeps a negative char from spreading its sign into the higher bytes.
    auto code = [](char a, char b, char c, char d) {
        return static_cast<int32_t>(uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 |
                                    uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24);
    };
    struct SCase {
        const wchar_t* text;
        int32_t id;
    };
    // Four characters make a code unless all are digits, which is why "1234" is a number and
    // "12a4" is not. Texts of another length count only as numbers, and "abc" gives 0. The last
    // case works because the low byte of U+0146 is 0x46, the letter F.
    const SCase cases[] = {
        {L"FNew", code('F', 'N', 'e', 'w')},
        {L"1234", 1234},
        {L"12a4", code('1', '2', 'a', '4')},
        {L"12345", 12345},
        {L"77", 77},
        {L"abc", 0},
        {L"", 0},
        // Only the low byte of each character counts.
        {L"\u0146New", code('F', 'N', 'e', 'w')},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ResourceIDFromString(c.text), c.id) << c.id;
}

TEST_F(ResourceLoadTest, SupportFileReferencesPointIntoTheSupportFolder) {
    struct SCase {
        bool (*locate)(GFileRef*);
        const char* name;
    };
    const SCase cases[] = {{&OSGetMenusFileRef, "Menus.xml"},
                           {&OSGetUnitConversionsFileRef, "UnitConversions.xml"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.locate(nullptr));
        GFileRef ref;
        // False means that the file is not there, but the reference is filled in all the same, so
        // a caller can still name the path it looked for.
        EXPECT_FALSE(c.locate(&ref));
        EXPECT_EQ(ref.GetPathName(), Wide(fSupport + c.name));
        WriteSupportFile(c.name, "<x/>");
        EXPECT_TRUE(c.locate(&ref));
    }
}

// Each of the first two calls records one fault and returns an empty or null result. The count is
// taken before the last call, so it does not cover that one.
TEST(OtherPlatformHooks, ReportAnInternalFault) {
    StRecordAssertions assertions;
    EXPECT_EQ(OSGetOSStringByKey(L"IDSX_SEPARATOR"), L"");
    EXPECT_EQ(OSConvertCPPToCFStringRef(L"x"), nullptr);
    EXPECT_EQ(assertions.Count(), 2u);
    EXPECT_EQ(OSGetKeyFromResourceID(128), L"");
}

} // namespace
