// The thermometer's layout (name band, bulb, tube, two scales), drawing (glass, labels, liquid) and
// the dragging and typing of its scales' limits.
#include "page/meters/GUIThermometer.h"

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "page/GPageHost.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXMouseEvent.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// These names are the keys of the element areas: InitThermometerElementAreas sets the areas up
// under them, and layout and drawing find the rectangles by the same names.
const wchar_t* const kNameArea = L"GXE_ThermometerColumnName";
const wchar_t* const kBulbArea = L"GXE_ThermometerBulb";
const wchar_t* const kStemArea = L"GXE_ThermometerStem";
constexpr double kMargin = 0.041;
constexpr double kTwoPi = 6.283185307179586;
// Nine steps make the half circle of the tube's top, from its right side to its left, with ten
// points.
constexpr double kTopStep = 0.3490658503988659; // 20 degrees
constexpr double kLabelGap = 0.02;              // between a scale label and the background's edge

double LinkLeniency() {
    const double value = StringToDouble(GetStringByKey(L"IDSX_THERMOMETER_TO_GRAPH_LINK_LENIENCY"));
    // A resource text that does not read as a finite number gives 0.05.
    return std::isfinite(value) ? value : 0.05;
}

} // namespace

std::wstring GUIThermometer::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_THERMOMETER");
}

void GUIThermometer::XHandleKeyCommand(int32_t command) {
    if (command == 6)
        EndLocalEdit(false);
    else if (command == 7 || command == 8 || command == 14)
        EndLocalEdit(true);
}

void GUIThermometer::InitThermometerElementAreas() {
    for (const wchar_t* name : {kNameArea, kBulbArea, kStemArea}) {
        GXElementArea& area = GetArea(name);
        area.priority = 2;
        area.cursorType = 16;
        area.mouseMode = kMouseModeMove;
    }
    // The side names keep the element areas of the two axes apart within one thermometer.
    fAxis.InitializeAxisElementAreas(this, L"Left");
    fSecondAxis.InitializeAxisElementAreas(this, L"Right");
}

// ---- Layout

