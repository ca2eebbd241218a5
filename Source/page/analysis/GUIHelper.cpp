// The analysis box base: its squares, frame, content lines and common messages.
#include "page/analysis/GUIHelper.h"

#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GXColor.h"
#include "page/GPage.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXMouseEvent.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"

#include <algorithm>
#include <cmath>

const wchar_t* const kAreaHelperClose = L"GXE_HelperClose";
const wchar_t* const kAreaHelperMinimize = L"GXE_HelperMinimize";

namespace {

constexpr int32_t kGrey = 44;
constexpr double kSquareInset = 3.0; // device pixels
const GRect kNoRect(-1.0, -1.0, -1.0, -1.0);

// The grid on which a box looks for a free place.
constexpr double kPlacementStep = 0.05;

bool Overlap(const GRect& a, const GRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsPointInArea(const GRect& rect, const GRealPoint& point) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

} // namespace

int32_t GetHelperTextSize(int32_t size) {
    if (size < 10)
        return size;
    return static_cast<int32_t>(static_cast<double>(size) * 0.8);
}

GRect NearestFreePlace(const GRect& bounds, const GRect& area, const std::vector<GRect>& taken) {
    const auto isFree = [&](const GRect& r) {
        if (r.left < area.left || r.right > area.right || r.top < area.top || r.bottom > area.bottom)
            return false;
        for (const GRect& t : taken)
            if (Overlap(r, t))
                return false;
        return true;
    };
    if (isFree(bounds))
        return bounds;
    const double w = bounds.GetWidth();
    const double h = bounds.GetHeight();
    if (!(w <= area.GetWidth() && h <= area.GetHeight()))
        return bounds;
    const double firstX = std::ceil((area.left - bounds.left) / kPlacementStep);
    const double lastX = std::floor((area.right - w - bounds.left) / kPlacementStep);
    const double firstY = std::ceil((area.top - bounds.top) / kPlacementStep);
    const double lastY = std::floor((area.bottom - h - bounds.top) / kPlacementStep);
    GRect best = bounds;
    double bestDistance = -1.0;
    for (double j = firstY; j <= lastY; j += 1.0)
        for (double i = firstX; i <= lastX; i += 1.0) {
            const double dx = i * kPlacementStep;
            const double dy = j * kPlacementStep;
            const double distance = dx * dx + dy * dy;
            if (bestDistance >= 0.0 && distance >= bestDistance)
                continue;
            const GRect candidate(bounds.left + dx, bounds.top + dy, bounds.left + dx + w,
                                  bounds.top + dy + h);
            if (isFree(candidate)) {
                best = candidate;
                bestDistance = distance;
            }
        }
    return best;
}

GUIHelper::GUIHelper(int32_t typeCode, GStdObject* parent) : GUIObject(typeCode, parent) {
    GXElementArea close;
    close.priority = 0;
    close.cursorType = 44;
    close.mouseMode = kMouseModeCloseBox;
    SetArea(kAreaHelperClose, close);
    GXElementArea minimize;
    minimize.priority = 0;
    minimize.cursorType = 45;
    minimize.mouseMode = kMouseModeElement;
    SetArea(kAreaHelperMinimize, minimize);
    // Every kind of box starts with the smaller analysis-box text.
    GFontSpec style = GetTextStyle();
    style.m_size = GetHelperTextSize(style.m_size);
    SetTextStyle(style);
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GUIHelper::~GUIHelper() = default;

int32_t GUIHelper::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case 54:
    case 84:
    case 91:
    case 92:
    case 94:
    case 95:
    case 196:
    case 245:
    case 254:
    case 264:
    case kMsgObjectRead:
    case kMsgChanged:
        Invalidate();
        return 0;
    case kMsgPageWriteToStream:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    case kMsgAboutToDelete:
        // The page is redrawn once the box is gone.
        PostAsyncMessageNoData(kTypeAppBrain, kMsgPageInvalidateAll, "GUIHelper", "Message", __LINE__);
        return 0;
    default:
        return GUIObject::Message(messageID, data);
    }
}

void GUIHelper::DebugTrace() {
    GUIObject::DebugTrace();
    std::wstring entry;
    for (const std::wstring& line : GetContentLines())
        entry += L"    " + line + L"\r";
    Trace(entry);
}

void GUIHelper::OptionsChanged() {
    Invalidate();
    SetXBounds(GetXBounds());
}

std::wstring GUIHelper::GetJAWSText() const {
    std::wstring text = GetStdTypeName(GetType());
    for (const std::wstring& line : GetContentLines())
        text += line + L"|";
    return text;
}

