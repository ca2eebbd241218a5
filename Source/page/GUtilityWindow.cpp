// The base of the non-modal tool windows, and the 16-bit byte sum.
#include "page/GUtilityWindow.h"

#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageViewHost.h"

#include <cmath>

// Turns the utility messages into calls of virtual methods, which end in the OS methods. The base
// versions of those keep visibility, minimised and enabled state and the rectangle in members, so
// a native window can replace them while the message handling stays the same. A new rectangle
// passes through ConstrainWindowRect, which asks the host for the current page and its view,
// before it reaches OSSetWindowPosition. The byte sum stands apart and shares no state with the
// windows.
GUtilityWindow::GUtilityWindow(int32_t type, GStdObject* parent) : GStdObject(type, parent) {}

int32_t GUtilityWindow::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgUtilityShow:
    case kMsgUtilityShowToo:
        ShowWindow();
        return 0;
    case kMsgUtilityHide:
    case kMsgUtilityHideToo:
        HideWindow();
        return 0;
    case kMsgUtilityToggle:
        if (OSIsWindowVisible())
            HideWindow();
        else
            ShowWindow();
        return 0;
    case kMsgUtilityMinimize:
        Minimize();
        return 0;
    case kMsgUtilityUnminimize:
        Unminimize();
        return 0;
    case kMsgUtilityMinimizeIfAllowed:
        // A window that may not be minimised is actively restored here, not left as it is. Both
        // branches call the OS methods directly, so overrides of Minimize and Unminimize are not
        // run.
        if (CanMinimize())
            OSMinimize();
        else
            OSUnminimize();
        return 0;
    case kMsgUtilityUpdate:
        OSUpdateWindow();
        return 0;
    default:
        return GStdObject::Message(messageID, data);
    }
}

void GUtilityWindow::ShowWindow() {
    // Testing the visibility first keeps a repeated show from reaching OSShow again.
    if (!OSIsWindowVisible())
        OSShow();
}

void GUtilityWindow::MinimizeAndShow() {
    OSMinimize();
    OSShow();
}

void GUtilityWindow::HideWindow() {
    if (OSIsWindowVisible())
        OSHide();
}

void GUtilityWindow::Minimize() {
    OSMinimize();
}

void GUtilityWindow::Unminimize() {
    OSUnminimize();
}

void GUtilityWindow::Enable() {
    OSEnable();
}

void GUtilityWindow::Disable() {
    OSDisable();
}

GIntRect GUtilityWindow::GetWindowPosition() {
    return OSGetWindowPosition();
}

void GUtilityWindow::SetWindowPosition(const GIntRect& rect) {
    OSSetWindowPosition(ConstrainWindowRect(rect));
}

GIntRect GUtilityWindow::ConstrainWindowRect(const GIntRect& rect) const {
    GIntRect r = rect;
    if (!m_bResizable) {
        // The left and top edges are kept: with left 50 and a fixed width of 300, right becomes
        // 350 whatever was asked for.
        r.right = r.left + m_fixedSize.right;
        r.bottom = r.top + m_fixedSize.bottom;
    }
    // The visible page area; all 0 without a current page or its view.
    GIntRect bounds;
    GPage* page = GetHostCurrentPage();
    GPageViewHost* views = GetPageViewHost();
    if (page != nullptr && views != nullptr) {
        const GRect view = views->GetPageViewRect(*page);
        bounds = GIntRect(
            static_cast<int32_t>(std::lround(view.left)), static_cast<int32_t>(std::lround(view.top)),
            static_cast<int32_t>(std::lround(view.right)), static_cast<int32_t>(std::lround(view.bottom)));
    }
    // Without a view there is nothing to keep the window in: moving it against an empty rectangle
    // would only put it off the screen.
    if (bounds.right <= bounds.left || bounds.bottom <= bounds.top)
        return r;
    // The size is taken before any edge moves, so the shifts below preserve it. With a view ending
    // at 800, a window from 700 to 900 becomes 600 to 800.
    const int32_t width = r.right - r.left, height = r.bottom - r.top;
    if (r.right >= bounds.right) {
        r.left = bounds.right - width;
        r.right = bounds.right;
    }
    if (r.bottom >= bounds.bottom) {
        r.top = bounds.bottom - height;
        r.bottom = bounds.bottom;
    }
    return r;
}

int16_t ByteSum16(const uint8_t* bytes, uint16_t count) {
    if (bytes == nullptr || count == 0)
        return 0;
    uint16_t sum = 0;
    // The cast wraps the sum at 65536 on each step. A sum of 40000 is returned as -25536.
    for (uint16_t i = 0; i < count; ++i)
        sum = static_cast<uint16_t>(sum + bytes[i]);
    return static_cast<int16_t>(sum);
}
