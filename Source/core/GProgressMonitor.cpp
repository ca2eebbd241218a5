// The progress monitor's texts, numbers and remaining-time estimate.
#include "core/GProgressMonitor.h"

#include "core/OSThreads.h"

#include <utility>

namespace {

GProgressMonitor::TickClock gClock = nullptr;
// Shown monitors and live StCommandsHeld scopes share this one count, so either kind keeps the
// commands held after the other is gone.
int32_t gShownMonitors = 0;
GProgressMonitor::HoldHook gHoldHook;

// One more or one fewer monitor shown or wait held; the hook hears the first and the last.
void Hold(int32_t step) {
    gShownMonitors += step;
    // The count has already changed here, so a count equal to a step of 1 was 0 before. A monitor
    // shown inside a held wait takes it from 1 to 2 and back to 1, and the hook hears neither
    // change.
    if (gHoldHook && (step > 0 ? gShownMonitors == step : gShownMonitors == 0))
        gHoldHook(step > 0);
}

uint32_t Now() {
    return gClock != nullptr ? gClock() : OSGetTickCountMS();
}

} // namespace

GProgressMonitor::GProgressMonitor() {
    OSCreateMonitor();
    m_maxValue = 100;
    OSUpdateMaxValue();
}

GProgressMonitor::~GProgressMonitor() {
    // A monitor destroyed while shown gives its share of the count back here; otherwise the
    // commands would stay held.
    HideMonitor();
    OSDisposeMonitor();
}

void GProgressMonitor::SetValue(uint32_t value) {
    if (m_startTime == 0)
        m_startTime = Now();
    m_value = static_cast<int32_t>(value);
}

void GProgressMonitor::ShowMonitor() {
    // The flag lets repeated calls count once, while the platform call below runs every time.
    if (!fShown) {
        fShown = true;
        Hold(1);
    }
    OSShowMonitor();
}

void GProgressMonitor::HideMonitor() {
    if (fShown) {
        fShown = false;
        Hold(-1);
    }
    OSHideMonitor();
}

int32_t GProgressMonitor::GetSecondsRemaining() const {
    // Unsigned subtraction survives a wrap of the millisecond counter: a start of 0xFFFFFF00 and a
    // reading of 0x100 give 512.
    const double elapsed = static_cast<double>(static_cast<uint32_t>(Now() - m_startTime));
    const double value = m_value != 0 ? m_value : 1;
    // With 10000 ms elapsed at value 25 of 100, the projected total is 40000 ms, so 30 seconds
    // remain. The cast drops fractions.
    return static_cast<int32_t>((elapsed / value * m_maxValue - elapsed) / 1000.0);
}

bool GProgressMonitor::IsAnyMonitorShown() {
    return gShownMonitors > 0;
}

GProgressMonitor::StCommandsHeld::StCommandsHeld() {
    Hold(1);
}

GProgressMonitor::StCommandsHeld::~StCommandsHeld() {
    Hold(-1);
}

GProgressMonitor::HoldHook GProgressMonitor::SetHoldHook(HoldHook hook) {
    HoldHook previous = std::move(gHoldHook);
    gHoldHook = std::move(hook);
    return previous;
}

GProgressMonitor::TickClock GProgressMonitor::SetClockForTesting(TickClock clock) {
    TickClock previous = gClock;
    gClock = clock;
    return previous;
}

void GProgressMonitor::SetCancellable(bool cancellable) {
    if (fWindow != nullptr)
        fWindow->cancellable = cancellable;
}

bool GProgressMonitor::IsCancelRequested() const {
    return fWindow != nullptr && fWindow->cancellable && fWindow->cancelRequested;
}
