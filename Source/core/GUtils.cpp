#include "core/GUtils.h"

#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTraceObserver.h"
#include "core/OSServices.h"
#include "devices/standin/QuinIO.h"

#include <atomic>
#include <ctime>
#include <exception>
#include <mutex>
#include <sstream>

namespace {
// Serialises the writes of Trace and of the log file. Recursive, so that a stream or conversion that
// traces while a line is being written does not lock itself out.
std::recursive_mutex gTraceMutex;
// The log file while logging is on; read without the lock to test whether logging is on.
std::atomic<GKRXStream*> gLogStream{nullptr};
std::atomic<std::wostringstream*> gTraceCapture{nullptr};
std::atomic<TraceObserver> gTraceObserver{nullptr};
std::atomic<AssertionHandler> gAssertionHandler{nullptr};

constexpr int32_t kLoggingTraceThreshold = 10;
constexpr int32_t kNormalTraceThreshold = 100;

std::wstring WideOf(const char* text) {
    return text ? UTF8ToWideString(std::string(text)) : std::wstring();
}

// The source file's name without its folders and its extension.
std::wstring SourceFileBaseName(const char* sourceFile) {
    std::wstring name = WideOf(sourceFile);
    std::wstring::size_type slash = name.find_last_of(L"/\\");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    std::wstring::size_type dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    return name;
}

// A message traced without a place is a line of its own: it ends with a line end, so that no trace
// runs into the next.
std::wstring LineOfTheMessage(const std::wstring& message) {
    if (!message.empty() && message.back() == L'\n')
        return message;
    return message + L'\n';
}

void SetQuinIOTraceThreshold(int32_t threshold) {
    intptr_t handle = GetQuinIOLibraryHandle();
    if (handle != 0)
        QuinIO_Diags_SetDebugTraceThreshold(handle, threshold);
}
} // namespace

void Trace(const std::wstring& message, const char* sourceFile, const char* function, int line) {
    bool hasPlace = sourceFile && *sourceFile && function && *function && line > 0;
    std::wstring text;
    if (hasPlace)
        text = WideOf(sourceFile) + L" " + WideOf(function) + L"(" + LongToString(line) + L") : " + message +
               L"\n";
    else
        text = LineOfTheMessage(message);
    {
        std::lock_guard<std::recursive_mutex> lock(gTraceMutex);
        if (std::wostringstream* capture = gTraceCapture.load())
            *capture << text;
        else
            OSDebugOutput(text);
    }
    if (TraceObserver observer = gTraceObserver.load())
        observer(text);
    if (IsTraceStreamOpen())
        LogToFile(message, __FILE__, __func__, __LINE__);
}

TraceObserver SetTraceObserver(TraceObserver observer) {
    return gTraceObserver.exchange(observer);
}

void SetTraceCapture(std::wostringstream* capture) {
    std::lock_guard<std::recursive_mutex> lock(gTraceMutex);
    gTraceCapture = capture;
}

bool Assert(bool condition, const char* sourceFile, const char* function, int line,
            const std::wstring& message) {
    if (condition)
        return true;
    AssertionHandler handler = gAssertionHandler.load();
    if (!handler)
        handler = &OSAssertHandler;
    return handler(condition, sourceFile, function, line, message);
}

AssertionHandler SetAssertionHandler(AssertionHandler handler) {
    AssertionHandler previous = gAssertionHandler.exchange(handler);
    return previous ? previous : &OSAssertHandler;
}

void LogToFile(const std::wstring& message, const char* sourceFile, const char* function, int line) {
    if (!IsTraceStreamOpen())
        return;
    std::wstring text = OSGetTimeOfDayStamp() + L" " + SourceFileBaseName(sourceFile) + L" " +
                        WideOf(function) + L":" + LongToString(line) + L" " + message + L"\n";
    std::lock_guard<std::recursive_mutex> lock(gTraceMutex);
    if (GKRXStream* stream = gLogStream.load()) {
        *stream << text;
        stream->flush();
    }
}

bool IsTraceStreamOpen() {
    return gLogStream.load() != nullptr;
}

std::wstring OpenLogFile() {
    CloseLogFile();
    SetQuinIOTraceThreshold(kLoggingTraceThreshold);
    std::wstring name = OSGetLogFileName();
    try {
        std::lock_guard<std::recursive_mutex> lock(gTraceMutex);
        GKRXStream* stream = new GKRXStream(false);
        gLogStream = stream;
        GFileRef file(name);
        if (!file.OSExists())
            file.OSCreateFile(0);
        // A file that does not open leaves logging on with a stream that takes no text.
        stream->Open(name, std::ios::out | std::ios::trunc);
    } catch (const std::bad_exception& exception) {
        MessageBox(WideOf(exception.what()) + name);
        return std::wstring();
    } catch (const CAssertException&) {
        throw;
    } catch (...) {
        MessageBox(L"A generic exception occurred opening log file");
        return std::wstring();
    }
    return name;
}

void CloseLogFile() {
    {
        std::lock_guard<std::recursive_mutex> lock(gTraceMutex);
        if (GKRXStream* stream = gLogStream.exchange(nullptr)) {
            stream->Close();
            delete stream;
        }
    }
    SetQuinIOTraceThreshold(kNormalTraceThreshold);
}

long TraceClock() {
    long ticks = static_cast<long>(std::clock());
    Trace(L" clock: " + std::to_wstring(ticks) + L"\r");
    return ticks;
}

void LogAllocation(const void* address, const char* sourceFile, const char* function, int line) {
    std::wostringstream text;
    text << L"Allocated memory at: " << address;
    LogToFile(text.str(), sourceFile, function, line);
}
