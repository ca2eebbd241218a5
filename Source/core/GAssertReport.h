#pragma once
// The assertion report: what a failed assertion leaves behind (a log line, the report file written
// from the template of the runtime support folder, the application-error dialog), and a few small
// diagnostic texts.

#include <cstdint>
#include <functional>
#include <string>

class GRect;
class GIntRect;

// The first failed assertion, kept by the platform's assertion handler while it reports.
struct SFirstAssertion {
    std::wstring sourceFile;
    std::wstring function;
    int32_t line = -1;
    std::wstring message;
    std::wstring debugTrace;
};
// The process-wide record; only the assertion handler writes it, under its lock.
SFirstAssertion& FirstAssertionRecord();

// Logs the failure, traces the recent-trace block and the debug trace, writes the report, calls
// beforeDialog (when given) and shows the application-error dialog with the report's path. A negative
// line leaves the dialog's line placeholder as it is.
void AssertDialog(const std::wstring& sourceFile, const std::wstring& function, int32_t line,
                  const std::wstring& message, const std::wstring& debugTrace, const std::wstring& stackTrace,
                  const std::function<void()>& beforeDialog = nullptr);

// ---- Unsaved work kept before the program ends on a failed check.
// The application installs what keeps its unsaved work; the platform's assertion handler runs it for
// the first failed check, after the report is written and before the dialog, on the installing
// thread only (another thread may be in the middle of changing the work). Its text names the failed
// check (FailedCheckText). An empty function removes it.
using FailedCheckRescue = std::function<void(const std::wstring& failedCheck)>;
void SetFailedCheckRescue(FailedCheckRescue rescue);
// Runs the installed rescue when there is one and this is the thread that installed it; false when
// none ran.
bool RunFailedCheckRescue(const std::wstring& failedCheck);
// The failed check in one line (IDSX_ASSERT_FAILED_CHECK filled in as the dialog's information is).
std::wstring FailedCheckText(const std::wstring& sourceFile, const std::wstring& function, int32_t line,
                             const std::wstring& message);

// Fills the report pattern, puts it into the report template in place of "ReplaceMe" and writes the
// result into a new file of the user's cache folder (OSWriteUserCacheFile: the template's name with the
// date and time, created exclusively, never through a link). Returns the written report's path; when
// no report could be written, the template's path.
std::wstring CreateAssertReport(const std::wstring& sourceFile, const std::wstring& function, int32_t line,
                                const std::wstring& testingInfo, const std::wstring& stackTrace,
                                const std::wstring& debugTrace);

// Reads a whole UTF-8 (or gzip-compressed UTF-8) file. False, with the text unchanged, when the file
// does not open.
bool ReadFileIntoString(const std::wstring& path, std::wstring* text);

// "{T: top L: left B: bottom R: right}{H: height W: width}\n" as a trace without place.
void TraceRect(const GRect& rect);
void TraceIntRect(const GIntRect& rect);

// "major.minor" of the device libraries; empty when the library does not answer.
std::wstring GetZedIOLibraryVersion();
std::wstring GetQuinIOLibraryVersion();

// The application-error dialog's texts.
struct SAppErrorDialogTexts {
    std::wstring headline;
    std::wstring information;
    std::wstring reportPath;
};
// Platform side (Source/Linux): shows the application-error dialog; true when the user confirms.
bool OSAppErrorDialog(const SAppErrorDialogTexts& texts);