void GUIHelper::SetTextColor(uint16_t red, uint16_t green, uint16_t blue) {
    GFontSpec style = GetTextStyle();
    style.m_color.red = red;
    style.m_color.green = green;
    style.m_color.blue = blue;
    SetTextStyle(style);
}

void GUIHelper::SetInitialBounds() {
    SetXBounds(GRect());
}

GRealPoint GUIHelper::GetExtentsPadding() const {
    return GRealPoint(OSScaleLength(kHelperRightMargin), OSScaleLength(kHelperTitleStripHeight) +
                                                             OSScaleLength(kHelperTextTopMargin) +
                                                             OSScaleLength(kHelperTextBottomMargin));
}

GRealPoint GUIHelper::XComputeNewExtents(GXDrawingContext& context) {
    const std::vector<std::wstring> lines = GetContentLines();
    if (lines.empty())
        return GRealPoint();
    GRealPoint size;
    GXStTextPen pen(context, GetTextStyle());
    for (const std::wstring& line : lines) {
        const GRealPoint extent = pen.OSGetStringExtent(line);
        size.x = std::max(size.x, extent.x);
        size.y += extent.y;
    }
    size.x += OSScaleLength(kHelperTextLeftMargin);
    return KeepContentWithinPage(size);
}

GRealPoint GUIHelper::KeepContentWithinPage(GRealPoint size) const {
    const GPage* page = GetPage();
    if (page == nullptr)
        return size;
    const GRect p = page->GetXBounds();
    const GRealPoint padding = GetExtentsPadding();
    const GRealPoint room(p.GetWidth() - padding.x, p.GetHeight() - padding.y);
    if (std::isfinite(room.x) && room.x > 0.0)
        size.x = std::min(size.x, room.x);
    if (std::isfinite(room.y) && room.y > 0.0)
        size.y = std::min(size.y, room.y);
    return size;
}

std::wstring GUIHelper::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_HELPER");
}

void GUIHelper::ResizeElementAreas(GXDrawingContext& context) {
    GUIObject::ResizeElementAreas(context);
    const GRect background = GetBackgroundRect();
    const double s = OSScaleLength(kHelperTitleStripHeight);
    const double p = OSDeviceLengthToWorld(context, 1.0);
    const double l = background.left;
    const double t = background.top;
    GXElementArea& close = GetArea(kAreaHelperClose);
    close.rect = IsLocked() ? kNoRect : GRect(l, t, l + s, t + s);
    GXElementArea& minimize = GetArea(kAreaHelperMinimize);
    minimize.mouseMode = CanMinimize() ? kMouseModeElement : kMouseModeNone;
    minimize.rect = IsLocked() ? kNoRect : GRect(l + s + 2 * p, t, l + 2 * s, t + s);
    // A document may name an owner that does not exist: the box then has nothing to redraw.
    if (GUIObject* owner = GetOwner())
        owner->OSInvalidate();
    else
        Trace(L"Analysis box without its graph", "GUIHelper", "ResizeElementAreas", __LINE__);
}

bool GUIHelper::ProcessTag(GFileIO& reader, int32_t tag) {
    const bool processed = GUIObject::ProcessTag(reader, tag);
    if (processed && tag == kTagBounds) {
        fKeepsReadBounds = true;
        fReadBounds = GetXBounds();
    }
    return processed;
}

void GUIHelper::SetXBoundsForSubordinate(GXDrawingContext& context) {
    PlaceWithinOwner(context);
    if (!fKeepsReadBounds)
        return;
    // Far below a pixel of any page (the bounds are in inches), far above the rounding of a sum.
    constexpr double kRounding = 1e-9;
    const GRect bounds = GetXBounds();
    if (!bounds.IsWithin(fReadBounds, kRounding))
        fKeepsReadBounds = false;
    else if (!bounds.IsEqual(fReadBounds))
        SetXBounds(fReadBounds);
}

