// The page element: bounds, areas, coordinate conversion, mouse moving and resizing, and the
// re-placement of subordinates. Its drawing is in GXPageElement_Drawing.cpp.
#include "page/GXPageElement.h"

#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "page/GDragInfo.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GUIObject.h"
#include "page/GXDrawingContext.h"
#include "page/GXMouseEvent.h"

#include <algorithm>
#include <cmath>

// Holds an element's rectangle in page units and a set of named areas measured from its top left
// corner. A mouse event is converted to those local coordinates, matched to an area and handed to
// the page with that area's cursor and mode. Moves and resizes work out a new rectangle and store
// it through SetXBounds, which decides whether the cached image is stale and asks for a repaint. A
// subordinate that moves with its owner is placed from the owner's bounds plus a stored offset.
// Areas get their rectangles from ResizeElementAreas, so hit testing depends on it having run for
// the current size.
const wchar_t* const kAreaResizeTopLeft = L"GXE_ResizeTopLeft";
const wchar_t* const kAreaResizeTopRight = L"GXE_ResizeTopRight";
const wchar_t* const kAreaResizeTop = L"GXE_ResizeTop";
const wchar_t* const kAreaResizeBottomLeft = L"GXE_ResizeBottomLeft";
const wchar_t* const kAreaResizeBottomRight = L"GXE_ResizeBottomRight";
const wchar_t* const kAreaResizeBottom = L"GXE_ResizeBottom";
const wchar_t* const kAreaResizeLeft = L"GXE_ResizeLeft";
const wchar_t* const kAreaResizeRight = L"GXE_ResizeRight";
const wchar_t* const kAreaMove = L"GXE_Move";
const wchar_t* const kAreaBackground = L"GXE_Background";

