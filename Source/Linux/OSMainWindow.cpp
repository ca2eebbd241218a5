// The application controller's main-window operations: cursor, placement, the questions whether the
// page may be redrawn, a dialog or a print job is running, and the end of the main loop; and the main
// window logic's: its platform window, that window's state and full screen, and redrawing the
// current page.
#include "Linux/LXWindowServices.h"
#include "app/GApplicationBrain.h"
#include "app/GMainWindow.h"
#include "core/GUtils.h"
#include "page/GPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
LXWindowServices* Window() {
    return GetWindowServices();
}

int32_t Truncated(double value) {
    if (!std::isfinite(value))
        return 0;
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}
} // namespace

void GApplicationBrain::OSSetCursorType(uint32_t type) {
    if (Window() && !Window()->SetCursorType(type))
        GTRACE(L"Unknown cursor type " + std::to_wstring(type) + L"; the cursor stays as it was.");
}

bool GApplicationBrain::OSGetMainWindowPosition(GIntRect& rect, bool& maximized) {
    if (!Window()) {
        rect = GIntRect();
        maximized = false;
        return true;
    }
    const GRect window = Window()->GetWindowRect();
    rect = GIntRect(Truncated(window.left), Truncated(window.top), Truncated(window.right),
                    Truncated(window.bottom));
    maximized = Window()->IsMaximized();
    return true;
}

void GApplicationBrain::OSSetMainWindowPosition(const GIntRect& rect, bool maximized) {
    if (!Window())
        return;
    // The window takes its place first, so that it has one when the window manager does not
    // maximize it or the user restores it: an empty rectangle (a first start) gives a window that
    // shows a whole page; a rectangle kept from another screen, or of any size, is brought onto this
    // one.
    const GIntRect screen = Window()->GetScreenRect();
    const bool empty = rect.top == rect.bottom || rect.left == rect.right;
    const GIntRect fitted = empty ? FirstStartRect(screen) : FitRectToScreen(rect, screen);
    Window()->Resize(fitted.right - fitted.left, fitted.bottom - fitted.top);
    Window()->Move(fitted.left, fitted.top);
    if (maximized || empty)
        Window()->Maximize();
}

void GApplicationBrain::OSQuitMainLoop() {
    if (Window())
        Window()->QuitMainLoop();
}

void GApplicationBrain::OSQuitMainLoopNow() {
    OSQuitMainLoop();
}

void GApplicationBrain::OSExitApplication() {
    // Reached after an out-of-memory report: the run did not end well.
    std::exit(kAssertionExitStatus);
}

void GMainWindow::OSUpdateWindow(int32_t kind) {
    if (Window())
        Window()->UpdateDisplay(kind);
}

void GMainWindow::OSCreateButtonForSource(int32_t sourceID) {
    if (Window())
        Window()->CreateButtonForSource(sourceID);
}

void GMainWindow::OSRemoveButtonForSource(int32_t sourceID) {
    if (Window())
        Window()->RemoveButtonForSource(sourceID);
}

GIntRect GMainWindow::OSGetClientFrame() const {
    // The document area, under the menu, tool and readout bars; the whole window while no page
    // view shows.
    if (Window()) {
        const GIntRect area = Window()->GetDocumentAreaRect();
        if (area.right > area.left && area.bottom > area.top)
            return area;
    }
    GIntRect frame;
    bool maximized = false;
    if (GApplicationBrain* app = GetApplicationBrain())
        app->OSGetMainWindowPosition(frame, maximized);
    if (frame.right <= frame.left || frame.bottom <= frame.top)
        return fFrameWithoutWindow;
    return frame;
}

void OSAttachMainWindow(GMainWindow& mainWindow) {
    mainWindow.SetPlatformWindow(Window());
}

void OSMainWindowMessageHook(GMainWindow& /*mainWindow*/, int32_t /*number*/) {}

bool GMainWindow::OSIsMaximized() const {
    return m_platformWindow != nullptr && m_platformWindow->IsMaximized();
}

bool GMainWindow::OSIsMinimized() const {
    return m_platformWindow != nullptr && m_platformWindow->IsMinimized();
}

void GMainWindow::OSHide() {
    if (m_platformWindow != nullptr)
        m_platformWindow->Hide();
}

void GMainWindow::OSToggleFullScreen() {
    if (m_platformWindow != nullptr)
        m_platformWindow->ToggleFullScreen();
}

void GMainWindow::OSInvalidateCurrentPage() {
    if (GPage* page = GetCurrentPageObject(GetApplicationBrain()))
        page->InvalidateAll();
}

bool OSCanUpdateUI() {
    if (!Window())
        return true;
    return !Window()->IsTrackingMouse() && Window()->HasDrawRested();
}

bool OSIsInADialog() {
    return Window() && Window()->GetModalDialogCount() > 0;
}

bool OS_XIsPrinting() {
    return Window() && Window()->IsPrinting();
}
