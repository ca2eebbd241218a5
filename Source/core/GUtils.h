#pragma once
// Diagnostics every subsystem uses: Trace, Assert and the log file.

#include <cstdint>
#include <iosfwd>
#include <string>

// Trace writes "file function(line) : message\n" to the debug output (standard error), or the bare
// message when no place is given (line <= 0, or file or function missing). While logging is on the
// message also goes to the log file.
void Trace(const std::wstring& message, const char* sourceFile = nullptr, const char* function = nullptr,
           int line = 0);

// Assert hands the check to the installed assertion handler. A failed check is a broken internal
// invariant: the default handler reports it and ends the program. Tests install a handler that
// records the failure and returns false, so what a function yields after a failed check can be
// tested. Returns true when the condition holds.
bool Assert(bool condition, const char* sourceFile, const char* function, int line,
            const std::wstring& message = std::wstring());

using AssertionHandler = bool (*)(bool condition, const char* sourceFile, const char* function, int line,
                                  const std::wstring& message);
// Installs a handler and returns the previous one; nullptr restores the platform handler.
AssertionHandler SetAssertionHandler(AssertionHandler handler);

// One log-file line: "H:MM file function:line message\n", flushed at once; nothing while logging is off.
void LogToFile(const std::wstring& message, const char* sourceFile, const char* function, int line);
bool IsTraceStreamOpen();
// Closes any open log file, opens a new one in the working folder and returns its name; empty on failure.
std::wstring OpenLogFile();
void CloseLogFile();
long TraceClock();
// While a capture is set, Trace writes its lines into it instead of the debug output. The assertion
// handler sets one while it collects the application's debug trace; nullptr removes it.
void SetTraceCapture(std::wostringstream* capture);
void LogAllocation(const void* address, const char* sourceFile, const char* function, int line);

// Raised by nothing on Linux; handlers that catch everything rethrow it unchanged.
class CAssertException {};

// Call-site helpers that pass the place of the call.
#define GTRACE(message) Trace((message), __FILE__, __func__, __LINE__)
#define GASSERT(condition, message) Assert((condition), __FILE__, __func__, __LINE__, (message))
#define GLOG(message) LogToFile((message), __FILE__, __func__, __LINE__)

// Platform side (Source/Linux).
// The platform's assertion handler: reports the failure and ends the program with
// kAssertionExitStatus (EX_SOFTWARE, "internal software error").
constexpr int kAssertionExitStatus = 70;
bool OSAssertHandler(bool condition, const char* sourceFile, const char* function, int line,
                     const std::wstring& message);
// Writes the text to standard error as UTF-8, unchanged.
void OSDebugOutput(const std::wstring& text);
// "Datrion_Pro_Log_(MM_DD_YY_H-MM).txt" for the current local date and time.
std::wstring OSGetLogFileName();
// Trace "Bad allocation." and show the "Bad Allocation" message box.
void OSHandleBadAllocObject();
