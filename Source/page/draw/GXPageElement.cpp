// The page element: bounds, areas, coordinate conversion, mouse moving and resizing, and the
// re-placement of subordinates. Its drawing is in GXPageElement_Drawing.cpp.
#include "page/draw/GXPageElement.h"

#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GUIObject.h"
#include "page/draw/GDragInfo.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXEdit.h"
#include "page/draw/GXMouseEvent.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

// Keeps an element's bounds and named hot areas, and turns mouse events into moves and resizes. A
// mouse event is converted to element coordinates, matched to an area and handed to the page with
// that area's mode; XMoveOrResizeInMouseEvent takes such a mode and computes new bounds. Bounds
// changes here end in SetXBounds, which decides whether the drawing is stale, lets open editors
// follow and invalidates the new place. Standard areas sit in a fixed array in name order, and
// others in a map made when first needed. ResizeElementAreas has to run after a size change for
// the area rectangles to match the bounds.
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
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Shifts r into p without resizing: left, right, top, bottom in that order.
void ShiftInto(GRect& r, const GRect& p) {
    // The order decides what happens to a rectangle wider than p: the right edge is fitted last
    // and wins. With r 0 to 12 and p 2 to 10, r first becomes 2 to 14, then -2 to 10. The bottom
    // edge wins in the same way.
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
    // The mode is used as an index unchecked, so callers must pass 0 to 7. Mode 0, the top left
    // handle, gives kind 8, and mode 5, the bottom handle, gives kind 2.
    static const int kKinds[8] = {8, 7, 4, 6, 0, 2, 5, 3};
    return kKinds[mode];
}

// The standard areas in the order of their names, the order of fStandardAreas.
const wchar_t* const kStandardAreaNames[] = {
    kAreaBackground, kAreaMove,        kAreaResizeBottom, kAreaResizeBottomLeft, kAreaResizeBottomRight,
    kAreaResizeLeft, kAreaResizeRight, kAreaResizeTop,    kAreaResizeTopLeft,    kAreaResizeTopRight,
};

// The place of a standard area's name in kStandardAreaNames, or -1.
int StandardAreaIndex(std::wstring_view name) {
    // The prefix test turns away most other names before the list is searched. A name that has the
    // prefix but is not in the list still gives -1, and so counts as one of the other areas.
    static constexpr std::wstring_view kPrefix = L"GXE_";
    if (name.compare(0, kPrefix.size(), kPrefix) != 0)
        return -1;
    for (int i = 0; i < static_cast<int>(std::size(kStandardAreaNames)); ++i)
        if (name == kStandardAreaNames[i])
            return i;
    return -1;
}

// For the kArea constants only: the result indexes fStandardAreas directly, and -1 would fall
// outside it.
int AreaIndex(const wchar_t* standardName) {
    return StandardAreaIndex(standardName);
}

constexpr int kBackgroundIndex = 0; // the first name in order

} // namespace

GXPageElement::GXPageElement() {
    CreateStandardElementAreas();
}

GXPageElement::~GXPageElement() {
    fCachedImage.reset();
}

// Null when the element is not also a GUIObject, so callers check the result before using it.
GUIObject* GXPageElement::AsPageObject() {
    return dynamic_cast<GUIObject*>(this);
}

const GUIObject* GXPageElement::AsPageObject() const {
    return dynamic_cast<const GUIObject*>(this);
}

GPage* GXPageElement::OwnPage() const {
    const GUIObject* object = AsPageObject();
    return object != nullptr ? object->GetPage() : nullptr;
}

// ---- Areas ----

void GXPageElement::CreateStandardElementAreas() {
    // Rows are matched to names by position alone, so a name added or moved in kStandardAreaNames
    // needs the same change here. The lowest priority number wins: the handles (0) beat an area
    // with the default 2, which beats move (4) and background (6). The mode is not the row number:
    // resize bottom is row 2 with mode 5.
    struct SStandard {
        int32_t priority, cursor, mode;
    };
    // In the order of kStandardAreaNames.
    static const SStandard kStandard[kStandardAreaCount] = {
        {6, 0, kMouseModeNone},  // background
        {4, 16, kMouseModeMove}, // move
        {0, 12, 5},              // resize bottom
        {0, 3, 3},               // resize bottom left
        {0, 4, 4},               // resize bottom right
        {0, 5, 6},               // resize left
        {0, 6, 7},               // resize right
        {0, 11, 2},              // resize top
        {0, 1, 0},               // resize top left
        {0, 2, 1},               // resize top right
    };
    // Only priority, cursor and mode are set here; the rectangles come from ResizeElementAreas.
    for (size_t i = 0; i < kStandardAreaCount; ++i) {
        GXElementArea area;
        area.priority = kStandard[i].priority;
        area.cursorType = kStandard[i].cursor;
        area.mouseMode = kStandard[i].mode;
        fStandardAreas[i] = std::move(area);
    }
}

