// The application controller's main-window operations: cursor, placement, the questions whether the
// page may be redrawn, a dialog or a print job is running, and the end of the main loop.
#include "Linux/LXWindowServices.h"
#include "app/GApplicationBrain.h"
#include "app/GMainWindow.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
LXWindowServices* gServices = nullptr;

int32_t Truncated(double value) {
    if (!std::isfinite(value))
        return 0;
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}
} // namespace

LXWindowServices* GetWindowServices() {
    return gServices;
}

void SetWindowServices(LXWindowServices* services) {
    gServices = services;
}

GIntRect FitRectToScreen(const GIntRect& rect, const GIntRect& screen) {
    const int64_t screenWidth = std::max<int64_t>(0, int64_t(screen.right) - screen.left);
    const int64_t screenHeight = std::max<int64_t>(0, int64_t(screen.bottom) - screen.top);
    const int64_t width = std::min<int64_t>(std::llabs(int64_t(rect.right) - rect.left), screenWidth);
    const int64_t height = std::min<int64_t>(std::llabs(int64_t(rect.bottom) - rect.top), screenHeight);
    const int64_t left =
        std::clamp<int64_t>(std::min(rect.left, rect.right), screen.left, screen.right - width);
    const int64_t top =
        std::clamp<int64_t>(std::min(rect.top, rect.bottom), screen.top, screen.bottom - height);
    return GIntRect(int32_t(left), int32_t(top), int32_t(left + width), int32_t(top + height));
}

void GApplicationBrain::OSSetCursorType(uint32_t type) {
    if (gServices && !gServices->SetCursorType(type))
        GTRACE(L"Unknown cursor type " + std::to_wstring(type) + L"; the cursor stays as it was.");
}

bool GApplicationBrain::OSGetMainWindowPosition(GIntRect& rect, bool& maximized) {
    if (!gServices) {
        rect = GIntRect();
        maximized = false;
        return true;
    }
    const GRect window = gServices->GetWindowRect();
    rect = GIntRect(Truncated(window.left), Truncated(window.top), Truncated(window.right),
                    Truncated(window.bottom));
    maximized = gServices->IsMaximized();
    return true;
}

void GApplicationBrain::OSSetMainWindowPosition(const GIntRect& rect, bool maximized) {
    if (!gServices)
        return;
    if (maximized || rect.top == rect.bottom || rect.left == rect.right) {
        gServices->Maximize();
        return;
    }
    // A rectangle kept from another screen is brought onto this one.
    const GIntRect fitted = FitRectToScreen(rect, gServices->GetScreenRect());
    gServices->Resize(fitted.right - fitted.left, fitted.bottom - fitted.top);
    gServices->Move(fitted.left, fitted.top);
}

void GApplicationBrain::OSQuitMainLoop() {
    if (gServices)
        gServices->QuitMainLoop();
}

void GApplicationBrain::OSQuitMainLoopNow() {
    OSQuitMainLoop();
}

void GApplicationBrain::OSExitApplication() {
    // Reached after an out-of-memory report: the run did not end well.
    std::exit(kAssertionExitStatus);
}

void GMainWindow::OSUpdateWindow(int32_t kind) {
    if (gServices)
        gServices->UpdateDisplay(kind);
}

bool OSCanUpdateUI() {
    if (!gServices)
        return true;
    return !gServices->IsTrackingMouse() && gServices->HasDrawRested();
}

bool OSIsInADialog() {
    return gServices && gServices->GetModalDialogCount() > 0;
}

bool OS_XIsPrinting() {
    return gServices && gServices->IsPrinting();
}
