// The 2-D graph's picture, layer over layer: background, title, axes, axis labels, the visible-
// spectrum band, the selection, the grid, the traces, the analysis layers and the range handles.
#include "page/graph/GUIGraph2D.h"
#include "page/graph/StDrawAheadFlag.h"

#include "core/GAppContext.h"
#include "core/GLongWorkRows.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/GPageHost.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/SGraphDrawingPrefs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLargeTextFactor = 1.25;
constexpr uint16_t kTranslucentAlpha = 20480;

double Clamp(double value, double a, double b) {
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    return value < lo ? lo : (value > hi ? hi : value);
}

bool InRange(double value, double a, double b) {
    return std::min(a, b) <= value && value <= std::max(a, b);
}

uint16_t SelectionChannel(const wchar_t* key, double fallback) {
    const double value = GetStringNumberByKey(key, fallback);
    return !(value >= 0.0 && value <= 65535.0) ? static_cast<uint16_t>(fallback)
                                               : static_cast<uint16_t>(value);
}

// The labels of an axis title: the user's text in its colour, else the plotted columns' names as
// fit the length.
std::vector<SDisplayString> AxisTitleStrings(GXDrawingContext& context, const std::wstring& userText,
                                             const GXColor& userColor, const std::vector<uint32_t>& ids,
                                             double length, const GFontSpec& font) {
    if (userText.empty())
        return XGenerateMultiColumnDisplayStrings(context, ids, length, font);
    SDisplayString entry;
    entry.text = userText;
    entry.color = userColor;
    GXStTextPen pen(context, font);
    const GRealPoint extent = pen.OSGetStringExtent(userText);
    entry.width = extent.x;
    entry.height = extent.y;
    return {entry};
}

// The vertical title of a Y axis in its strip, reading upwards, centred both ways.
void DrawVerticalTitle(GXDrawingContext& context, const std::vector<SDisplayString>& entries,
                       const GRect& strip, const GFontSpec& font, bool bottomToTop = true) {
    double length = 0.0;
    double thickness = 0.0;
    for (const SDisplayString& entry : entries) {
        length += entry.width;
        thickness = std::max(thickness, entry.height);
    }
    const double x = strip.left + (strip.GetWidth() - thickness) / 2;
    const double middle = (strip.top + strip.bottom) / 2;
    // Read upwards the text starts at the bottom; read downwards it starts at the top, turned the
    // other way so that its line still lies between x and x + thickness.
    double y = bottomToTop ? middle + length / 2 : middle - length / 2;
    for (const SDisplayString& entry : entries) {
        GFontSpec turned = font;
        turned.m_rotation = bottomToTop ? 90.0 : -90.0;
        turned.m_color = entry.color;
        GXStTextPen pen(context, turned);
        pen.OSDrawRotatedString(entry.text, GRealPoint(bottomToTop ? x : x - thickness, y), strip);
        y += bottomToTop ? -entry.width : entry.width;
    }
}

} // namespace

void GUIGraph2D::XDrawSelf(GXDrawingContext& context) {
    if (mXAxis.m_AxisRect.IsEmpty())
        ResizeElementAreas(context);
    if (context.GetEraseBackground())
        XDrawBeveledRect(context, GetBackgroundRect(), true, GetBackgroundColor(), false);
    if (!mTitle.empty())
        XDrawTitle(context);
    mXAxis.XDraw(context);
    mYAxis.XDraw(context);
    if (mShowRightYAxis)
        mRightYAxis.XDraw(context);
    XDrawAxisLabels(context);
    XDrawRainbow(context);
    XDrawSelection(context);
    XDrawSelectedWavelengths(context);
    XDrawGrid(context);
    XDrawPlotData(context);
    XDrawFittedCurves(context);
    XDrawIntegralAreas(context);
    if (!IsPreviewGraph())
        XDrawRangeHandles(context);
}

bool GUIGraph2D::HasLongTrace() {
    if (fPreparingDraw || fDrawWorkRunning || !mBarGraph)
        return false;
    for (const STraceIDPair& pair : GetPlottedColumns(true))
        if (const GColumn* column = GetColumnFromID(pair.m_TraceID);
            column != nullptr && column->GetNumRows() >= GLongWorkRows::kAtOnceRows)
            return true;
    return false;
}