void GUIThermometer::ResizeElementAreas(GXDrawingContext& context) {
    // The ticks must be current before the layout, which measures their widest label to place the
    // tube.
    UpdateAxisColumns();
    GUIMeter::ResizeElementAreas(context);
    const GRect bg = GetBackgroundRect();
    double cx = (bg.left + bg.right) / 2.0;
    // Labels wider than the room left of the tube (a scale to 1e99) move the tube right, as far as the
    // second scale's labels leave room: they are not cut at the edge.
    {
        const double w = fAxis.m_TickLength;
        // How far the first scale's labels exceed the room left of its ticks. On a background from
        // 0 to 1.2 with ticks 0.05 long the room is 0.5, so a label 0.6 wide, with its gap, lacks
        // 0.12.
        const double left = fAxis.GetWidestTickLabel(context) + kLabelGap - (cx - 0.05 - w - bg.left);
        const double right = fSecondAxisUnits != kUnitsNone ? fSecondAxis.GetWidestTickLabel(context) : 0.0;
        // The move is held by the second scale's labels and by the bulb, which reaches 0.15 from
        // the centre. In the same example the bulb allows 0.45, so the centre goes from 0.6 to
        // 0.72; right-hand labels 0.45 wide would allow 0.05 and stop it at 0.65.
        const double spare = std::min(bg.right - (cx + 0.05 + w) - right, bg.right - (cx + 0.15));
        if (left > 0.0 && spare > 0.0)
            cx += std::min(left, spare);
    }
    GRect name(bg.left, bg.top, bg.left, bg.top);
    double gap = kMargin;
    if (!fHideColumnName) {
        GColumn* column = GetColumn();
        GXStTextPen pen(context, GFontSpec());
        // A sample word gives the band its line height while no column is linked.
        const double h =
            pen.OSGetStringExtent(column != nullptr ? column->GetName() : std::wstring(L"test")).y;
        name = GRect(bg.left, bg.top, bg.right, bg.top + h);
        gap = 0.0;
    }
    GetArea(kNameArea).rect = name;
    const GRect bulb(cx - 0.15, bg.bottom - 0.3 - kMargin, cx + 0.15, bg.bottom - kMargin);
    GetArea(kBulbArea).rect = bulb;
    const GRect stem(cx - 0.05, name.bottom + gap, cx + 0.05, bulb.top);
    GetArea(kStemArea).rect = stem;

    double spanTop = stem.top;
    double spanBottom = stem.bottom;
    if (GUIGraph2D* graph = GetLinkedGraph()) {
        // The two objects have their own local coordinates, so the graph's data area goes through
        // page coordinates to become comparable with the tube.
        const GRect data = PageRectToLocal(graph->LocalRectToPage(graph->GetDataAreaRect()));
        const GRect t = GetXBounds();
        const GRect g = graph->GetXBounds();
        const double leniency = LinkLeniency();
        // The scale takes the graph's data span only if the graph's top and bottom lie within the
        // thermometer's, give or take the leniency. With 0.05, a thermometer from 1 to 7 accepts a
        // graph starting at 0.96 but not one at 0.9; otherwise the scale spans the stem.
        if (t.top - leniency <= g.top && g.bottom <= t.bottom + leniency) {
            spanTop = data.top;
            spanBottom = data.bottom;
        }
    }
    const double w = fAxis.m_TickLength;
    fAxis.SetAxisRect(GRect(bg.left, spanTop, stem.left, spanBottom), &context);
    fAxis.m_LabelClipRect = GRect(bg.left, std::max(name.bottom, bg.top), stem.left - w, bg.bottom);
    fAxis.m_TickClipRect = GRect(stem.left - w, fAxis.m_LabelClipRect.top + 0.1, stem.left, stem.bottom);
    if (fSecondAxisUnits != kUnitsNone) {
        fSecondAxis.SetAxisRect(GRect(stem.right, spanTop, bg.right, spanBottom), &context);
        fSecondAxis.m_LabelClipRect = GRect(stem.right + w, fAxis.m_LabelClipRect.top, bg.right, bg.bottom);
        fSecondAxis.m_TickClipRect = GRect(stem.right, fAxis.m_TickClipRect.top, stem.right + w, stem.bottom);
    } else {
        // An empty rectangle takes the place of any left over from when the second scale was
        // shown.
        fSecondAxis.SetAxisRect(GRect(), &context);
    }

    const double x0 = (stem.left + stem.right) / 2.0;
    const double y0 = stem.top + 0.1;
    // Point 0 is the right end of the arch and point 9 the left one; y grows downwards, hence the
    // minus. XDrawAfterCachedBitmap relies on points i and 9 - i having the same height.
    for (int i = 0; i < 10; ++i)
        fOutline[i] = GRealPoint(x0 + 0.05 * std::cos(kTopStep * i), y0 - 0.05 * std::sin(kTopStep * i));
    const double bx = (bulb.left + bulb.right) / 2.0;
    const double by = (bulb.top + bulb.bottom) / 2.0;
    // The bulb's arc runs from the stem's lower left corner round the bottom to its lower right
    // corner. Here a is about 108.4 degrees and b about -71.6, so 29 steps of some 11.1 degrees
    // cover the remaining 323.1 and the 30 points end at 71.6.
    const double a = -std::atan2(stem.bottom - by, stem.left - bx);
    const double b = std::atan2(stem.bottom - by, stem.right - bx);
    const double r = std::hypot(stem.right - bx, stem.bottom - by);
    const double step = (kTwoPi - (a + b)) / 29.0;
    for (int i = 0; i < 30; ++i)
        fOutline[10 + i] = GRealPoint(bx + r * std::cos(a + i * step), by - r * std::sin(a + i * step));
    fOutline[40] = fOutline[0];
    // Repeating the first point closes the bulb with a straight line across the foot of the stem.
    for (int i = 0; i < 30; ++i)
        fBulb[i] = fOutline[10 + i];
    fBulb[30] = fBulb[0];
}

// ---- Drawing

void GUIThermometer::XDrawSelf(GXDrawingContext& context) {
    if (fSecondAxisUnitsPending) {
        fSecondAxisUnitsPending = false;
        SetSecondAxisUnits(fSecondAxisUnits);
        // Without a column SetSecondAxisUnits sets the flag again; clearing it here limits the
        // request to one try instead of one per drawing.
        fSecondAxisUnitsPending = false;
    }
    XDrawBeveledRect(context, GetBackgroundRect(), true, GetBackgroundColor(), false);
    DrawColumnName(context);
    DrawGlass(context);
    DrawUnitLabels(context);
    fAxis.XDraw(context);
    if (fSecondAxisUnits != kUnitsNone)
        fSecondAxis.XDraw(context);
}

