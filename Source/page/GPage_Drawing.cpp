// The page's drawing pass, its queue of rectangles to redraw, and the routing of mouse events to
// the page objects.
#include "page/GPage.h"

#include "core/GUtils.h"
#include "page/GPageHost.h"
#include "page/GPageViewHost.h"
#include "page/GUIObject.h"
#include "page/GXStPen.h"

#include <algorithm>
#include <cmath>

void GPage::XDraw(GXDrawingContext& context) {
    const GRect r(0.0, 0.0, m_pageBounds.GetWidth(), m_pageBounds.GetHeight());
    if (context.GetEraseBackground()) {
        const GRect area = context.GetUpdateRect().IsEmpty() ? r : context.GetUpdateRect();
        GXStPen pen(context, m_pageColor, 0.0, 1, m_pageColor, false);
        pen.OSRectangle(area);
    }
    if (!m_bGraphPaper || !(m_graphPaperSpacing > 0.0) || !std::isfinite(m_graphPaperSpacing))
        return;
    // Lines closer than one device pixel would only blacken the page: at most one per pixel.
    const double pixel = std::fabs(OSDeviceLengthToWorld(context, 1.0));
    const double s = std::max(m_graphPaperSpacing, std::isfinite(pixel) ? pixel : 0.0);
    const double width = r.GetWidth(), height = r.GetHeight();
    GXStPen pen(context, m_graphPaperLineColor, 0.0, 1, m_graphPaperLineColor, true);
    for (int64_t i = 1; static_cast<double>(i) * s < height; ++i) {
        const double y = static_cast<double>(i) * s;
        pen.OSMoveTo(0.0, y);
        pen.OSLineTo(width, y);
    }
    for (int64_t i = 1; static_cast<double>(i) * s < width; ++i) {
        const double x = static_cast<double>(i) * s;
        pen.OSMoveTo(x, 0.0);
        pen.OSLineTo(x, height);
    }
}

void GPage::DrawPage(GXDrawingContext& context) {
    if (m_bAutoArrangePending)
        DoAutoArrange();
    XDraw(context);
    for (GUIObject* object : GetUIObjectList())
        if (object->IsVisible())
            object->XDraw(context);
}

void GPage::DoAutoArrange() {
    m_bAutoArrangePending = false;
}

void GPage::OS_XInvalidateRect(const GRect& rect) {
    fInvalidRects.push_back(rect);
    // The whole view is redrawn.
    if (GPageViewHost* views = GetPageViewHost())
        views->InvalidatePageView(*this);
}

void GPage::OS_XInvalidateFrame() {
    OS_XInvalidateRect(GRect(0.0, 0.0, m_pageBounds.GetWidth(), m_pageBounds.GetHeight()));
}

// ---- Mouse ----

void GPage::XHandleMouseEvent(const GXMouseEvent& event) {
    if (fMouseDown && event.kind != GXMouseEvent::kDown) {
        // The gesture stays with the element and the area it began on.
        GXMouseEvent routed = event;
        routed.responder = fPressEvent.responder;
        routed.areaName = fPressEvent.areaName;
        routed.mouseMode = fPressEvent.mouseMode;
        routed.cursorType = fPressEvent.cursorType;
        XHandleElementMouseEvent(routed);
        return;
    }
    if (GUIObject* object = FindObjectAtPoint(event.point)) {
        object->XHandleMouseEvent(event);
        return;
    }
    if (event.kind == GXMouseEvent::kDown)
        SelectAll(false);
}

void GPage::XHandleElementMouseEvent(const GXMouseEvent& event) {
    GUIObject* object = event.responder != nullptr ? event.responder->AsPageObject() : nullptr;
    if (object == nullptr || FindDescendantByID(this, object->GetID()) != object)
        return;
    object->SetHoverPoint(event.point);
    switch (event.kind) {
    case GXMouseEvent::kDown:
        fMouseDown = true;
        fFirstMove = true;
        fPressEvent = event;
        fLastPoint = event.point;
        object->SetMouseDown(true);
        if (event.mouseMode == kMouseModeElement) {
            object->XMouseDown(event);
            return;
        }
        if (!object->IsSelected()) {
            if (!event.modifiers[GXMouseEvent::kShift])
                DeselectAllButOneObject(object->GetID());
            object->SetSelected(true);
        }
        return;
    case GXMouseEvent::kMove: {
        if (!fMouseDown)
            return;
        if (event.mouseMode == kMouseModeElement) {
            object->XMouseMoveWhileDown(event, event.point, fPressEvent.point, fFirstMove);
            fFirstMove = false;
            return;
        }
        const bool moves = event.mouseMode == kMouseModeMove;
        if (!moves && !(event.mouseMode >= 0 && event.mouseMode <= 7))
            return;
        const double dx = event.point.x - fLastPoint.x, dy = event.point.y - fLastPoint.y;
        if (dx == 0.0 && dy == 0.0)
            return;
        if (fFirstMove) {
            if (GPageHost* host = GetPageHost())
                host->RecordUndoStep(L"IDSX_MOVEORRESIZE", false);
            fFirstMove = false;
        }
        fLastPoint = event.point;
        const std::vector<GUIObject*> selected = GetListOfSelected();
        for (GUIObject* each : selected) {
            each->EndLocalEdit(true);
            if (each->IsLocked() && !(moves && each->IsSubordinate()))
                continue;
            const bool keepAspect = event.modifiers[GXMouseEvent::kControl] != each->KeepsAspectRatio();
            each->XMoveOrResizeInMouseEvent(event.mouseMode, dx, dy, keepAspect);
        }
        return;
    }
    case GXMouseEvent::kUp:
        if (fMouseDown && event.mouseMode == kMouseModeElement)
            object->XMouseUp(event, event.point, fPressEvent.point);
        object->SetMouseDown(false);
        fMouseDown = false;
        fPressEvent = GXMouseEvent();
        return;
    default:
        return;
    }
}
