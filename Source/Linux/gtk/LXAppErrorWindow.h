#pragma once
// Showing the application-error report from any thread. On the GUI thread the report window runs at
// once. Another thread must not touch GTK: it hands the report to the GUI thread's main loop and
// waits; when the GUI thread has not taken it up within the wait (it may be the thread that waits
// for this one), the report page's location goes to standard error instead and the answer is false.

#include "core/GAssertReport.h"

#include <chrono>

// The thread that runs the GTK main loop; the one that installs the dialog windows.
void NoteAppErrorGuiThread();

constexpr std::chrono::milliseconds kAppErrorHandOffWait{5000};
// The report window, run to its end: true when it ended with OK.
bool RunAppErrorWindow(const SAppErrorDialogTexts& texts,
                       std::chrono::milliseconds handOffWait = kAppErrorHandOffWait);