void GUIThermometer::DrawColumnName(GXDrawingContext& context) {
    GColumn* column = GetColumn();
    if (fHideColumnName || column == nullptr)
        return;
    GFontSpec font;
    font.m_justification = 1;
    DrawFittingColumnName(context, *column, font, GetArea(kNameArea).rect);
}

void GUIThermometer::DrawGlass(GXDrawingContext& context) {
    const GXColor white = GetStandardColor(41);
    const GXColor red = GetStandardColor(2);
    {
        GXStPen glass(context, white, 0.0, 1, white, false);
        glass.OSPolygon(fOutline);
    }
    {
        GXStPen liquid(context, red, 0.0, 1, red, false);
        liquid.OSPolygon(fBulb);
    }
    GXColor black(0, 0, 0);
    black.alpha = 65535;
    // The edge comes last because the white and red fills would cover its inner half.
    GXStPen edge(context, black, 0.0, 1, black, true);
    edge.OSPolygon(fOutline);
}

void GUIThermometer::DrawUnitLabels(GXDrawingContext& context) {
    const GRect bg = GetBackgroundRect();
    const GRect bulb = GetArea(kBulbArea).rect;
    GXStTextPen pen(context, GFontSpec());
    const std::wstring left = GetTemperatureUnitsText(GetColumnTemperatureUnits());
    if (!left.empty()) {
        const GRealPoint e = pen.OSGetStringExtent(left);
        double offset = std::min(bulb.left - bg.left - e.x, kMargin);
        // A text wider than the room beside the bulb starts at the background's edge instead of
        // outside it: with 0.45 of room, a width of 0.42 gives an offset of 0.03 and a width of
        // 0.5 gives 0.
        offset = offset > 0.0 ? offset : 0.0;
        pen.OSDrawRotatedString(left, GRealPoint(bg.left + offset, bg.bottom - e.y - kMargin), bg);
    }
    const std::wstring right = GetTemperatureUnitsText(fSecondAxisUnits);
    if (!right.empty()) {
        const GRealPoint e = pen.OSGetStringExtent(right);
        double offset = std::min(bg.right - bulb.right - e.x, kMargin);
        offset = offset > 0.0 ? offset : 0.0;
        pen.OSDrawRotatedString(right, GRealPoint(bg.right - e.x - offset, bg.bottom - e.y - kMargin), bg);
    }
}

GRect GUIThermometer::GetLiquidRect() const {
    // No reading yet, or limits without a span between them, means no liquid; a value that the
    // scale cannot place, checked below, gives the same empty rectangle.
    if (!std::isfinite(m_CurrentValue) || !std::isfinite(fAxis.m_Min) || !std::isfinite(fAxis.m_Max) ||
        fAxis.m_Min == fAxis.m_Max)
        return GRect();
    const double y = fAxis.ValueToCoordinate(m_CurrentValue);
    if (!std::isfinite(y))
        return GRect();
    // The cast is needed to call GetArea from a const method; the area is only read.
    auto* self = const_cast<GUIThermometer*>(this);
    GRect r = self->GetArea(kStemArea).rect;
    // The rectangle ends where the arch begins, and the arch is filled separately. For a stem from
    // 1 to 6 a coordinate of 0.5 becomes 1.1, and one of 7 becomes 6, which leaves no height.
    r.top = std::min(r.bottom, std::max(y, fOutline[0].y));
    return r;
}

