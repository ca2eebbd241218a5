// The platform's side of the diagnostics: the assertion handler, the debug output, the log file's
// name, the report of a failed allocation and the application-error dialog's launcher.

#include "core/GAppContext.h"
#include "core/GAssertReport.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <sstream>

namespace {
// The application answers this message by tracing its object tree.
constexpr int32_t kDebugTraceMessage = 57;
// About 10 s (1 ms a try) for a report running on another thread.
constexpr int32_t kHandlerLockTries = 10000;

// Failures entered so far: 0 none, 1 a report is being made, 2 or more a second report is being made.
std::atomic<unsigned> gFailureCount{0};
// While the unsaved work is kept after the first failure: any further failure ends the program at
// once, so that a rescue that fails in its turn never reports or writes again.
std::atomic<bool> gKeepingWork{false};
constexpr int kStackFrames = 64;

SOSMutex* HandlerLock() {
    static SOSMutex* lock = OSNewMutex();
    return lock;
}

std::wstring WideOf(const char* text) {
    return text ? UTF8ToWideString(std::string(text)) : std::wstring();
}

// The calling thread's stack, one frame a line, the handler's own frames left out.
std::wstring StackTrace() {
    void* frames[kStackFrames];
    const int count = ::backtrace(frames, kStackFrames);
    char** symbols = ::backtrace_symbols(frames, count);
    if (symbols == nullptr)
        return std::wstring();
    std::wstring text;
    for (int i = 2; i < count; ++i)
        text += UTF8ToWideString(symbols[i]) + L"\n";
    std::free(symbols);
    return text;
}

[[noreturn]] void EndProgram() {
    std::fflush(nullptr);
    // No destructors and no exit handlers: other threads may still be running on the state that
    // just failed. The log file is flushed after every line.
    std::_Exit(kAssertionExitStatus);
}
} // namespace

bool OSAssertHandler(bool condition, const char* sourceFile, const char* function, int line,
                     const std::wstring& message) {
    if (condition)
        return true;
    if (gKeepingWork.load()) {
        OSDebugOutput(L"A failed check while the unsaved work was being kept: " + message + L" " +
                      WideOf(sourceFile) + L" " + WideOf(function) + L" " + LongToString(line) + L"\n");
        EndProgram();
    }

    // The lock is never released: the program ends below. A thread that does not get it within the
    // tries goes on without it.
    OSTryLockMutex(HandlerLock(), kHandlerLockTries);
    unsigned failures = gFailureCount.fetch_add(1);
    if (failures == 0) {
        SFirstAssertion& first = FirstAssertionRecord();
        first.sourceFile = WideOf(sourceFile);
        first.function = WideOf(function);
        first.line = line;
        first.message = message;

        std::wostringstream capture;
        SetTraceCapture(&capture);
        SendAppMessage(kDebugTraceMessage, nullptr);
        SetTraceCapture(nullptr);
        first.debugTrace = capture.str();

        // The report is written before the work is kept, and the work is kept before the dialog
        // waits for the user.
        AssertDialog(first.sourceFile, first.function, first.line, first.message, first.debugTrace,
                     StackTrace(), [&first] {
                         gKeepingWork = true;
                         RunFailedCheckRescue(
                             FailedCheckText(first.sourceFile, first.function, first.line, first.message));
                         gKeepingWork = false;
                     });
    } else if (failures == 1) {
        // A failure while the first one was being reported, maybe while its debug trace was collected.
        SetTraceCapture(nullptr);
        const SFirstAssertion& first = FirstAssertionRecord();
        std::wstring note = message + L"\n Second Error while Processing Error at:" + first.function +
                            L"File: " + first.sourceFile + L"\nLine Number: " + LongToString(first.line);
        AssertDialog(WideOf(sourceFile), WideOf(function), line, note, std::wstring(), StackTrace());
    }
    EndProgram();
}

void OSDebugOutput(const std::wstring& text) {
    std::string bytes = WideToUTF8String(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

std::wstring OSGetLogFileName() {
    std::wstring name = GetApplicationName() + L" Log (" + OSGetDateTimeStamp() + L").txt";
    std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    if (!separator.empty())
        name = ReplaceAllInString(name, separator, L" ");
    name = ReplaceAllInString(name, L" ", L"_");
    name = ReplaceAllInString(name, L"/", L"_");
    return ReplaceAllInString(name, L":", L"-");
}

void OSHandleBadAllocObject() {
    GTRACE(L"Bad allocation.");
    MessageBox(L"Bad Allocation");
}

bool OSAppErrorDialog(const SAppErrorDialogTexts& texts) {
    if (HasDialogResponder())
        return AnswerDialog("OSAppErrorDialog", &texts);
    // No dialog can be shown (no shell): a message box with the same texts, which without a
    // responder of its own goes to standard error.
    return CustomMessageBox(texts.headline, texts.information + L"\n\n" + texts.reportPath,
                            {L"OK", L"Cancel"}) == 0;
}
