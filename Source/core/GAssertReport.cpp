#include "core/GAssertReport.h"

#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GIntRect.h"
#include "core/GKRXStream.h"
#include "core/GRect.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/standin/QuinIO.h"
#include "devices/standin/ZedIO.h"

#include <mutex>
#include <sstream>
#include <thread>

namespace {
// The last traces, read in ring order into every report. Nothing fills it on this platform.
constexpr int kRecentTraceCount = 64;
std::wstring gRecentTraces[kRecentTraceCount];
int gRecentTraceIndex = 0;

// Replaces the placeholder named by the key; a key without text leaves the text as it is.
std::wstring FillPlaceholder(const std::wstring& text, const wchar_t* placeholderKey,
                             const std::wstring& value) {
    std::wstring placeholder = GetStringByKey(placeholderKey);
    return placeholder.empty() ? text : ReplaceAllInString(text, placeholder, value);
}

std::wstring ApplicationText() {
    std::wstring text = GetApplicationName();
    if (AppPrefsExist())
        text += L" " + GetAppVersionText();
    return text + L" Build Date/Time: " + GetBuildDateTimeString();
}

std::wstring RecentTraceBlock(const std::wstring& debugTrace) {
    std::wstring block;
    for (int i = 0; i < kRecentTraceCount; ++i)
        block += gRecentTraces[(gRecentTraceIndex + i) % kRecentTraceCount] + L"\n";
    return block + debugTrace;
}

std::wstring VersionText(int32_t result, uint16_t majorVersion, uint16_t minorVersion) {
    if (result != 0)
        return std::wstring();
    return UnsignedLongToString(majorVersion) + L"." + UnsignedLongToString(minorVersion);
}

template <typename Rect> void TraceEdges(const Rect& rect) {
    std::wostringstream text;
    text << L"{T: " << rect.top << L" L: " << rect.left << L" B: " << rect.bottom << L" R: " << rect.right
         << L"}{H: " << (rect.bottom - rect.top) << L" W: " << (rect.right - rect.left) << L"}\n";
    Trace(text.str());
}
} // namespace

SFirstAssertion& FirstAssertionRecord() {
    static SFirstAssertion record;
    return record;
}

void AssertDialog(const std::wstring& sourceFile, const std::wstring& function, int32_t line,
                  const std::wstring& message, const std::wstring& debugTrace, const std::wstring& stackTrace,
                  const std::function<void()>& beforeDialog) {
    if (IsTraceStreamOpen())
        LogToFile(L"Assert Failed! " + message + L" " + sourceFile + L" " + function + L" " +
                      LongToString(line),
                  __FILE__, __func__, __LINE__);

    std::wstring headline = GetStringByKey(L"IDSX_ASSERT_MESSAGE");
    std::wstring information = GetStringByKey(L"IDSX_ASSERT_INFO");
    if (headline.empty() || information.empty()) {
        if (beforeDialog)
            beforeDialog();
        return;
    }

    information = FillPlaceholder(information, L"IDSX_ASSERT_TESTINGINFO_SUB",
                                  message.empty() ? GetStringByKey(L"IDSX_NONE") : message);
    information = FillPlaceholder(information, L"IDSX_ASSERT_FILE_SUB", sourceFile);
    information = FillPlaceholder(information, L"IDSX_ASSERT_FUNCTION_SUB", function);
    if (line >= 0)
        information = FillPlaceholder(information, L"IDSX_ASSERT_LINE_SUB", LongToString(line));

    std::wstring traceBlock = RecentTraceBlock(debugTrace);
    Trace(traceBlock, __FILE__, __func__, __LINE__);

    std::wstring reportPath = CreateAssertReport(sourceFile, function, line, message, stackTrace, traceBlock);
    if (beforeDialog)
        beforeDialog();
    OSAppErrorDialog({headline, information, reportPath});
}

namespace {
struct SRescueSlot {
    std::mutex lock;
    FailedCheckRescue rescue;
    std::thread::id thread;
};
SRescueSlot& RescueSlot() {
    static SRescueSlot slot;
    return slot;
}
} // namespace

void SetFailedCheckRescue(FailedCheckRescue rescue) {
    SRescueSlot& slot = RescueSlot();
    std::lock_guard<std::mutex> hold(slot.lock);
    slot.rescue = std::move(rescue);
    slot.thread = std::this_thread::get_id();
}

bool RunFailedCheckRescue(const std::wstring& failedCheck) {
    SRescueSlot& slot = RescueSlot();
    FailedCheckRescue rescue;
    {
        std::lock_guard<std::mutex> hold(slot.lock);
        if (!slot.rescue || slot.thread != std::this_thread::get_id())
            return false;
        rescue = slot.rescue;
    }
    rescue(failedCheck);
    return true;
}