bool GUIGraph2D::ReadBarWidthAhead() {
    if (!mBarGraph || fDrawWorkRunning)
        return true;
    SBarWidthRead read = BarWidthReadKey();
    if (IsBarWidthRead(read))
        return true;
    uint64_t rows = 0;
    for (size_t count : read.m_rowCounts)
        rows = std::max<uint64_t>(rows, count == SIZE_MAX ? 0 : count);
    const GDataWorld* world = GetGraphDataWorld();
    const STraceGraph graph = GetTraceGraph();
    double width = 0.0;
    // The main loop's draws meanwhile leave the traces alone.
    const GLongWork::Outcome outcome = [&] {
        const StDrawAheadFlag running(fDrawWorkRunning);
        return GLongWorkRows::Run(GetStringByKey(L"IDSX_LONG_WORK_DRAWING"), rows, [&](GLongWork::Progress&) {
            width = ReadBarDataWidth(world, read.m_pairs, graph, read.m_fallback);
        });
    }();
    if (outcome != GLongWork::Outcome::kCompleted)
        return false;
    ++fBarWidthReads;
    read.m_width = width;
    fBarWidthRead = std::move(read);
    return true;
}

bool GUIGraph2D::PrepareToDraw(GXDrawingContext& context) {
    const std::shared_ptr<GXDrawingTarget> target = context.GetTarget();
    if (target == nullptr || fPreparingDraw || fDrawWorkRunning)
        return true;
    fDrawWorkCancelled = false;
    // The default width of the bars, which the layout's autoscale reads.
    if (!ReadBarWidthAhead()) {
        NoteDrawAheadCancelled();
        return false;
    }
    // Laid out as a draw lays out a stale picture (twice: an autoscale the first layout made moves the
    // tick labels, which the draw's layout then gives room), then the traces worked out on the
    // context their picture is drawn on (an image of the graph's own, or the page's straight).
    ResizeElementAreas(context);
    ResizeElementAreas(context);
    {
        const StDrawAheadFlag preparing(fPreparingDraw);
        const auto prepare = [this](GXDrawingContext& drawing) {
            XPrepareTraces(drawing);
            if (!fDrawWorkCancelled)
                XDrawIntegralAreas(drawing, true);
        };
        if (KeepsCachedBitmap()) {
            target->DrawToOffscreenImage(context, GetXBounds(), prepare);
        } else {
            const GRect bounds = GetXBounds();
            context.Save();
            context.OffsetOrigin(bounds.left, bounds.top);
            prepare(context);
            context.Restore();
        }
    }
    const bool whole = !fDrawWorkCancelled;
    fDrawWorkCancelled = false;
    if (!whole)
        NoteDrawAheadCancelled();
    // Whatever the main loop drew of the graph meanwhile lacks its traces.
    SetCachedBitmapStale();
    return whole;
}

void GUIGraph2D::XDrawTitle(GXDrawingContext& context) {
    GFontSpec font = GetTitleFont();
    font.m_color = mTitleColor;
    font.m_justification = 1;
    font.m_verticalJustification = 1;
    GXStTextPen pen(context, font);
    pen.OSDrawStringInRect(mTitle, GetArea(L"GXE_Graph2DTitle").rect);
}