void GUIHelper::PlaceWithinOwner(GXDrawingContext& context) {
    GUIObject::SetXBoundsForSubordinate(context);
    const GUIObject* owner = GetOwner();
    if (owner == nullptr || !MovesWithOwner())
        return;
    // The box's place within its graph comes from the graph's edges and the box's size alone, never
    // from where the box stood before it was brought back (a drag past the edge, the graph moved by
    // Auto Arrange, the box's size while its lines were waiting, its bounds shifted into the page):
    // shifting those bounds by the difference to the edge gives a sum whose last digit depends on
    // where they stood, so that a second layout, or Redo's of the box read back, which reach the
    // place by another way, would leave it at another last digit. A box within its graph but for a
    // rounding is within it.
    constexpr double kRounding = 1e-9;
    const GRect o = owner->GetXBounds();
    const GRealPoint size = GetSubordinateSize();
    GRealPoint place = GetSubordinateOffset();
    bool moved = false;
    const auto within = [&moved](double& offset, double low, double high, double extent) {
        // low and high are the graph's edges, offset the box's place from the lower one.
        if (low + offset < low - kRounding) {
            offset = 0.0;
            moved = true;
        }
        if (low + offset + extent > high + kRounding) {
            offset = (high - extent) - low;
            moved = true;
        }
    };
    within(place.x, o.left, o.right, size.x);
    within(place.y, o.top, o.bottom, size.y);
    if (!moved)
        return;
    // Kept inside its graph: the box's place beside the graph becomes where it was brought, and its
    // bounds are worked out from that place as a box read back works them out.
    // Brought in, the box may cover another box of the graph from less than a step of the graph's
    // staggered places below or above its top, hiding its lines (two boxes wider than the graph both
    // end flush with its edge): it then takes the nearest place a step further below, else above,
    // within the graph, that covers none so.
    constexpr double kStep = 0.75;
    const auto placeAt = [&](double y) {
        SetSubordinateOffset(GRealPoint(place.x, y));
        GUIObject::SetXBoundsForSubordinate(context);
        const GRect r = GetXBounds();
        for (const GUIObject* other : owner->GetSubordinateObjects()) {
            const GRect b = other->GetXBounds();
            if (other != this && Overlap(r, b) && std::fabs(b.top - r.top) < kStep - kRounding)
                return false;
        }
        return true;
    };
    if (placeAt(place.y))
        return;
    const double lowest = o.GetHeight() - size.y + kRounding;
    for (int32_t k = 1; k * kStep <= std::max(lowest, place.y) + kRounding; ++k) {
        if (place.y + k * kStep <= lowest && placeAt(place.y + k * kStep))
            return;
        if (place.y - k * kStep >= -kRounding && placeAt(place.y - k * kStep))
            return;
    }
    // No such place above or below: the nearest place within the graph that covers no other box,
    // when there is one (a graph crowded with boxes down its staggered places).
    placeAt(place.y);
    std::vector<GRect> taken;
    for (const GUIObject* other : owner->GetSubordinateObjects())
        if (other != this && other->IsVisible())
            taken.push_back(other->GetXBounds());
    const GRect here = GetXBounds();
    const GRect freePlace = NearestFreePlace(here, o, taken);
    if (freePlace.left != here.left || freePlace.top != here.top) {
        SetSubordinateOffset(GRealPoint(freePlace.left - o.left, freePlace.top - o.top));
        GUIObject::SetXBoundsForSubordinate(context);
    }
}

void GUIHelper::XMouseDown(const GXMouseEvent& event) {
    if (!IsPointInArea(GetArea(kAreaHelperMinimize).rect, PageToLocalPoint(event.point)))
        return;
    SetMinimized(!IsMinimized());
    Invalidate();
}

void GUIHelper::XDrawSelf(GXDrawingContext& context) {
    const double p = OSDeviceLengthToWorld(context, 1.0);
    GRect frame = GetBackgroundRect();
    frame.Inset(p);
    {
        GXStPen pen(context, GetStandardColor(kGrey), 0.0, 1, GetBackgroundColor(), GetTransparent());
        pen.OSRectangle(frame);
    }
    XDrawContent(context);

    const double d = kSquareInset * p;
    const GXColor black(0, 0, 0);
    if (!IsLocked()) {
        const GRect r = GetArea(kAreaHelperClose).rect;
        XDrawBeveledRect(context, r, true, GetStandardColor(kGrey), false);
        GXStPen pen(context, black, 0.0, 1, black, true);
        pen.OSMoveTo(r.left + d, r.top + d);
        pen.OSLineTo(r.right - d, r.bottom - d);
        pen.OSMoveTo(r.right - d, r.top + d);
        pen.OSLineTo(r.left + d, r.bottom - d);
    }
    if (!IsLocked() && CanMinimize()) {
        const GRect r = GetArea(kAreaHelperMinimize).rect;
        XDrawBeveledRect(context, r, true, GetStandardColor(kGrey), false);
        GXStPen pen(context, black, 0.0, 1, black, true);
        const double middle = (r.top + r.bottom) / 2;
        pen.OSMoveTo(r.left + d, middle + d);
        pen.OSLineTo(r.right - d, middle + d);
        if (IsMinimized()) {
            const double centre = (r.left + r.right) / 2;
            pen.OSMoveTo(centre + d, r.top + d);
            pen.OSLineTo(centre + d, r.bottom - d);
        }
    }
}

std::vector<std::wstring> GUIHelper::GetContentLines() const {
    if (IsDataReady())
        return mContentLines;
    return {GetStringByKey(L"IDSX_WAITING")};
}
