// The progress monitor's platform window. Without a display it keeps what the window shows; the GTK
// shell draws it from that state.
#include "core/GProgressMonitor.h"

#include "core/GUtils.h"

void GProgressMonitor::OSCreateMonitor() {
    fWindow = new SOSProgressWindow;
}

void GProgressMonitor::OSShowMonitor() {
    if (GASSERT(fWindow != nullptr, L"The progress monitor has no window"))
        fWindow->shown = true;
}

void GProgressMonitor::OSHideMonitor() {
    if (GASSERT(fWindow != nullptr, L"The progress monitor has no window"))
        fWindow->shown = false;
}

void GProgressMonitor::OSUpdateMaxValue() {
    if (GASSERT(fWindow != nullptr, L"The progress monitor has no window"))
        fWindow->maximum = m_maxValue;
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
}

void GProgressMonitor::OSDisposeMonitor() {
    delete fWindow;
    fWindow = nullptr;
}
