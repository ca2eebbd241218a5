// The progress monitor's platform window. Without a display it keeps what the window shows; the GTK
// shell's progress-window host draws it from that state. After every change the events waiting are
// handled, so that the window repaints while the long operation goes on.
#include "core/GProgressMonitor.h"

#include "core/GUtils.h"
#include "core/OSDialogs.h"

namespace {

GProgressWindowHost* gHost = nullptr;

void Refresh(SOSProgressWindow& window) {
    if (gHost != nullptr && window.native != nullptr)
        gHost->UpdateWindow(window);
    OSProcessPendingEvents();
}

} // namespace

GProgressWindowHost* SetProgressWindowHost(GProgressWindowHost* host) {
    GProgressWindowHost* previous = gHost;
    gHost = host;
    return previous;
}

void GProgressMonitor::OSCreateMonitor() {
    m_window = new SOSProgressWindow;
    if (gHost != nullptr)
        gHost->CreateWindow(*m_window);
    OSProcessPendingEvents();
}

void GProgressMonitor::OSShowMonitor() {
    if (!GASSERT(m_window != nullptr, L"The progress monitor has no window"))
        return;
    m_window->shown = true;
    Refresh(*m_window);
}

void GProgressMonitor::OSHideMonitor() {
    if (!GASSERT(m_window != nullptr, L"The progress monitor has no window"))
        return;
    m_window->shown = false;
    Refresh(*m_window);
}

void GProgressMonitor::OSUpdateMaxValue() {
    if (!GASSERT(m_window != nullptr, L"The progress monitor has no window"))
        return;
    m_window->maximum = m_maxValue;
    Refresh(*m_window);
}

void GProgressMonitor::OSUpdateMonitor() {
    if (!GASSERT(m_window != nullptr, L"The progress monitor has no window"))
        return;
    m_window->name = m_name;
    m_window->message = m_message;
    // The time line stays empty: early estimates jump too much to be shown.
    m_window->timeLine.clear();
    m_window->maximum = m_maxValue;
    m_window->position = m_value;
    Refresh(*m_window);
}

void GProgressMonitor::OSDisposeMonitor() {
    if (m_window != nullptr && m_window->native != nullptr && gHost != nullptr)
        gHost->DisposeWindow(*m_window);
    delete m_window;
    m_window = nullptr;
    OSProcessPendingEvents();
}
