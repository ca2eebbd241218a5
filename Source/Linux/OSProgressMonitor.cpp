// The progress monitor's platform window. Without a display it keeps what the window shows; the GTK
// shell's progress-window host draws it from that state. After every change to a shown window the
// events waiting are handled, so that the window repaints while the long operation goes on. A window
// not shown handles none: the user's commands are held only while a monitor shows, and a key or click
// handled as a window is made, filled in before it shows or hidden would reach what the operation is
// about to read or has not yet finished with.
#include "core/GProgressMonitor.h"

#include "core/GUtils.h"
#include "core/OSDialogs.h"

namespace {

GProgressWindowHost* gHost = nullptr;

void Refresh(SOSProgressWindow& window) {
    if (gHost != nullptr && window.native != nullptr)
        gHost->UpdateWindow(window);
    if (window.shown)
        OSProcessPendingEvents();
}

} // namespace

GProgressWindowHost* SetProgressWindowHost(GProgressWindowHost* host) {
    GProgressWindowHost* previous = gHost;
    gHost = host;
    return previous;
}

void GProgressMonitor::OSCreateMonitor() {
    fWindow = new SOSProgressWindow;
    if (gHost != nullptr)
        gHost->CreateWindow(*fWindow);
}

void GProgressMonitor::OSShowMonitor() {
    if (!GASSERT(fWindow != nullptr, L"The progress monitor has no window"))
        return;
    fWindow->shown = true;
    Refresh(*fWindow);
}

void GProgressMonitor::OSHideMonitor() {
    if (!GASSERT(fWindow != nullptr, L"The progress monitor has no window"))
        return;
    fWindow->shown = false;
    Refresh(*fWindow);
}

void GProgressMonitor::OSUpdateMaxValue() {
    if (!GASSERT(fWindow != nullptr, L"The progress monitor has no window"))
        return;
    fWindow->maximum = m_maxValue;
    Refresh(*fWindow);
}

void GProgressMonitor::OSUpdateMonitor() {
    if (!GASSERT(fWindow != nullptr, L"The progress monitor has no window"))
        return;
    fWindow->name = m_name;
    fWindow->message = m_message;
    // The time line stays empty: early estimates jump too much to be shown.
    fWindow->timeLine.clear();
    fWindow->maximum = m_maxValue;
    fWindow->position = m_value;
    Refresh(*fWindow);
}

void GProgressMonitor::OSDisposeMonitor() {
    if (fWindow != nullptr && fWindow->native != nullptr && gHost != nullptr)
        gHost->DisposeWindow(*fWindow);
    delete fWindow;
    fWindow = nullptr;
}
