#pragma once
// A watcher of the trace: it sees every line Trace writes, captured or not, on the thread that traces
// it (tests watch for the lines that break a rule).

#include <string>

using TraceObserver = void (*)(const std::wstring& line);
// Returns the observer it replaces; nullptr removes it.
TraceObserver SetTraceObserver(TraceObserver observer);