// An unknown name is not an error: it adds an area with the default values. Use FindArea to look
// without adding. Map entries stay in place when others are added, so a returned reference remains
// good.
GXElementArea& GXPageElement::GetArea(const std::wstring& name) {
    const int index = StandardAreaIndex(name);
    if (index >= 0)
        return fStandardAreas[index];
    if (!fOtherAreas)
        fOtherAreas = std::make_unique<std::map<std::wstring, GXElementArea>>();
    return (*fOtherAreas)[name];
}

const GXElementArea* GXPageElement::FindArea(const std::wstring& name) const {
    const int index = StandardAreaIndex(name);
    if (index >= 0)
        return &fStandardAreas[index];
    if (!fOtherAreas)
        return nullptr;
    const auto found = fOtherAreas->find(name);
    return found != fOtherAreas->end() ? &found->second : nullptr;
}

double GXPageElement::GetHandleSize() const {
    return OSScaleLength(0.12);
}

void GXPageElement::ResizeElementAreas(GXDrawingContext& context) {
    // Comes first because it can change m_bounds, from which the width and height below are taken.
    SetXBoundsForSubordinate(context);
    const double w = m_bounds.GetWidth(), h = m_bounds.GetHeight();
    const GUIObject* object = AsPageObject();
    const bool resizable = object == nullptr || object->IsResizable();
    // An element that cannot be resized gets handles of no size, and their mode is switched off
    // below as well. An element that is no GUIObject counts as resizable.
    const double r = resizable ? GetHandleSize() : 0.0;
    struct SHandle {
        const wchar_t* name;
        int32_t mode;
        double left, top; // of the handle; its size is r
    };
    // For an element 3 wide and a handle size of 0.12, the top handle starts at 1.44 and the
    // right-hand ones at 2.88, so the handles lie inside the bounds.
    const SHandle handles[8] = {
        {kAreaResizeTopLeft, 0, 0.0, 0.0},         {kAreaResizeTop, 2, (w - r) / 2, 0.0},
        {kAreaResizeTopRight, 1, w - r, 0.0},      {kAreaResizeRight, 7, w - r, (h - r) / 2},
        {kAreaResizeBottomRight, 4, w - r, h - r}, {kAreaResizeBottom, 5, (w - r) / 2, h - r},
        {kAreaResizeBottomLeft, 3, 0.0, h - r},    {kAreaResizeLeft, 6, 0.0, (h - r) / 2},
    };
    for (const SHandle& handle : handles) {
        GXElementArea& area = fStandardAreas[AreaIndex(handle.name)];
        area.rect = GRect(handle.left, handle.top, handle.left + r, handle.top + r);
        area.mouseMode = resizable ? handle.mode : kMouseModeNone;
    }
    // The background is inset by half a handle, while the move area covers the whole element. With
    // the standard priorities a point inside therefore gives move or a handle, and background is
    // left for points that no area claims.
    fStandardAreas[kBackgroundIndex].rect = GRect(r / 2, r / 2, w - r / 2, h - r / 2);
    fStandardAreas[AreaIndex(kAreaMove)].rect = GRect(0.0, 0.0, w, h);
}

