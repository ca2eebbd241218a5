// The assertion report, its dialog texts and the small diagnostic texts.

#include "support/TestSupport.h"

#include "core/GAppContext.h"
#include "core/GAssertReport.h"
#include "core/GIntRect.h"
#include "core/GRect.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/standin/QuinIO.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {
// While alive, the application-error dialog's texts are recorded (the dialog confirmed).
class StRecordAppErrors {
public:
    StRecordAppErrors()
        : fDialogs([this](const std::string& name, std::any record) {
              auto* const* texts = std::any_cast<const SAppErrorDialogTexts*>(&record);
              if (name == "OSAppErrorDialog" && texts != nullptr && *texts != nullptr)
                  fShown.push_back(**texts);
              return true;
          }) {}
    const std::vector<SAppErrorDialogTexts>& Shown() const { return fShown; }

private:
    std::vector<SAppErrorDialogTexts> fShown;
    StScriptDialogs fDialogs;
};

std::string Narrow(const std::wstring& text) {
    return WideToUTF8String(text);
}

std::string TemplatePath() {
    return Narrow(GetRuntimeSupportFolder() + L"AssertReport.txt");
}
// The newest report in the user's cache folder.
std::string ReportPath() {
    return NewestAssertReport();
}

bool Contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(AssertReport, FillsTheTemplateInANewFileOfTheUsersCacheFolder) {
    RemoveAssertReports();
    OSSetClockForTesting(1700000000);
    std::wstring path = CreateAssertReport(L"GPage.cpp", L"Draw", 321, L"count \u00b5 >= 0", L"stack line",
                                           L"debug line \u20ac");
    OSSetClockForTesting(0);
    // Named for the moment it was written (UTC in the tests), readable by the user only.
    EXPECT_EQ(Narrow(path),
              std::string(std::getenv("HOME")) + "/.cache/DatrionPro/AssertReport-20231114-221320.txt");
    EXPECT_EQ(Narrow(path), ReportPath());
    struct stat info {};
    ASSERT_EQ(lstat(Narrow(path).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::string report = ReadTestFile(ReportPath());
    std::string templateText = ReadTestFile(TemplatePath());
    ASSERT_TRUE(Contains(templateText, "ReplaceMe"));
    // The template's own text stays around the filled pattern.
    EXPECT_TRUE(Contains(report, templateText.substr(0, templateText.find("ReplaceMe"))));
    EXPECT_FALSE(Contains(report, "ReplaceMe"));
    for (const char* part : {"count \xC2\xB5 >= 0", "GPage.cpp", "Draw", "321", "stack line",
                             "debug line \xE2\x82\xAC", "Datrion Pro", " Build Date/Time: "})
        EXPECT_TRUE(Contains(report, part)) << part;
    // Every placeholder was filled.
    for (const wchar_t* key :
         {L"IDSX_ASSERT_TESTINGINFO_SUB", L"IDSX_ASSERT_FILE_SUB", L"IDSX_ASSERT_FUNCTION_SUB",
          L"IDSX_ASSERT_LINE_SUB", L"IDSX_ASSERT_APP_SUB", L"IDSX_ASSERT_OS_SUB", L"IDSX_ASSERT_JUNGO_SUB",
          L"IDSX_ASSERT_STACKTRACE_SUB", L"IDSX_ASSERT_DEBUGTRACE_SUB"})
        EXPECT_FALSE(Contains(report, Narrow(GetStringByKey(key)))) << Narrow(key);
}

TEST(AssertReport, ApplicationTextCarriesTheVersionOnceThePreferencesExist) {
    SetAppVersionText(L"7.1.2");
    SetAppPrefsExist(true);
    CreateAssertReport(L"F.cpp", L"G", 1, L"m", L"", L"");
    SetAppPrefsExist(false);
    SetAppVersionText(L"");
    EXPECT_TRUE(Contains(ReadTestFile(ReportPath()), "Datrion Pro 7.1.2 Build Date/Time: "));
}

TEST(AssertReport, WithoutTemplateOrWritableReportThePathIsTheTemplates) {
    // A report that cannot be written is not announced: here the cache folder is a file.
    RemoveAssertReports();
    const std::string cache = MakeTestFolder("filecache");
    WriteTestFile(cache + "/DatrionPro", "a file");
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const std::wstring unwritten = CreateAssertReport(L"F.cpp", L"G", 1, L"m", L"", L"");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(Narrow(unwritten), TemplatePath());
    EXPECT_EQ(ReadTestFile(cache + "/DatrionPro"), "a file");

    std::string saved = TemplatePath() + ".saved";
    ASSERT_EQ(std::rename(TemplatePath().c_str(), saved.c_str()), 0);
    std::wstring path = CreateAssertReport(L"F.cpp", L"G", 1, L"m", L"", L"");
    std::rename(saved.c_str(), TemplatePath().c_str());
    EXPECT_EQ(Narrow(path), TemplatePath());
    EXPECT_TRUE(AssertReportFiles().empty());
}

TEST(AssertReport, DialogShowsFilledTextsAndLogsTheFailure) {
    OSSetClockForTesting(1797325500);
    std::string folder = MakeTestFolder("assertlog");
    char previous[4096];
    ASSERT_EQ(getcwd(previous, sizeof previous), previous);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    ASSERT_FALSE(OpenLogFile().empty());

    StRecordAppErrors boxes;
    TraceCapture capture;
    AssertDialog(L"GColumn.cpp", L"Resize", 88, L"size < max", L"object tree", L"");
    std::wstring traced = capture.Text();

    CloseLogFile();
    std::string log = ReadTestFile(folder + "/Datrion_Pro_Log_(12_15_26_9-05).txt");
    EXPECT_EQ(chdir(previous), 0);
    OSSetClockForTesting(0);

    EXPECT_TRUE(Contains(log, "AssertDialog:")) << log;
    EXPECT_TRUE(Contains(log, " Assert Failed! size < max GColumn.cpp Resize 88\n")) << log;
    // The 64 recent-trace slots (empty here), then the debug trace, go to the trace and the report.
    EXPECT_TRUE(Contains(traced, std::wstring(64, L'\n') + L"object tree"));
    EXPECT_TRUE(Contains(ReadTestFile(ReportPath()), std::string(64, '\n') + "object tree"));

    ASSERT_EQ(boxes.Shown().size(), 1u);
    const SAppErrorDialogTexts& box = boxes.Shown()[0];
    EXPECT_EQ(box.headline, GetStringByKey(L"IDSX_ASSERT_MESSAGE"));
    for (const wchar_t* part : {L"size < max", L"GColumn.cpp", L"Resize", L"88"})
        EXPECT_TRUE(Contains(box.information, part)) << Narrow(part);
    EXPECT_EQ(box.reportPath, UTF8ToWideString(ReportPath()));
}

TEST(AssertReport, EmptyMessageAndNegativeLine) {
    StRecordAppErrors boxes;
    TraceCapture capture;
    AssertDialog(L"F.cpp", L"G", -1, L"", L"", L"");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const std::wstring& information = boxes.Shown()[0].information;
    EXPECT_TRUE(Contains(information, GetStringByKey(L"IDSX_NONE")));
    EXPECT_TRUE(Contains(information, GetStringByKey(L"IDSX_ASSERT_LINE_SUB")));
    // The report's testing-info place stays empty rather than saying "None".
    EXPECT_FALSE(Contains(ReadTestFile(ReportPath()), Narrow(GetStringByKey(L"IDSX_NONE"))));
}

TEST(AssertReport, NoHeadlineOrInformationNoDialogAndNoReport) {
    for (const wchar_t* key : {L"IDSX_ASSERT_MESSAGE", L"IDSX_ASSERT_INFO"}) {
        RemoveAssertReports();
        StReplaceKeyText empty(key, L"");
        StRecordAppErrors boxes;
        AssertDialog(L"F.cpp", L"G", 1, L"m", L"", L"");
        EXPECT_TRUE(boxes.Shown().empty()) << Narrow(key);
        EXPECT_TRUE(AssertReportFiles().empty()) << Narrow(key);
    }
}

// A link planted where a report might go, at the report's next name or at the fixed name in the
// temporary folder, is never written through: the report takes a new name of its own.
TEST(AssertReport, APlantedLinkIsNeverFollowed) {
    RemoveAssertReports();
    OSSetClockForTesting(1700000000);
    const std::string victim = WriteTestFile(MakeTestFolder("victim") + "/precious.txt", "precious");
    const std::string cache = std::string(std::getenv("HOME")) + "/.cache/DatrionPro/";
    const std::string planted = cache + "AssertReport-20231114-221320.txt";
    const std::string fixed = Narrow(OSGetTempFolder()) + "AssertReport.txt";
    std::remove(fixed.c_str());
    ASSERT_EQ(symlink(victim.c_str(), planted.c_str()), 0);
    ASSERT_EQ(symlink(victim.c_str(), fixed.c_str()), 0);
    const std::string path = Narrow(CreateAssertReport(L"F.cpp", L"G", 1, L"planted", L"", L""));
    OSSetClockForTesting(0);
    EXPECT_EQ(path, cache + "AssertReport-20231114-221320-2.txt");
    EXPECT_TRUE(Contains(ReadTestFile(path), "planted"));
    EXPECT_EQ(ReadTestFile(victim), "precious");
    struct stat info {};
    ASSERT_EQ(lstat(planted.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    std::remove(fixed.c_str());
    RemoveAssertReports();
}

TEST(ReadFileIntoString, Files) {
    std::string folder = MakeTestFolder("readfile");
    std::string gz = folder + "/packed.gz";
    gzFile packed = gzopen(gz.c_str(), "wb");
    ASSERT_NE(packed, nullptr);
    gzputs(packed, "packed \xC3\xA9\n");
    gzclose(packed);
    struct Case {
        std::string path;
        bool read;
        std::wstring text;
    } cases[] = {
        {folder + "/missing.txt", false, L"unchanged"},
        {WriteTestFile(folder + "/empty.txt", ""), true, L""},
        {WriteTestFile(folder + "/text.txt", "a\r\nb \xC2\xB5\xE2\x82\xAC\xF0\x9F\x98\x80"), true,
         L"a\r\nb \u00b5\u20ac\U0001F600"},
        {gz, true, L"packed \u00e9\n"},
    };
    for (const Case& c : cases) {
        std::wstring text = L"unchanged";
        EXPECT_EQ(ReadFileIntoString(UTF8ToWideString(c.path), &text), c.read) << c.path;
        EXPECT_EQ(text, c.text) << c.path;
    }
    StRecordAssertions assertions;
    EXPECT_FALSE(ReadFileIntoString(UTF8ToWideString(folder + "/text.txt"), nullptr));
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(DiagnosticTexts, RectangleTraces) {
    struct Case {
        std::function<void()> trace;
        std::wstring expected;
    } cases[] = {
        {[] { TraceRect(GRect(2, 1, 10, 5)); }, L"{T: 1 L: 2 B: 5 R: 10}{H: 4 W: 8}\n"},
        {[] { TraceRect(GRect(10, 5, 2.5, 1)); }, L"{T: 5 L: 10 B: 1 R: 2.5}{H: -4 W: -7.5}\n"},
        {[] { TraceIntRect(GIntRect(2, 1, 10, 5)); }, L"{T: 1 L: 2 B: 5 R: 10}{H: 4 W: 8}\n"},
        {[] { TraceIntRect(GIntRect(0, -3, -6, 0)); }, L"{T: -3 L: 0 B: 0 R: -6}{H: 3 W: -6}\n"},
    };
    for (const Case& c : cases) {
        TraceCapture capture;
        c.trace();
        EXPECT_EQ(capture.Text(), c.expected);
    }
}

TEST(DiagnosticTexts, DeviceLibraryVersions) {
    EXPECT_EQ(GetZedIOLibraryVersion(), L"2.10");
    // Without an initialised library the call fails and the text is empty.
    ASSERT_EQ(GetQuinIOLibraryHandle(), 0);
    EXPECT_EQ(GetQuinIOLibraryVersion(), L"");
    QuinIOHandle handle = QuinIO_Init();
    SetQuinIOLibraryHandle(handle);
    EXPECT_EQ(GetQuinIOLibraryVersion(), L"1.3");
    SetQuinIOLibraryHandle(0);
    QuinIO_Uninit(handle);
}
