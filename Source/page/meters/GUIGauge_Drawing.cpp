// The gauge's layout, drawing (bevelled body, name line, dial scale, dial face, needle) and mouse.
#include "page/meters/GUIGauge.h"

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "page/GPageHost.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXMouseEvent.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStSolidFill.h"
#include "page/draw/GXStTextPen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
const wchar_t* const kNameArea = L"GXE_GaugeColumnName";

} // namespace

// Either side below 1.75 is enough, so a bounds rectangle of 3.0 by 1.5 counts as undersized.
bool GUIGauge::IsUndersized() const {
    const GRect b = GetXBounds();
    return b.GetWidth() < 1.75 || b.GetHeight() < 1.75;
}

// One long side is enough here too. A 6.0 by 1.0 rectangle is both oversized and undersized, so
// the two tests do not exclude each other.
bool GUIGauge::IsOversized() const {
    const GRect b = GetXBounds();
    return b.GetWidth() > 5.0 || b.GetHeight() > 5.0;
}

// The scale follows the height alone and is 1.0 at 2.183. The clamp takes over at the ends: a
// height of 1.0 gives about 0.46 and is raised to 0.5, while 4.366 gives 2.0 and is cut to 1.5.
double GUIGauge::GetDrawingScale() const {
    return std::clamp(GetXBounds().GetHeight() / 2.183, 0.5, 1.5);
}

std::wstring GUIGauge::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_GAUGE");
}

// ---- Layout

void GUIGauge::ResizeElementAreas(GXDrawingContext& context) {
    // Comes before each new picture; the picture says whether it has the hub.
    fHubInPicture = false;
    UpdateAxisColumns();
    GUIMeter::ResizeElementAreas(context);
    const GRect b = GetBackgroundRect();
    // The name strip starts with no height. If the name is hidden it stays that way, and the axis
    // rectangle set below gets the whole background.
    GRect name(b.left, b.top, b.right, b.top);
    if (!fHideColumnName) {
        name.bottom = b.top + 0.165 * b.GetHeight();
        GColumn* column = GetColumn();
        const std::wstring text = column != nullptr ? column->GetName() : std::wstring(L"test");
        // Sizes are tried upward from 4 and the search stops at the first that is too wide or too
        // high, keeping the one before it. Size 3 is the floor, used even when 4 does not fit.
        int32_t size = 3;
        for (int32_t candidate = 4; candidate <= 200; ++candidate) {
            GFontSpec font;
            font.m_size = candidate;
            GXStTextPen pen(context, font);
            const GRealPoint extent = pen.OSGetStringExtent(text);
            if (extent.x > name.GetWidth() || extent.y > name.GetHeight())
                break;
            size = candidate;
        }
        fNameFontSize = size;
    }
    GetArea(kNameArea).rect = name;
    fAxis.SetAxisRect(GRect(b.left, name.bottom, b.right, b.bottom), &context);
}

// ---- Drawing

void GUIGauge::XDrawSelf(GXDrawingContext& context) {
    const GRect b = GetBackgroundRect();
    GXStClip clip(context, b);
    XDrawBeveledRect(context, b, true, GetStandardColor(42), false);
    if (!fHideColumnName)
        DrawNameLine(context);
    fAxis.XDraw(context);
    DrawDialFace(context);
    // The hub does not move with the needle: it is drawn once here rather than at every new value.
    if (std::isfinite(GetNeedleAngle())) {
        DrawHub(context);
        fHubInPicture = true;
    }
}

// The picture must hold the hub exactly when the needle has an angle. If it was made while the
// value was NaN it has no hub, so the first finite reading makes it stale.
bool GUIGauge::IsCachedBitmapStale() const {
    return GUIMeter::IsCachedBitmapStale() ||
           (GetCachedImage() != nullptr && fHubInPicture != std::isfinite(GetNeedleAngle()));
}