std::wstring GXPageElement::FindAreaAtPoint(const GRealPoint& elementPoint) const {
    // The areas are visited in the order of their names: the standard ones merged into the others.
    const std::wstring* chosen = nullptr;
    const wchar_t* chosenStandard = kAreaBackground;
    // Background is the answer from the start, without a test of its rectangle. As the comparisons
    // below are strict, an area whose number is not lower than the background's is never chosen,
    // and among equals the first in name order stays.
    int32_t priority = fStandardAreas[kBackgroundIndex].priority;
    // Without a map both iterators are value-initialised and equal, so the inner loop does not
    // run.
    auto other = fOtherAreas ? fOtherAreas->begin() : decltype(fOtherAreas->begin())();
    const auto otherEnd = fOtherAreas ? fOtherAreas->end() : other;
    // One round more than there are standard areas: the last visits the other areas whose names
    // sort after all the standard ones.
    for (size_t i = 0; i <= kStandardAreaCount; ++i) {
        for (; other != otherEnd && (i == kStandardAreaCount || other->first < kStandardAreaNames[i]);
             ++other) {
            if (other->second.rect.ContainsPoint(elementPoint) && other->second.priority < priority) {
                chosen = &other->first;
                priority = other->second.priority;
            }
        }
        if (i == kStandardAreaCount)
            break;
        const GXElementArea& area = fStandardAreas[i];
        if (area.rect.ContainsPoint(elementPoint) && area.priority < priority) {
            // Forgets an other area chosen earlier, which the return would otherwise prefer.
            chosen = nullptr;
            chosenStandard = kStandardAreaNames[i];
            priority = area.priority;
        }
    }
    return chosen != nullptr ? *chosen : std::wstring(chosenStandard);
}

// Only areas with a drop kind other than 0 take part, and there is no fallback: an empty name
// means that nothing at the point takes a drop.
std::wstring GXPageElement::FindDropAreaAtPoint(const GRealPoint& elementPoint) const {
    std::wstring chosen;
    int32_t priority = 0;
    const auto consider = [&](const std::wstring& name, const GXElementArea& area) {
        if (area.dropKind == 0 || !area.rect.ContainsPoint(elementPoint))
            return;
        // Equal priorities: the name first in order.
        if (chosen.empty() || area.priority < priority || (area.priority == priority && name < chosen)) {
            chosen = name;
            priority = area.priority;
        }
    };
    // The standard areas can go first, without merging by name, because ties are settled by
    // comparing names.
    for (size_t i = 0; i < kStandardAreaCount; ++i)
        consider(kStandardAreaNames[i], fStandardAreas[i]);
    if (fOtherAreas)
        for (const auto& [name, area] : *fOtherAreas)
            consider(name, area);
    return chosen;
}

std::vector<int32_t> GXPageElement::GetAcceptedDragKinds() const {
    std::vector<std::pair<std::wstring_view, const GXElementArea*>> areas;
    for (size_t i = 0; i < kStandardAreaCount; ++i)
        areas.emplace_back(kStandardAreaNames[i], &fStandardAreas[i]);
    if (fOtherAreas)
        for (const auto& [name, area] : *fOtherAreas)
            areas.emplace_back(name, &area);
    // Sorting by name fixes the order of the result whichever store an area is in. A kind is
    // listed once, at its first place: areas with 3, 5 and then 5, 1 give 3, 5, 1. The views point
    // at map keys, so the map must not change in between.
    std::sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> kinds;
    for (const auto& named : areas)
        for (int32_t kind : named.second->acceptedDragKinds)
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                kinds.push_back(kind);
    return kinds;
}

GRect GXPageElement::GetBackgroundRect() const {
    return fStandardAreas[kBackgroundIndex].rect;
}

// Goes through GetArea, so an area name not met before is added and gives an empty tip.
std::wstring GXPageElement::GetToolTipForArea(const GXMouseEvent& event) {
    return GetArea(event.areaName).toolTip;
}

// ---- Coordinates ----

GRealPoint GXPageElement::PageToLocalPoint(const GRealPoint& point) const {
    // With bounds starting at 2, 1 the page point 2.5, 1.25 becomes 0.5, 0.25. Only the origin is
    // shifted; there is no scaling.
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
    // With either modifier the whole element acts as its move area, even over a resize handle.
    if (event.modifiers[GXMouseEvent::kControl] || event.modifiers[GXMouseEvent::kFourth])
        name = kAreaMove;
    const GXElementArea& area = GetArea(name);
    copy.cursorType = area.cursorType;
    copy.mouseMode = area.mouseMode;
    // Where double clicks are off, a second quick click arrives as another single click.
    if (!area.doubleClicks && copy.clickCount > 1)
        copy.clickCount = 1;
    copy.areaName = name;
    copy.responder = this;
    // An element without a page drops the event.
    if (GPage* page = OwnPage())
        page->XHandleElementMouseEvent(copy);
}

// ---- Bounds ----

