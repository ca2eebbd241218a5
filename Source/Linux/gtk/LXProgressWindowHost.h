#pragma once
// The shell's progress windows: an LXProgressDlg for each progress monitor, over the main window when
// there is one, shown, hidden and filled in from the monitor's window state. The window offers its
// Cancel while the state says so, and a Cancel marks the state as asked to stop.
//
// GUI thread only.

#include "core/GProgressMonitor.h"

#include <vector>

class LXProgressDlg;

class LXProgressWindowHost : public GProgressWindowHost {
public:
    void CreateWindow(SOSProgressWindow& window) override;
    void UpdateWindow(SOSProgressWindow& window) override;
    void DisposeWindow(SOSProgressWindow& window) override;

    // The native window of a state, or null.
    static LXProgressDlg* NativeWindow(const SOSProgressWindow& window);
    // The progress window shown last, or null.
    static LXProgressDlg* ShownWindow();
    // Presses Cancel of every shown window that offers one (quitting while the work they show runs).
    static void CancelShownWindows();
};