void GUIGauge::DrawNameLine(GXDrawingContext& context) {
    GColumn* column = GetColumn();
    if (column == nullptr)
        return;
    const GRect area = GetArea(kNameArea).rect;
    GFontSpec font;
    font.m_size = fNameFontSize;
    font.m_justification = 1;
    font.m_color = column->m_color;
    DrawFittingColumnName(context, *column, font, area);
}

// The face is a sector of an ellipse centred on the middle of the dial rectangle's bottom edge,
// with half the width and the full height as its radii.
void GUIGauge::DrawDialFace(GXDrawingContext& context) {
    const GRect r = fAxis.m_DialRect;
    if (r.IsEmpty())
        return;
    const double rx = r.GetWidth() / 2.0;
    const double ry = r.GetHeight();
    const double cx = (r.left + r.right) / 2.0;
    const double bottom = r.bottom;
    const double s = fAxis.m_DialSweep;
    // The sweep is centred on straight up. With a sweep of pi the angles run from pi (left) to 0
    // (right); with pi/2 they run from 3pi/4 to pi/4.
    const double a0 = (kPi + s) / 2.0;
    std::vector<GRealPoint> points;
    // Fifty points make 49 steps, so the last point falls exactly on the far end of the sweep.
    for (int i = 0; i < 50; ++i) {
        const double a = a0 - i * s / 49.0;
        points.emplace_back(cx + rx * std::cos(a), bottom - ry * std::sin(a));
    }
    // The centre and a repeat of the first point close the outline along both straight edges.
    points.emplace_back(cx, bottom);
    points.push_back(points.front());
    {
        const GXColor& color = GetBackgroundColor();
        GXStPen pen(context, color, 0.0, 1, color, false);
        pen.OSPolygon(points);
    }
    const GXColor black = GetStandardColor(46);
    GXStPen rim(context, black, 0.0, 1, black, true);
    // The ellipse parameter a0 is turned into the true angle of the arc's end above the
    // horizontal, which differs from it when the radii differ. With equal radii and a sweep of
    // pi/2, a0 is 3pi/4, t is pi/4 and the arc spans pi - 2t = pi/2.
    const double t = std::atan((-ry * std::sin(a0)) / (rx * std::cos(a0)));
    // The rectangle is extended down by its own height to frame the full ellipse, of which the
    // dial shows only the upper part.
    rim.OSArcSpecial(GRect(r.left, r.top, r.right, r.bottom + r.GetHeight()), t, kPi - 2.0 * t);
}