namespace {

bool IsFiniteRect(const GRect& r) {
    // Comparisons with NaN are false, so a NaN edge would slip unnoticed through range tests; it
    // has to be looked for explicitly.
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Shifts r into p without resizing: left, right, top, bottom in that order.
void ShiftInto(GRect& r, const GRect& p) {
    // If r is larger than p, the later tests win and the right and bottom edges end up aligned.
    // With p from 0 to 10 and r from -2 to 12, the first shift gives 0 to 14 and the second -4 to
    // 10.
    if (p.left > r.left)
        r.Offset(p.left - r.left, 0.0);
    if (r.right > p.right)
        r.Offset(p.right - r.right, 0.0);
    if (p.top > r.top)
        r.Offset(0.0, p.top - r.top);
    if (r.bottom > p.bottom)
        r.Offset(0.0, p.bottom - r.bottom);
}

// The resize kind of GRect::ResizeByHandle for a handle's mouse mode.
int HandleKind(int32_t mode) {
    // The index is the mouse mode of a resize handle, 0 to 7. There is no range check here, so the
    // caller must make sure of it.
    static const int kKinds[8] = {8, 7, 4, 6, 0, 2, 5, 3};
    return kKinds[mode];
}

} // namespace

GXPageElement::GXPageElement() {
    // The areas get their priorities, cursors and modes here, but no rectangles yet.
    CreateStandardElementAreas();
}

GXPageElement::~GXPageElement() {
    fCachedImage.reset();
}

GUIObject* GXPageElement::AsPageObject() {
    return dynamic_cast<GUIObject*>(this);
}

const GUIObject* GXPageElement::AsPageObject() const {
    return dynamic_cast<const GUIObject*>(this);
}

GPage* GXPageElement::OwnPage() const {
    const GUIObject* object = AsPageObject();
    // An element that is not a page object has no page, so callers must be ready for null.
    return object != nullptr ? object->GetPage() : nullptr;
}

// ---- Areas ----

void GXPageElement::CreateStandardElementAreas() {
    struct SStandard {
        const wchar_t* name;
        int32_t priority, cursor, mode;
    };
    // The lower priority number wins where areas overlap: the handles (0) lie over the move area
    // (4), which lies over the background (6).
    static const SStandard kStandard[] = {
        {kAreaResizeTopLeft, 0, 1, 0},      {kAreaResizeTopRight, 0, 2, 1},
        {kAreaResizeTop, 0, 11, 2},         {kAreaResizeBottomLeft, 0, 3, 3},
        {kAreaResizeBottomRight, 0, 4, 4},  {kAreaResizeBottom, 0, 12, 5},
        {kAreaResizeLeft, 0, 5, 6},         {kAreaResizeRight, 0, 6, 7},
        {kAreaMove, 4, 16, kMouseModeMove}, {kAreaBackground, 6, 0, kMouseModeNone},
    };
    for (const SStandard& s : kStandard) {
        GXElementArea area;
        area.priority = s.priority;
        area.cursorType = s.cursor;
        area.mouseMode = s.mode;
        fAreas[s.name] = area;
    }
}

GXElementArea& GXPageElement::GetArea(const std::wstring& name) {
    return fAreas[name];
}

double GXPageElement::GetHandleSize() const {
    return OSScaleLength(0.12);
}

void GXPageElement::ResizeElementAreas(GXDrawingContext& context) {
    // This may move or resize a subordinate, so it has to come before the width and height are
    // read.
    SetXBoundsForSubordinate(context);
    const double w = m_bounds.GetWidth(), h = m_bounds.GetHeight();
    const GUIObject* object = AsPageObject();
    const bool resizable = object == nullptr || object->IsResizable();
    // An element that cannot be resized gets handles of size 0, and their mode is set to none as
    // well, so they cannot start a resize.
    const double r = resizable ? GetHandleSize() : 0.0;
    struct SHandle {
        const wchar_t* name;
        int32_t mode;
        double left, top; // of the handle; its size is r
    };
    const SHandle handles[8] = {
        {kAreaResizeTopLeft, 0, 0.0, 0.0},         {kAreaResizeTop, 2, (w - r) / 2, 0.0},
        {kAreaResizeTopRight, 1, w - r, 0.0},      {kAreaResizeRight, 7, w - r, (h - r) / 2},
        {kAreaResizeBottomRight, 4, w - r, h - r}, {kAreaResizeBottom, 5, (w - r) / 2, h - r},
        {kAreaResizeBottomLeft, 3, 0.0, h - r},    {kAreaResizeLeft, 6, 0.0, (h - r) / 2},
    };
    for (const SHandle& handle : handles) {
        GXElementArea& area = fAreas[handle.name];
        area.rect = GRect(handle.left, handle.top, handle.left + r, handle.top + r);
        area.mouseMode = resizable ? handle.mode : kMouseModeNone;
    }
    // The background is inset by half a handle, while the move area covers the whole element.
    fAreas[kAreaBackground].rect = GRect(r / 2, r / 2, w - r / 2, h - r / 2);
    fAreas[kAreaMove].rect = GRect(0.0, 0.0, w, h);
}

std::wstring GXPageElement::FindAreaAtPoint(const GRealPoint& elementPoint) const {
    // The background is the starting choice, so it is also the answer for a point outside all
    // areas.
    std::wstring chosen = kAreaBackground;
    const auto background = fAreas.find(chosen);
    int32_t priority = background != fAreas.end() ? background->second.priority : 6;
    for (const auto& [name, area] : fAreas) {
        // The comparison is strict: of two matching areas with equal priority, the one met first
        // stays chosen.
        if (area.rect.ContainsPoint(elementPoint) && area.priority < priority) {
            chosen = name;
            priority = area.priority;
        }
    }
    return chosen;
}

GRect GXPageElement::GetBackgroundRect() const {
    const auto found = fAreas.find(kAreaBackground);
    return found != fAreas.end() ? found->second.rect : GRect();
}

std::wstring GXPageElement::GetToolTipForArea(const GXMouseEvent& event) {
    return fAreas[event.areaName].toolTip;
}

// ---- Coordinates ----

GRealPoint GXPageElement::PageToLocalPoint(const GRealPoint& point) const {
    // With bounds starting at x = 3, page x 3.5 becomes local x 0.5.
    const GRect b = GetXBounds();
    return GRealPoint(point.x - b.left, point.y - b.top);
}

GRealPoint GXPageElement::LocalToPagePoint(const GRealPoint& point) const {
    const GRect b = GetXBounds();
    return GRealPoint(point.x + b.left, point.y + b.top);
}

GRect GXPageElement::PageRectToLocal(const GRect& rect) const {
    const GRect b = GetXBounds();
    GRect r = rect;
    r.Offset(-b.left, -b.top);
    return r;
}

GRect GXPageElement::LocalRectToPage(const GRect& rect) const {
    const GRect b = GetXBounds();
    GRect r = rect;
    r.Offset(b.left, b.top);
    return r;
}

// ---- Mouse ----

void GXPageElement::XHandleMouseEvent(const GXMouseEvent& event) {
    GXMouseEvent copy = event;
    copy.cursorType = 0;
    copy.mouseMode = kMouseModeElement;
    std::wstring name = FindAreaAtPoint(PageToLocalPoint(event.point));
    // Either modifier turns a press anywhere on the element into a move, even over a handle or
    // another area.
    if (event.modifiers[GXMouseEvent::kControl] || event.modifiers[GXMouseEvent::kFourth])
        name = kAreaMove;
    const GXElementArea& area = fAreas[name];
    copy.cursorType = area.cursorType;
    copy.mouseMode = area.mouseMode;
    // An area that does not take double clicks sees the second click as another single one.
    if (!area.doubleClicks && copy.clickCount > 1)
        copy.clickCount = 1;
    copy.areaName = name;
    copy.responder = this;
    // Without a page the event goes no further.
    if (GPage* page = OwnPage())
        page->XHandleElementMouseEvent(copy);
}

// ---- Bounds ----

void GXPageElement::SetXBounds(const GRect& bounds) {
    // Bounds given while no kTypeAppBrain object is registered are dropped, not kept for later.
    if (GetObjectByID(kTypeAppBrain) == nullptr)
        return;
    // Bounds come from documents too: non-finite edges are refused and the bounds stay.
    if (!GASSERT(IsFiniteRect(bounds), L""))
        return;
    bool sameSize = bounds.GetWidth() == m_bounds.GetWidth() && bounds.GetHeight() == m_bounds.GetHeight();
    if (GPage* page = GetHostCurrentPage()) {
        const GXDrawingContext& context = page->GetDrawingContext();
        // With a current page, the sizes are compared as they come out on the device instead of in
        // page units.
        const GRect before = context.ToDevice(m_bounds), after = context.ToDevice(bounds);
        sameSize = before.GetWidth() == after.GetWidth() && before.GetHeight() == after.GetHeight();
    }
    m_bounds = bounds;
    GASSERT(AsPageObject() != nullptr, L"");
    // A pure move keeps the cached image. A change of size makes it stale, and a transparent
    // element is marked stale even by a move.
    if (!sameSize || IsTransparent())
        fStale = true;
    // This invalidates the new rectangle alone; a caller that moves the element must invalidate
    // the old place itself.
    OSInvalidate();
}

void GXPageElement::SetXBoundsAtLeastMinimum(const GRect& bounds, bool enforce) {
    GRect r = bounds;
    r.Normalize();
    if (enforce) {
        const GRealPoint minimum = GetMinimumSize();
        // The missing size is added half on each side, so the centre stays put: a width of 1 from
        // 1 to 2 with a minimum of 2 becomes 0.5 to 2.5.
        if (minimum.x > r.GetWidth()) {
            const double d = minimum.x - r.GetWidth();
            r.left -= d / 2;
            r.right += d / 2;
        }
        if (minimum.y > r.GetHeight()) {
            const double d = minimum.y - r.GetHeight();
            r.top -= d / 2;
            r.bottom += d / 2;
        }
    }
    SetXBounds(r);
}

bool GXPageElement::IsUndersized() const {
    // One short side is enough, and a side of exactly 1.0 does not count as short.
    return m_bounds.GetWidth() < 1.0 || m_bounds.GetHeight() < 1.0;
}

bool GXPageElement::IsOversized() const {
    return m_bounds.GetWidth() > 6.0 || m_bounds.GetHeight() > 6.0;
}

void GXPageElement::ConstrainToPage() {
    GPage* page = OwnPage();
    if (!GASSERT(page != nullptr, L""))
        return;
    GRect b = GetXBounds();
    ShiftInto(b, page->GetXBounds());
    // An element already inside its page returns here, which avoids a needless repaint.
    if (b.IsEqual(GetXBounds()))
        return;
    SetXBoundsAtLeastMinimum(b, true);
}

// Applies one mouse step of dx and dy to the current bounds. The new rectangle is limited to the
// page, the old and new places are invalidated, and then the bounds are stored and the change is
// broadcast. A mode that is neither a move nor a handle leaves the rectangle's size alone but
// still reaches the broadcast.
void GXPageElement::XMoveOrResizeInMouseEvent(int32_t mouseMode, double dx, double dy, bool keepAspect) {
    GUIObject* object = AsPageObject();
    if (!GASSERT(object != nullptr, L""))
        return;
    GPage* page = OwnPage();
    const GRealPoint minimum = GetMinimumSize();
    double minWidth = minimum.x, minHeight = minimum.y;
    const GRect original = GetXBounds();
    GRect r = original;
    const bool handle = mouseMode >= 0 && mouseMode <= 7;
    if (object->IsResizable() || mouseMode == kMouseModeMove) {
        const GRect insets = object->GetContentInsets();
        // The proportions to keep are those of the content, so the insets are taken off before
        // resizing and put back afterwards.
        if (keepAspect) {
            r.top += insets.top;
            r.left += insets.left;
            r.right -= insets.right;
            r.bottom -= insets.bottom;
            // Insets larger than the element would turn the content inside out; it then gets a
            // side of 0.1 instead.
            if (r.bottom <= r.top - 0.001)
                r.bottom = r.top + 0.1;
            if (r.right <= r.left - 0.001)
                r.right = r.left + 0.1;
            minHeight -= insets.top + insets.bottom;
            // The minimum width follows from the minimum height and the content's proportions. A
            // minimum height of 1 with insets of 0.1 above and below leaves 0.8, and content of 3
            // by 2 then needs a width of 1.2.
            minWidth = r.GetHeight() > 0.0 ? minHeight * r.GetWidth() / r.GetHeight() : minWidth;
        }
        if (mouseMode == kMouseModeMove) {
            r.Offset(dx, dy);
            // The offset from the owner has to follow the drag, or the next
            // SetXBoundsForSubordinate would put the element back where it was.
            fSubordinateOffset.x += dx;
            fSubordinateOffset.y += dy;
        } else if (handle) {
            r.ResizeByHandle(dx, dy, HandleKind(mouseMode), minWidth, minHeight, keepAspect);
        }
        const GRect p = page != nullptr ? page->GetXBounds() : r;
        if (mouseMode != kMouseModeMove) {
            // SetXBounds marks the image stale by comparing sizes; a resize sets the mark in any
            // case.
            fStale = true;
            if (!keepAspect) {
                // A free resize can cut each edge on its own: a right edge dragged to 9 on a page
                // ending at 8 stops at 8.
                r.top = std::max(r.top, p.top);
                r.left = std::max(r.left, p.left);
                r.bottom = std::min(r.bottom, p.bottom);
                r.right = std::min(r.right, p.right);
            } else {
                // Cutting single edges would change the proportions, so the excess over the page
                // is measured for the whole height and width, insets included.
                const double excessHeight = r.GetHeight() + insets.top + insets.bottom - p.GetHeight();
                if (excessHeight > 0.0)
                    r.ResizeByHandle(0.0, -excessHeight, 4, 0.0, 0.0, true);
                const double excessWidth = r.GetWidth() + insets.left + insets.right - p.GetWidth();
                if (excessWidth > 0.0)
                    r.ResizeByHandle(-excessWidth, 0.0, 5, 0.0, 0.0, true);
            }
        }
        if (keepAspect) {
            r.top -= insets.top;
            r.left -= insets.left;
            r.right += insets.right;
            r.bottom += insets.bottom;
        }
        ShiftInto(r, p);
    }
    if (page != nullptr) {
        // The old bounds must be part of the dirty area, or the picture at the former place would
        // stay on the screen.
        GRect dirty = m_bounds.UnionWith(r);
        if (GUIObject* owner = object->GetOwner())
            dirty = dirty.UnionWith(owner->GetXBounds());
        page->OS_XInvalidateRect(dirty);
    }
    // The subordinates are invalidated at their present places before this element's bounds
    // change.
    std::vector<GUIObject*> deep;
    object->GetDeepSubordinateObjects(deep);
    for (GUIObject* subordinate : deep)
        subordinate->OSInvalidate();
    SetXBounds(r);
    // SetXBounds can refuse a rectangle, so the stored bounds are read back and reported instead
    // of the requested ones.
    r = GetXBounds();
    XBoundsChangedByMouse(original, r);
    uint32_t id = object->GetID();
    // The broadcast passes the address of a local variable, so a receiver must copy the ID and not
    // keep the pointer.
    object->Broadcast(kMsgObjectMovedByMouse, &id);
}

GRealPoint GXPageElement::XComputeNewExtents(GXDrawingContext& /*context*/) {
    const GRect b = GetXBounds();
    return GRealPoint(b.GetWidth(), b.GetHeight());
}

void GXPageElement::SetXBoundsForSubordinate(GXDrawingContext& context) {
    GUIObject* object = AsPageObject();
    if (!GASSERT(object != nullptr, L""))
        return;
    GUIObject* owner = object->GetOwner();
    // Objects without an owner, or that do not move with it, keep their own bounds.
    if (owner == nullptr || !object->MovesWithOwner())
        return;
    const GRealPoint extents = XComputeNewExtents(context);
    const GRealPoint padding = GetExtentsPadding();
    const GRect ownerBounds = owner->GetXBounds();
    // The place is computed afresh from the owner, not from the element's previous position: an
    // owner at 2 with an offset of 0.5 gives 2.5.
    const double left = ownerBounds.left + fSubordinateOffset.x;
    const double top = ownerBounds.top + fSubordinateOffset.y;
    SetXBounds(GRect(left, top, left + extents.x + padding.x, top + extents.y + padding.y));
    // Pulling the element into the page does not alter the offset, so it returns to its usual
    // distance once the owner leaves the page edge.
    ConstrainToPage();
    XDelayedInvalidate();
}

void GXPageElement::OSInvalidate() {
    if (GPage* page = OwnPage())
        page->OS_XInvalidateRect(GetXBounds());
}

void GXPageElement::XDelayedInvalidate() {
    // The request is posted rather than carried out at once, and it carries no data saying which
    // element asked.
    PostAsyncMessageNoData(kTypeAppBrain, kMsgObjectDelayedInvalidate, "GXPageElement.cpp",
                           "XDelayedInvalidate", __LINE__);
}