void GUIGraph2D::XDrawAxisLabels(GXDrawingContext& context) {
    GFontSpec font = GetTextStyleForContext(&context);
    if (GetAppLargeText())
        font.m_size = static_cast<int32_t>(font.m_size * kLargeTextFactor);

    GRect xTitle = GetArea(L"GXE_Graph2DXAxisTitle").rect;
    // A graph too low for its X title has left it out of its layout.
    const std::vector<SDisplayString> xStrings =
        xTitle.IsEmpty()
            ? std::vector<SDisplayString>()
            : AxisTitleStrings(context, mXLabel, mXLabelColor, {mXColumnID}, xTitle.GetWidth(), font);
    if (!xStrings.empty()) {
        const double readoutEnd = GetArea(L"GXE_Graph2DMousePosition").rect.left + mMouseReadoutWidth;
        const double textLeft = (xTitle.left + xTitle.right) / 2 - xStrings.front().width / 2;
        if (textLeft < readoutEnd)
            xTitle.Offset(readoutEnd - textLeft, 0.0);
        GFontSpec centred = font;
        centred.m_justification = 1;
        centred.m_color = xStrings.front().color;
        GXStTextPen pen(context, centred);
        pen.OSDrawStringInRect(xStrings.front().text, xTitle);
    }

    const GRect yTitle = GetArea(L"GXE_Graph2DYAxisTitle").rect;
    DrawVerticalTitle(context,
                      AxisTitleStrings(context, mYLabel, mYLabelColor, GetLeftYAxisDataColumnIDs(true),
                                       yTitle.GetHeight(), font),
                      yTitle, font);
    if (mShowRightYAxis) {
        const GRect rightTitle = GetArea(L"GXE_Graph2DDoubleYAxisTitle").rect;
        DrawVerticalTitle(context,
                          AxisTitleStrings(context, mRightYLabel, mYLabelColor,
                                           GetRightYAxisDataColumnIDs(true), rightTitle.GetHeight(), font),
                          rightTitle, font, IsRightYAxisTitleBottomToTop());
    }
}

bool GUIGraph2D::IsRightYAxisTitleBottomToTop() {
    return StringToInt(GetStringByKey(L"IDSX_RIGHTYAXIS_LABEL_BOTTOM_TO_TOP")) != 0;
}

void GUIGraph2D::XDrawRainbow(GXDrawingContext& context) {
    if (!mDrawRainbow)
        return;
    // Printed, the rainbow costs colour ink: only when the user asks for it.
    GPageHost* host = GetPageHost();
    if (!context.IsOnScreen() && (host == nullptr || !host->PrintsRainbow()))
        return;
    const GRect plot = GetDataAreaRect();
    double top = plot.top;
    if (GetGraphDrawingPrefs().m_rainbowAsStrip) {
        double share = GetStringNumberByKey(L"IDSX_STRIP_RAINBOW_PCT_OF_GRAPH", 2.0) / 100.0;
        if (!(share >= 0.0 && share <= 1.0))
            share = 0.02;
        top = plot.bottom - plot.GetHeight() * share;
    }
    const double h = OSDeviceLengthToWorld(context, 1.0);
    if (!(h > 0.0))
        return;
    // One line per device pixel, over the part of the plot the context shows.
    GRect shown = context.GetLogicalRect();
    shown.Normalize();
    const double from = std::max(plot.left + h, shown.left);
    const double to = std::min(plot.right - h, shown.right);
    for (double x = from; x < to; x += h) {
        const double wavelength = PagePointToDataPoint(GRealPoint(x, 0.0), false).x;
        const GXColor color = GetWavelengthColor(wavelength);
        if (color.red == 0 && color.green == 0 && color.blue == 0)
            continue;
        GXStPen pen(context, color, 0.0, 1, color, true);
        pen.OSMoveTo(x, top);
        pen.OSLineTo(x, plot.bottom);
    }
}

void GUIGraph2D::XDrawSelection(GXDrawingContext& context) {
    if (!mHasSelection)
        return;
    // A copy is clamped to what is shown: zooming in and drawing must not shorten the selection.
    GRect shown = mSelectionRect;
    shown.left = Clamp(shown.left, mXAxis.m_Min, mXAxis.m_Max);
    shown.right = Clamp(shown.right, mXAxis.m_Min, mXAxis.m_Max);
    shown.top = Clamp(shown.top, mYAxis.m_Min, mYAxis.m_Max);
    shown.bottom = Clamp(shown.bottom, mYAxis.m_Min, mYAxis.m_Max);
    GRect page = DataRectToPageRect(shown, false);
    page.Normalize();
    GXColor opaque;
    opaque.red = SelectionChannel(L"IDSX_LINUX_SEL_COLOR_RED", 65278);
    opaque.green = SelectionChannel(L"IDSX_LINUX_SEL_COLOR_GREEN", 55753);
    opaque.blue = SelectionChannel(L"IDSX_LINUX_SEL_COLOR_BLUE", 39819);
    opaque.alpha = 65535;
    GXColor translucent = opaque;
    translucent.alpha = kTranslucentAlpha;
    const GRect plot = GetDataAreaRect();
    {
        GXStPen pen(context, opaque, 0.0, 1, opaque, false);
        pen.OSRectangle(page);
    }
    GXStPen pen(context, translucent, 0.0, 1, translucent, false);
    if (plot.top < page.top)
        pen.OSRectangle(GRect(page.left, plot.top, page.right, page.top));
    if (page.bottom < plot.bottom)
        pen.OSRectangle(GRect(page.left, page.bottom, page.right, plot.bottom));
}