// NaN means there is no needle to draw. The needle polygon and the hub decisions all rest on this
// one result.
double GUIGauge::GetNeedleAngle() const {
    const double v = m_CurrentValue;
    const double lo = fAxis.m_Min;
    const double hi = fAxis.m_Max;
    if (!std::isfinite(v) || !std::isfinite(lo) || !std::isfinite(hi) || fAxis.m_DialRect.IsEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    if (IsBetween(lo, v, hi))
        return fAxis.ValueToDialAngle(v);
    // A value off the scale pins the needle to the nearer end, also on a reversed scale. With
    // limits 0 to 10, 12 goes to 10; with limits 10 to 0, 12 lies beyond the lower limit and goes
    // to 10 as well.
    const bool beyondLower = lo <= hi ? v < lo : v > lo;
    return fAxis.ValueToDialAngle(beyondLower ? lo : hi);
}

std::vector<GRealPoint> GUIGauge::GetNeedlePolygon() const {
    const double a = GetNeedleAngle();
    if (!std::isfinite(a))
        return {};
    const GRect r = fAxis.m_DialRect;
    const double rx = r.GetWidth() / 2.0;
    const double ry = r.GetHeight();
    const double cx = (r.left + r.right) / 2.0;
    const double bottom = r.bottom;
    // The outline runs from one tail corner to the tip on the rim, to the other corner and back to
    // the centre. The corners lie at a fifth of the radius, 0.2 radians to each side.
    return {GRealPoint(cx + 0.2 * rx * std::cos(a - 0.2), bottom - 0.2 * ry * std::sin(a - 0.2)),
            GRealPoint(cx + rx * std::cos(a), bottom - ry * std::sin(a)),
            GRealPoint(cx + 0.2 * rx * std::cos(a + 0.2), bottom - 0.2 * ry * std::sin(a + 0.2)),
            GRealPoint(cx, bottom)};
}

// Callers must first know that the needle has an angle, since the dial rectangle is not checked
// here. One radius serves both directions, so the hub stays round on an elliptical dial.
void GUIGauge::DrawHub(GXDrawingContext& context) {
    const GRect r = fAxis.m_DialRect;
    const double hub = 0.025 * r.GetWidth() / 2.0;
    const GRealPoint c((r.left + r.right) / 2.0, r.bottom);
    GXStSolidFill pen(context, GetStandardColor(46));
    pen.OSOval(GRect(c.x - hub, c.y - hub, c.x + hub, c.y + hub));
}

void GUIGauge::XDrawAfterCachedBitmap(GXDrawingContext& context) {
    const std::vector<GRealPoint> needle = GetNeedlePolygon();
    if (!needle.empty()) {
        {
            GXStSolidFill pen(context, GetStandardColor(46));
            pen.OSPolygon(needle);
        }
        // Without a picture (too large to make) the hub is drawn here.
        if (!fHubInPicture)
            DrawHub(context);
    }
    GUIMeter::XDrawAfterCachedBitmap(context);
}

// ---- Mouse and typed limits

void GUIGauge::ApplyAxisLimits(double lower, double upper) {
    if (std::isfinite(lower))
        SetAxisMin(lower, true);
    if (std::isfinite(upper))
        SetAxisMax(upper, true);
}

// The hit is remembered in fMouseOnAxis, which later moves, the release and the local edit all
// test. It is not cleared on release, because an edit opened there still needs it.
void GUIGauge::XMouseDown(const GXMouseEvent& event) {
    fMouseOnAxis = 0;
    fAxis.m_MouseMode = GAxis::kModeNone;
    if (fAxis.XMouseDown(PageToLocalPoint(event.point)))
        fMouseOnAxis = 1;
}

int32_t GUIGauge::XMouseMoveWhileDown(const GXMouseEvent& /*event*/, const GRealPoint& point,
                                      const GRealPoint& /*start*/, bool firstMove) {
    if (fMouseOnAxis != 1)
        return 9;
    // Only the first move records an undo step, and it does so before any limit changes, so a
    // whole drag is one step.
    if (firstMove)
        if (GPageHost* host = GetPageHost())
            host->RecordUndoStep(L"IDSX_GAUGECHANGE", false);
    double lower = std::numeric_limits<double>::quiet_NaN();
    double upper = lower;
    if (fAxis.XMouseMoveWhileDown(PageToLocalPoint(point), &lower, &upper))
        ApplyAxisLimits(lower, upper);
    return 9;
}

void GUIGauge::XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) {
    // The release is handled as a last move, with firstMove false so that no second undo step is
    // recorded.
    XMouseMoveWhileDown(event, point, start, false);
    if (fMouseOnAxis == 1 && fAxis.IsPointInEditArea(PageToLocalPoint(event.point)))
        BeginLocalEdit(std::wstring());
}

bool GUIGauge::ActivateLocalEdit(const std::wstring& text) {
    return fMouseOnAxis == 1 && fAxis.ActivateLocalEdit(text);
}

void GUIGauge::DeactivateLocalEdit(bool accept) {
    if (fMouseOnAxis != 1)
        return;
    double lower = std::numeric_limits<double>::quiet_NaN();
    double upper = lower;
    // The undo step below is recorded only when the axis reports a result, and before the limits
    // are applied.
    if (!fAxis.DeactivateLocalEdit(accept, &lower, &upper))
        return;
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_GAUGECHANGE", false);
    ApplyAxisLimits(lower, upper);
}

void GUIGauge::XHandleKeyCommand(int32_t command) {
    if (command == 6)
        EndLocalEdit(false);
    else if (command == 7 || command == 8 || command == 14)
        EndLocalEdit(true);
}