std::wstring FailedCheckText(const std::wstring& sourceFile, const std::wstring& function, int32_t line,
                             const std::wstring& message) {
    std::wstring text = GetStringByKey(L"IDSX_ASSERT_FAILED_CHECK");
    text = FillPlaceholder(text, L"IDSX_ASSERT_TESTINGINFO_SUB",
                           message.empty() ? GetStringByKey(L"IDSX_NONE") : message);
    text = FillPlaceholder(text, L"IDSX_ASSERT_FILE_SUB", sourceFile);
    text = FillPlaceholder(text, L"IDSX_ASSERT_FUNCTION_SUB", function);
    return FillPlaceholder(text, L"IDSX_ASSERT_LINE_SUB", LongToString(line));
}

std::wstring CreateAssertReport(const std::wstring& sourceFile, const std::wstring& function, int32_t line,
                                const std::wstring& testingInfo, const std::wstring& stackTrace,
                                const std::wstring& debugTrace) {
    std::wstring report = GetStringByKey(L"IDSX_ASSERT_DATA_FORMAT");
    if (!report.empty()) {
        report = FillPlaceholder(report, L"IDSX_ASSERT_TESTINGINFO_SUB", testingInfo);
        report = FillPlaceholder(report, L"IDSX_ASSERT_FILE_SUB", sourceFile);
        report = FillPlaceholder(report, L"IDSX_ASSERT_FUNCTION_SUB", function);
        report = FillPlaceholder(report, L"IDSX_ASSERT_LINE_SUB", LongToString(line));
        report = FillPlaceholder(report, L"IDSX_ASSERT_APP_SUB", ApplicationText());
        report = FillPlaceholder(report, L"IDSX_ASSERT_OS_SUB", OSGetOSDescription());
        report = FillPlaceholder(report, L"IDSX_ASSERT_JUNGO_SUB", OSGetExtraVersionText());
        report = FillPlaceholder(report, L"IDSX_ASSERT_STACKTRACE_SUB", stackTrace);
        report = FillPlaceholder(report, L"IDSX_ASSERT_DEBUGTRACE_SUB", debugTrace);
    }

    std::wstring templateName = GetStringByKey(L"IDSX_ASSERT_TEMPLATE_NAME");
    std::wstring templatePath = GetRuntimeSupportFolder() + templateName;
    std::wstring text;
    if (templateName.empty() || !ReadFileIntoString(templatePath, &text))
        return templatePath;

    text = ReplaceAllInString(text, L"ReplaceMe", report);
    // A new file of the user's own, created exclusively under a name of its own: a file or link
    // planted at a name is never written through.
    const size_t dot = templateName.rfind(L'.');
    const std::wstring stem =
        dot == std::wstring::npos || dot == 0 ? templateName : templateName.substr(0, dot);
    const std::wstring extension = dot == std::wstring::npos || dot == 0 ? L"" : templateName.substr(dot);
    std::wstring reportPath = OSWriteUserCacheFile(stem, extension, WideToUTF8String(text));
    if (reportPath.empty()) {
        // Never point the user at a report that is not there.
        Trace(L"The assertion report could not be written", __FILE__, __func__, __LINE__);
        return templatePath;
    }
    return reportPath;
}

bool ReadFileIntoString(const std::wstring& path, std::wstring* text) {
    if (!Assert(text != nullptr, __FILE__, __func__, __LINE__))
        return false;
    GFileRef file(path);
    if (!file.OSOpenFStream(std::ios::in | std::ios::binary, false))
        return false;
    GKRXStream* stream = file.GetStream();
    text->clear();
    wchar_t buffer[4096];
    while (stream->read(buffer, sizeof buffer / sizeof buffer[0]) || stream->gcount() > 0)
        text->append(buffer, static_cast<size_t>(stream->gcount()));
    file.OSCloseFStream();
    return true;
}

void TraceRect(const GRect& rect) {
    TraceEdges(rect);
}

void TraceIntRect(const GIntRect& rect) {
    TraceEdges(rect);
}

std::wstring GetZedIOLibraryVersion() {
    uint16_t majorVersion = 0;
    uint16_t minorVersion = 0;
    int32_t result = ZedIO_GetDLLVersion(&majorVersion, &minorVersion);
    return VersionText(result, majorVersion, minorVersion);
}

std::wstring GetQuinIOLibraryVersion() {
    uint16_t majorVersion = 0;
    uint16_t minorVersion = 0;
    int32_t result = QuinIO_GetDLLVersion(GetQuinIOLibraryHandle(), &majorVersion, &minorVersion);
    return VersionText(result, majorVersion, minorVersion);
}