void GUIGraph2D::XDrawGrid(GXDrawingContext& context) {
    const GRect plot = GetDataAreaRect();
    // Printed grids are black while the user asks for it (the default).
    GPageHost* host = GetPageHost();
    const bool black = !context.IsOnScreen() && (host == nullptr || host->PrintsGridLinesBlack());
    const GXColor zeroColor = GetStandardColor(black ? 46 : 44);
    const GXColor majorColor = black ? zeroColor : mMajorTickColor;
    const GXColor minorColor = black ? zeroColor : mMinorTickColor;
    const double h = OSDeviceLengthToWorld(context, 1.0);
    if (mMajorTickStyle != 0) {
        GXStPen major(context, majorColor, 0.0, mMajorTickStyle, majorColor, true);
        GXStPen minor(context, minorColor, 0.0, mMinorTickStyle != 0 ? mMinorTickStyle : 1, minorColor, true);
        // Each axis' lines across the plot; minor lines from each interval's own step, so that log and
        // reversed axes get theirs between the right majors.
        const auto lines = [&](const GAxis& axis, bool vertical) {
            const std::vector<double>& ticks = axis.m_Ticks;
            if (ticks.size() < 2)
                return;
            const auto draw = [&](GXStPen& pen, double value) {
                const double at = axis.ValueToCoordinate(value);
                if (vertical && at >= plot.left && at <= plot.right) {
                    pen.OSMoveTo(at, mYAxis.ValueToCoordinate(mYAxis.m_Min));
                    pen.OSLineTo(at, mYAxis.ValueToCoordinate(mYAxis.m_Max));
                } else if (!vertical && at >= plot.top && at <= plot.bottom) {
                    pen.OSMoveTo(mXAxis.ValueToCoordinate(mXAxis.m_Min), at);
                    pen.OSLineTo(mXAxis.ValueToCoordinate(mXAxis.m_Max), at);
                }
            };
            for (size_t i = 0; i < ticks.size(); ++i) {
                draw(major, ticks[i]);
                if (mMinorTickStyle == 0 || i + 1 == ticks.size())
                    continue;
                const double step = (ticks[i + 1] - ticks[i]) / (axis.m_MinorTickCount + 1);
                for (uint32_t m = 1; m <= axis.m_MinorTickCount; ++m)
                    draw(minor, ticks[i] + m * step);
            }
        };
        lines(mXAxis, true);
        lines(mYAxis, false);
    }
    {
        GXStPen zero(context, zeroColor, 2.0 * h, 1, zeroColor, true);
        if (InRange(0.0, mXAxis.m_Min, mXAxis.m_Max)) {
            const double x = mXAxis.ValueToCoordinate(0.0);
            zero.OSMoveTo(x, mYAxis.ValueToCoordinate(mYAxis.m_Min));
            zero.OSLineTo(x, mYAxis.ValueToCoordinate(mYAxis.m_Max));
        }
        if (InRange(0.0, mYAxis.m_Min, mYAxis.m_Max)) {
            const double y = mYAxis.ValueToCoordinate(0.0);
            zero.OSMoveTo(mXAxis.ValueToCoordinate(mXAxis.m_Min), y);
            zero.OSLineTo(mXAxis.ValueToCoordinate(mXAxis.m_Max), y);
        }
    }
    GXStPen frame(context, zeroColor, 0.0, 1, zeroColor, true);
    frame.OSRectangle(plot);
}
