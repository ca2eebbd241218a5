// The page element's two-layer drawing: the cached picture, the overlay of subordinates' data, the
// drop area and the selection band with its handles, and the element's opaque part.
#include "page/draw/GXPageElement.h"

#include "core/GUtils.h"
#include "core/GXColor.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"

void GXPageElement::XDraw(GXDrawingContext& context) {
    fTransparencyChanged = false;
    const bool stale = IsCachedBitmapStale();
    if (stale) {
        OSBeforeRedraw();
        ResizeElementAreas(context);
        OSElementAreasChanged();
    }
    if (fKeepsCachedBitmap) {
        if (stale)
            OSBuildOffscreenBitmap(context);
        else if (!fStaleArea.IsEmpty())
            RedrawStaleCachedArea(context);
        fStale = false;
        fStaleArea = GRect();
        OS_XDrawFromOffscreenBitmap(context);
    } else {
        fStale = false;
        OSDrawUncached(context);
    }
    OSDrawAfterCachedBitmap(context);
    if (stale)
        OSAfterRedraw();
}

void GXPageElement::OSBuildOffscreenBitmap(GXDrawingContext& context) {
    OSReleaseOffscreenBitmap();
    if (context.GetTarget())
        fCachedImage = context.GetTarget()->DrawToOffscreenImage(
            context, GetXBounds(), [this](GXDrawingContext& imageContext) { XDrawSelf(imageContext); });
}

void GXPageElement::RedrawStaleCachedArea(GXDrawingContext& context) {
    if (!fCachedImage || !context.GetTarget() ||
        !context.GetTarget()->RedrawOffscreenImageArea(
            context, *fCachedImage, GetXBounds(), fStaleArea,
            [this](GXDrawingContext& imageContext) { XDrawSelf(imageContext); }))
        OSBuildOffscreenBitmap(context);
}

void GXPageElement::InvalidateCachedArea(const GRect& area) {
    if (!fKeepsCachedBitmap || !fCachedImage || IsCachedBitmapStale()) {
        fStaleArea = GRect();
        GUIObject* object = AsPageObject();
        if (object != nullptr)
            object->Invalidate();
        else
            SetCachedBitmapStale();
        return;
    }
    if (area.IsEmpty())
        return;
    fStaleArea = fStaleArea.IsEmpty() ? area : fStaleArea.UnionWith(area);
    if (GPage* page = OwnPage())
        page->OS_XInvalidateRect(LocalRectToPage(area));
}

void GXPageElement::OS_XDrawFromOffscreenBitmap(GXDrawingContext& context) {
    if (fCachedImage && context.GetTarget())
        context.GetTarget()->DrawOffscreenImage(context, *fCachedImage, GetXBounds());
}

void GXPageElement::OSDrawUncached(GXDrawingContext& context) {
    const GRect bounds = GetXBounds();
    context.Save();
    context.OffsetOrigin(bounds.left, bounds.top);
    {
        // As on its picture: nothing of the element outside its bounds.
        GXStClip clip(context, GRect(0.0, 0.0, bounds.GetWidth(), bounds.GetHeight()));
        XDrawSelf(context);
    }
    context.Restore();
}

void GXPageElement::OSDrawAfterCachedBitmap(GXDrawingContext& context) {
    context.Save();
    const GRect bounds = GetXBounds();
    context.OffsetOrigin(bounds.left, bounds.top);
    XDrawAfterCachedBitmap(context);
    if (IsSelected())
        XDrawBounds(context);
    context.Restore();
}

void GXPageElement::SetKeepsCachedBitmap(bool keeps) {
    if (keeps == fKeepsCachedBitmap)
        return;
    fKeepsCachedBitmap = keeps;
    OSReleaseOffscreenBitmap();
    fStale = true;
}

void GXPageElement::XDrawAfterCachedBitmap(GXDrawingContext& context) {
    GUIObject* object = AsPageObject();
    if (!GASSERT(object != nullptr, L""))
        return;
    // The clip runs from the element's origin to its page right and bottom values, taken as element
    // coordinates.
    GRect clip(0.0, 0.0, m_bounds.right, m_bounds.bottom);
    if (!context.GetClipRect().IsEmpty())
        clip =
            RectsIntersect(clip, context.GetClipRect()) ? clip.IntersectWith(context.GetClipRect()) : GRect();
    GXStClip scope(context, clip);
    XDrawCurrentArea(context);
    for (GUIObject* subordinate : object->GetSubordinateObjects())
        subordinate->XDrawSubordinateData(context);
}

void GXPageElement::XDrawCurrentArea(GXDrawingContext& context) {
    if (fCurrentArea.empty())
        return;
    const GXColor color = GetSelectionColor();
    const GRect rect = GetArea(fCurrentArea).rect;
    OSNamedAreaDrawn(rect);
    GXStPen pen(context, color, 0.04, 1, color, true);
    pen.OSRectangle(rect);
}

void GXPageElement::XDrawBounds(GXDrawingContext& context) {
    const GRect b = GetBackgroundRect();
    const GRect e(0.0, 0.0, m_bounds.GetWidth(), m_bounds.GetHeight());
    {
        const GXColor gray = GetStandardColor(43);
        GXStPen pen(context, gray, 0.0, 1, gray, false);
        pen.OSRectangle(GRect(e.left, e.top, e.right, b.top));
        pen.OSRectangle(GRect(b.right, e.top, e.right, e.bottom));
        pen.OSRectangle(GRect(e.left, b.bottom, e.right, e.bottom));
        pen.OSRectangle(GRect(e.left, e.top, b.left, e.bottom));
    }
    const GUIObject* object = AsPageObject();
    if (!GASSERT(object != nullptr, L"") || object->IsLocked())
        return;
    static const wchar_t* const kOrder[8] = {
        kAreaResizeTopLeft,     kAreaResizeTop,    kAreaResizeTopRight,   kAreaResizeRight,
        kAreaResizeBottomRight, kAreaResizeBottom, kAreaResizeBottomLeft, kAreaResizeLeft};
    for (const wchar_t* name : kOrder) {
        const GXElementArea* area = FindArea(name);
        if (area != nullptr && area->mouseMode != kMouseModeNone)
            XDrawHandle(context, area->rect);
    }
}

void GXPageElement::XGetOpaqueClippingRectangles(std::vector<GRect>* rects, bool whole) {
    if (!GASSERT(rects != nullptr, L""))
        return;
    rects->clear();
    if (!IsSelected() || whole) {
        if (!IsTransparent())
            rects->push_back(GetBackgroundRect());
    } else {
        rects->push_back(GRect(0.0, 0.0, m_bounds.GetWidth(), m_bounds.GetHeight()));
    }
}

void GXPageElement::SetCurrentArea(const std::wstring& name) {
    if (name == fCurrentArea)
        return;
    fCurrentArea = name;
    OSInvalidate();
}

void GXPageElement::ClearCurrentArea() {
    fCurrentArea.clear();
    OSInvalidate();
}