void GUIThermometer::XDrawAfterCachedBitmap(GXDrawingContext& context) {
    GRect r = GetLiquidRect();
    if (!r.IsEmpty()) {
        // Computed again because the rectangle's top is clamped, while filling the arch needs the
        // height the value really reaches.
        const double y = fAxis.ValueToCoordinate(m_CurrentValue);
        r.left += context.DeviceLengthToWorld(1.0);
        const GXColor red = GetStandardColor(2);
        {
            GXStPen pen(context, red, 0.0, 1, red, false);
            pen.OSRectangle(r);
            std::vector<GRealPoint> a;
            std::vector<GRealPoint> b;
            // Climbs the arch on both sides at once while the liquid reaches the points. A level
            // 0.02 above the arch's base takes the pairs at 0 and 0.017 and stops before the one
            // at 0.032.
            for (int k = 0; k <= 4 && y <= fOutline[k].y; ++k) {
                a.push_back(fOutline[k]);
                b.push_back(fOutline[9 - k]);
            }
            if (!a.empty()) {
                std::vector<GRealPoint> top = a;
                // One side upwards and the other downwards gives an outline that does not cross
                // itself.
                top.insert(top.end(), b.rbegin(), b.rend());
                top.push_back(a.front());
                pen.OSPolygon(top);
            }
        }
        const GXColor black = GetStandardColor(46);
        GXStPen edge(context, black, 0.0, 1, black, true);
        // The liquid is painted over the cached glass, so the arch's edge is drawn once more on
        // top.
        edge.OSPolygon(std::vector<GRealPoint>(fOutline.begin(), fOutline.begin() + 10));
    }
    GUIMeter::XDrawAfterCachedBitmap(context);
}

// ---- Mouse and typed limits

GAxis* GUIThermometer::ActiveAxis() {
    return fActiveAxis == 1 ? &fAxis : fActiveAxis == 2 ? &fSecondAxis : nullptr;
}

void GUIThermometer::ApplyAxisLimits(int32_t axis, double lower, double upper) {
    if (axis == 1) {
        // NaN stands for a limit the axis did not change; the callers start both limits with it,
        // so moving one end leaves the other alone.
        if (std::isfinite(lower))
            SetAxisMin(lower, true);
        if (std::isfinite(upper))
            SetAxisMax(upper, true);
    } else if (axis == 2) {
        if (std::isfinite(lower))
            SetSecondAxisMin(lower);
        if (std::isfinite(upper))
            SetSecondAxisMax(upper);
    }
}

void GUIThermometer::XMouseDown(const GXMouseEvent& event) {
    // The choice outlives the mouse button, because typing into a limit finds its axis through it.
    // It is therefore cleared here, and a press beside both scales leaves none active.
    fActiveAxis = 0;
    fAxis.m_MouseMode = GAxis::kModeNone;
    fSecondAxis.m_MouseMode = GAxis::kModeNone;
    const GRealPoint local = PageToLocalPoint(event.point);
    if (fAxis.XMouseDown(local))
        fActiveAxis = 1;
    else if (fSecondAxisUnits != kUnitsNone && fSecondAxis.XMouseDown(local))
        fActiveAxis = 2;
}

int32_t GUIThermometer::XMouseMoveWhileDown(const GXMouseEvent& /*event*/, const GRealPoint& point,
                                            const GRealPoint& /*start*/, bool firstMove) {
    GAxis* axis = ActiveAxis();
    if (axis == nullptr)
        return 9;
    // Recorded before the first limit changes and not again during the drag, so a whole drag is
    // undone in one step.
    if (firstMove)
        if (GPageHost* host = GetPageHost())
            host->RecordUndoStep(L"IDSX_THERMOMETERCHANGE", false);
    double lower = std::numeric_limits<double>::quiet_NaN();
    double upper = lower;
    if (axis->XMouseMoveWhileDown(PageToLocalPoint(point), &lower, &upper))
        ApplyAxisLimits(fActiveAxis, lower, upper);
    return 9;
}

void GUIThermometer::XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) {
    // Takes the final position as one more move; passing false keeps it from recording a second
    // undo step.
    XMouseMoveWhileDown(event, point, start, false);
    GAxis* axis = ActiveAxis();
    if (axis != nullptr && axis->IsPointInEditArea(PageToLocalPoint(event.point)))
        BeginLocalEdit(std::wstring());
}

bool GUIThermometer::ActivateLocalEdit(const std::wstring& text) {
    GAxis* axis = ActiveAxis();
    return axis != nullptr && axis->ActivateLocalEdit(text);
}

void GUIThermometer::DeactivateLocalEdit(bool accept) {
    GAxis* axis = ActiveAxis();
    if (axis == nullptr)
        return;
    double lower = std::numeric_limits<double>::quiet_NaN();
    double upper = lower;
    // A cancelled or unchanged edit leaves here, before an undo step is recorded; an accepted one
    // records the step while the old limits still stand.
    if (!axis->DeactivateLocalEdit(accept, &lower, &upper))
        return;
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_THERMOMETERCHANGE", false);
    ApplyAxisLimits(fActiveAxis, lower, upper);
}