void GXPageElement::SetXBounds(const GRect& bounds) {
    // Bounds can be set only while an object is registered under kTypeAppBrain; before that the
    // call changes nothing and reports nothing.
    if (GetObjectByID(kTypeAppBrain) == nullptr)
        return;
    // Bounds come from documents too: non-finite edges are refused and the bounds stay.
    if (!GASSERT(IsFiniteRect(bounds), L""))
        return;
    // Has to be worked out before m_bounds is replaced. The exact comparison serves only when the
    // host has no current page; otherwise sizes that come out equal on the device count as the
    // same, and a tiny change in page units keeps the drawing.
    bool sameSize = bounds.GetWidth() == m_bounds.GetWidth() && bounds.GetHeight() == m_bounds.GetHeight();
    if (GPage* page = GetHostCurrentPage())
        sameSize = OSSameDeviceSize(page->GetDrawingContext(), m_bounds, bounds);
    m_bounds = bounds;
    GASSERT(AsPageObject() != nullptr, L"");
    // A plain move keeps the drawing of an opaque element, but a transparent one is drawn again.
    if (!sameSize || IsTransparent())
        fStale = true;
    // Called with the new bounds already stored, so editors are placed by them. The invalidation
    // covers the new place only; a caller that moves the element has to see to the old one.
    OSBoundsChanged(OwnPage());
    OSInvalidate();
}

void GXPageElement::OSBoundsChanged(GPage* /*page*/) {
    GXEdit::FollowOwner(this);
}

void GXPageElement::OSElementAreasChanged() {
    GXEdit::FollowOwner(this);
}

void GXPageElement::OSVisibilityChanged(bool visible) {
    GXEdit::ShowForOwner(this, visible);
}

