// The page's drawing pass and its queue of rectangles to redraw.
#include "page/GPage.h"

#include "core/GUtils.h"
#include "page/GPageHost.h"
#include "page/GPageRedrawQueue.h"
#include "page/GPageViewHost.h"
#include "page/GUIObject.h"
#include "page/draw/GXStPen.h"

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

void GPage::DrawPendingLayoutNow() {
    GPageViewHost* views = GetPageViewHost();
    if (views == nullptr || views->GetPageViewRect(*this).IsEmpty())
        return;
    // A box that follows its owner takes its size from its text at each fresh drawing; what it
    // reads may have changed without its knowing (a column gone, a data set hidden), so each is drawn
    // afresh, as a page read back from a snapshot draws it.
    bool pending = m_bAutoArrangePending;
    for (GUIObject* object : GetUIObjectList()) {
        if (!object->IsVisible())
            continue;
        if (object->IsSubordinate() && object->MovesWithOwner())
            object->SetCachedBitmapStale();
        pending = pending || object->IsCachedBitmapStale();
    }
    if (!pending)
        return;
    OS_XInvalidateFrame();
    GPageRedrawQueue::FlushNow(*this);
}

void GPage::LayOutAsShown() {
    GPageViewHost* views = GetPageViewHost();
    if (views == nullptr)
        return;
    // Measured as the page's drawing measures, the owners laid out before the boxes that follow
    // them: a legend takes its place from its graph's plot area.
    std::vector<GUIObject*> owners, boxes;
    for (GUIObject* object : GetUIObjectList())
        if (object->IsVisible())
            (object->IsSubordinate() && object->MovesWithOwner() ? boxes : owners).push_back(object);
    views->WorkOnViewContext(*this, [&owners, &boxes](GXDrawingContext& context) {
        for (GUIObject* object : owners)
            object->ResizeElementAreas(context);
        for (GUIObject* box : boxes)
            box->ResizeElementAreas(context);
    });
}

void GPage::OS_XInvalidateRect(const GRect& rect) {
    GPageRedrawQueue::Queue(*this, rect);
}

void GPage::OSFlushInvalidations() {
    GPageRedrawQueue::Flush(*this);
}

bool GPage::OSDrawTimeoutElapsed() const {
    return GPageRedrawQueue::DrawTimeoutElapsed(m_lastDrawTime);
}

void GPage::OS_XInvalidateFrame() {
    OS_XInvalidateRect(GRect(0.0, 0.0, m_pageBounds.GetWidth(), m_pageBounds.GetHeight()));
}