void GXPageElement::SetXBoundsAtLeastMinimum(const GRect& bounds, bool enforce) {
    GRect r = bounds;
    r.Normalize();
    // The missing size is added half on each side, so the centre stays. A width of 0.4 at 2.0 to
    // 2.4 with a minimum of 1.0 becomes 1.7 to 2.7. Normalizing first matters, since reversed
    // edges would give a negative width.
    if (enforce) {
        const GRealPoint minimum = GetMinimumSize();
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

// One short side is enough, as one long side is for IsOversized: an element of 0.5 by 7 is both.
bool GXPageElement::IsUndersized() const {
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
    // An element already inside the page is left alone, with no new invalidation, and is not grown
    // to its minimum size either.
    if (b.IsEqual(GetXBounds()))
        return;
    SetXBoundsAtLeastMinimum(b, true);
}

void GXPageElement::XMoveOrResizeInMouseEvent(int32_t mouseMode, double dx, double dy, bool keepAspect) {
    GUIObject* object = AsPageObject();
    if (!GASSERT(object != nullptr, L""))
        return;
    GPage* page = OwnPage();
    const GRealPoint minimum = GetMinimumSize();
    double minWidth = minimum.x, minHeight = minimum.y;
    const GRect original = GetXBounds();
    const GRealPoint originalOffset = fSubordinateOffset;
    GRect r = original;
    const bool handle = mouseMode >= 0 && mouseMode <= 7;
    // An element that cannot be resized can still be moved. In other modes its rectangle stays as
    // it is, but the repaint and the message below still happen.
    if (object->IsResizable() || mouseMode == kMouseModeMove) {
        const GRect insets = object->GetContentInsets();
        // The ratio to keep is that of the content, so the insets come off here and go back on
        // after the resize.
        if (keepAspect) {
            r.top += insets.top;
            r.left += insets.left;
            r.right -= insets.right;
            r.bottom -= insets.bottom;
            // Insets larger than the element turn the content rectangle inside out; it is then
            // given a height of 0.1. A height of exactly 0 passes, which is why the division below
            // checks for it.
            if (r.bottom <= r.top - 0.001)
                r.bottom = r.top + 0.1;
            if (r.right <= r.left - 0.001)
                r.right = r.left + 0.1;
            minHeight -= insets.top + insets.bottom;
            // The minimum width follows from the minimum height and the ratio: content of 4 by 2
            // with a minimum height of 0.5 gets a minimum width of 1.0. The element's own minimum
            // width then applies only when the content has no height.
            minWidth = r.GetHeight() > 0.0 ? minHeight * r.GetWidth() / r.GetHeight() : minWidth;
        }
        if (mouseMode == kMouseModeMove) {
            r.Offset(dx, dy);
        } else if (handle) {
            r.ResizeByHandle(dx, dy, HandleKind(mouseMode), minWidth, minHeight, keepAspect);
        }
        const GRect p = page != nullptr ? page->GetXBounds() : r;
        if (mouseMode != kMouseModeMove) {
            // A resize by mouse redraws the element even if SetXBounds finds the same device size.
            fStale = true;
            if (!keepAspect) {
                r.top = std::max(r.top, p.top);
                r.left = std::max(r.left, p.left);
                r.bottom = std::min(r.bottom, p.bottom);
                r.right = std::min(r.right, p.right);
            } else {
                // Clipping single edges would change the ratio, so the excess goes to
                // ResizeByHandle with the ratio kept. The insets are off the rectangle at this
                // point and have to be counted in: content 8 high with insets of 0.5 above and
                // below on a page 8.5 high is 0.5 too much.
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
        // Comes after the insets are back, so that the outer rectangle, not the content, is held
        // to the page.
        ShiftInto(r, p);
        // A box that follows its owner keeps its place beside it where the move left it: where the
        // page stopped it, not past the page's edge.
        if (mouseMode == kMouseModeMove) {
            // Taken from the final rectangle, not from dx: with an offset of 1.0 and a drag of 2.0
            // that the page stops after 0.5, the new offset is 1.5.
            fSubordinateOffset.x = originalOffset.x + (r.left - original.left);
            fSubordinateOffset.y = originalOffset.y + (r.top - original.top);
        }
    }
    if (page != nullptr) {
        // The old place is still in m_bounds here. Invalidating after SetXBounds would miss it and
        // leave the old image on the page.
        GRect dirty = m_bounds.UnionWith(r);
        if (GUIObject* owner = object->GetOwner())
            dirty = dirty.UnionWith(owner->GetXBounds());
        page->OS_XInvalidateRect(dirty);
    }
    // The subordinates are invalidated where they lie now, before the new bounds of this element
    // can lead to their being placed again.
    std::vector<GUIObject*> deep;
    object->GetDeepSubordinateObjects(deep);
    for (GUIObject* subordinate : deep)
        subordinate->OSInvalidate();
    SetXBounds(r);
    // Read back because SetXBounds can refuse the rectangle; what follows gets the bounds that
    // really hold.
    r = GetXBounds();
    XBoundsChangedByMouse(original, r);
    uint32_t id = object->GetID();
    // Sent after resizes too, and also when the bounds came out unchanged.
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
    // A box without an owner, or one that does not move with it, keeps its own bounds.
    if (owner == nullptr || !object->MovesWithOwner())
        return;
    // Sized as the screen sizes it, the box keeps its share of its owner on paper.
    GXDrawingContext measure = ScreenMeasureOf(context);
    const GRealPoint extents = XComputeNewExtents(measure);
    const GRealPoint padding = GetExtentsPadding();
    fSubordinateSize = GRealPoint(extents.x + padding.x, extents.y + padding.y);
    const GRect ownerBounds = owner->GetXBounds();
    // The offset runs from the owner's top-left corner and may be negative. An owner at 2, 1 with
    // the offset 0.5, -0.25 and a size of 1 by 0.5 puts the box at 2.5, 0.75 to 3.5, 1.25.
    const double left = ownerBounds.left + fSubordinateOffset.x;
    const double top = ownerBounds.top + fSubordinateOffset.y;
    SetXBounds(GRect(left, top, left + fSubordinateSize.x, top + fSubordinateSize.y));
    // Moves the bounds but not fSubordinateOffset, so a box pushed in by the page's edge returns
    // to its place beside the owner once there is room.
    ConstrainToPage();
    XDelayedInvalidate();
}

void GXPageElement::OSInvalidate() {
    if (GPage* page = OwnPage())
        page->OS_XInvalidateRect(GetXBounds());
}

void GXPageElement::XDelayedInvalidate() {
    // Asks for the repaint by a posted message instead of invalidating at once. The message
    // carries no data, so it does not tell which element asked.
    PostAsyncMessageNoData(kTypeAppBrain, kMsgObjectDelayedInvalidate, "GXPageElement.cpp",
                           "XDelayedInvalidate", __LINE__);
}
