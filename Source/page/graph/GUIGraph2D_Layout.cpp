// The 2-D graph's layout: the title strip, the axis-title strips, the plot area with margins that
// leave room for the tick labels (the widest Y labels over every X-linked graph, so that linked graphs
// line up), the axis bands, the drop targets and the mouse-position readout.
#include "page/graph/GUIGraph2D.h"

#include "core/GAppContext.h"
#include "core/GTextUtils.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStTextPen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLargeTextFactor = 1.25;
constexpr double kTitleSizeFactor = 1.7;
constexpr double kPi = 3.14159265358979323846;

int32_t ScaledForLargeText(int32_t size) {
    return GetAppLargeText() ? static_cast<int32_t>(size * kLargeTextFactor) : size;
}

} // namespace

GFontSpec GUIGraph2D::GetLayoutFont() {
    GFontSpec font;
    font.m_size = ScaledForLargeText(font.m_size);
    return font;
}

GFontSpec GUIGraph2D::GetTitleFont() {
    GFontSpec font;
    font.m_size = ScaledForLargeText(static_cast<int32_t>(font.m_size * kTitleSizeFactor));
    return font;
}

void GUIGraph2D::GetMaxYTickLabelSize(GXDrawingContext& context, double* left, double* right) {
    double widestLeft = 0.0;
    double widestRight = 0.0;
    std::vector<GUIGraph2D*> graphs{this};
    for (uint32_t id : GetXLinkIDs())
        if (auto* linked = dynamic_cast<GUIGraph2D*>(GetObjectByID(id)))
            if (std::find(graphs.begin(), graphs.end(), linked) == graphs.end())
                graphs.push_back(linked);
    GXStTextPen pen(context, GFontSpec());
    for (GUIGraph2D* graph : graphs) {
        for (const std::wstring& label : graph->mYAxis.GetTickLabelsInRange())
            widestLeft = std::max(widestLeft, pen.OSGetStringExtent(label).x);
        if (graph->mShowRightYAxis)
            for (const std::wstring& label : graph->mRightYAxis.GetTickLabelsInRange())
                widestRight = std::max(widestRight, pen.OSGetStringExtent(label).x);
    }
    if (left != nullptr)
        *left = widestLeft;
    if (right != nullptr)
        *right = widestRight;
}

void GUIGraph2D::ResizeElementAreas(GXDrawingContext& context) {
    // A draw the main loop makes while PrepareToDraw's work reads the axes keeps the layout it has.
    if (fDrawWorkRunning)
        return;
    GUIObject::ResizeElementAreas(context);
    GRect b = GetBackgroundRect();
    b.Normalize();
    // Laid out on the screen's measure of the page, the graph prints as the screen shows it: its plot
    // as large a share of it, the same tick labels along the axes.
    GXDrawingContext measure = ScreenMeasureOf(context);
    double t = 0.0;
    {
        GXStTextPen pen(measure, GetLayoutFont());
        t = pen.OSGetStringExtent(GetStringByKey(L"IDSX_TEST_STRING")).y;
    }
    double titleHeight = 0.0;
    {
        GXStTextPen pen(measure, GetTitleFont());
        titleHeight = pen.OSGetStringExtent(mTitle).y;
    }
    // The X tick labels as the default font measures them: the tallest after rotation, and the
    // extent of the last one.
    const std::vector<std::wstring> xLabels = mXAxis.GetTickLabelsInRange();
    const double angle = mXAxis.m_TicksRotatedAngle;
    double tallestRotated = 0.0;
    GRealPoint last;
    {
        GXStTextPen pen(measure, GFontSpec());
        const double radians = angle * kPi / 180.0;
        for (const std::wstring& label : xLabels) {
            const GRealPoint extent = pen.OSGetStringExtent(label);
            tallestRotated = std::max(tallestRotated, std::fabs(extent.x * std::sin(radians)) +
                                                          std::fabs(extent.y * std::cos(radians)));
        }
        if (!xLabels.empty())
            last = pen.OSGetStringExtent(xLabels.back());
    }
    double widestLeft = 0.0;
    double widestRight = 0.0;
    GetMaxYTickLabelSize(measure, &widestLeft, &widestRight);

    const GRect title(b.left, b.top, b.right, b.top + titleHeight + OSScaleLength(0.05));
    GetArea(L"GXE_Graph2DTitle").rect = title;
    const double w = t + 0.1;
    GetArea(L"GXE_Graph2DYAxisTitle").rect = GRect(b.left, b.top, b.left + w, b.bottom);
    // A hidden right axis has no title to point at: its strip would otherwise keep a tool tip and a
    // click over the right margin.
    GetArea(L"GXE_Graph2DDoubleYAxisTitle").rect =
        mShowRightYAxis ? GRect(b.right - w, b.top, b.right, b.bottom) : GRect();

    double top = std::max(title.GetHeight(), 0.15);
    const double left = w + 0.1 + widestLeft + 0.1;
    double bottom = 0.15 + t / 2 + 0.2;
    double right = 0.15;
    if (!xLabels.empty() && angle == 0.0) {
        bottom = t + t / 2 + 0.2;
        right = last.x / 2 + 0.1;
    } else if (!xLabels.empty()) {
        bottom = tallestRotated + t / 2 + 0.2;
        right = last.y / 2 + 0.1;
    }
    if (widestRight > 0.0)
        right = std::max(w + widestRight + 0.1, right) + 0.1;
    // A box too low for a plot area between these margins (one of a long stack of graphs) leaves the
    // X axis title out, keeping the tick labels their room, and then takes what it still lacks from
    // the top margin: the plot area is never turned over and nothing is drawn half.
    bool showXTitle = true;
    if (top + bottom > b.GetHeight()) {
        showXTitle = false;
        const double labels = xLabels.empty() ? 0.0 : (angle == 0.0 ? t : tallestRotated);
        bottom = std::max(bottom - t, mXAxis.m_TickLength + labels);
        bottom = std::min(bottom, b.GetHeight());
        top = std::max(0.0, std::min(top, b.GetHeight() - bottom));
    }
    const GRect d(b.left + left, b.top + top, b.right - right, b.bottom - bottom);
    GXElementArea& data = GetArea(L"GXE_Graph2DDataArea");
    const bool changed = !data.rect.IsEqual(d);
    data.rect = d;

    mYAxis.SetAxisRect(GRect(b.left, d.top, d.left, d.bottom), &context);
    mRightYAxis.SetAxisRect(mShowRightYAxis ? GRect(d.right, d.top, b.right, d.bottom) : GRect(), &context);
    mXAxis.SetAxisRect(GRect(d.left, d.bottom, d.right, b.bottom), &context);
    GetArea(L"GXE_Graph2DXAxisTitle").rect =
        showXTitle ? GRect(d.left, b.bottom - t, d.right, b.bottom) : GRect();
    GetArea(L"GXE_Graph2DYAxisDropTarget").rect = GRect(b.left + 0.04, d.top, d.left, d.bottom);
    GetArea(L"GXE_Graph2DRightYAxisDropTarget").rect = GRect(d.right, d.top, b.right - 0.04, d.bottom);
    GetArea(L"GXE_Graph2DXAxisDropTarget").rect = GRect(d.left, d.bottom, d.right, b.bottom - 0.04);
    const GRect mouse(b.left + OSScaleLength(0.1), b.bottom - t - OSScaleLength(0.05), b.right, b.bottom);
    GetArea(L"GXE_Graph2DMousePosition").rect = mouse;
    GetArea(L"GXE_Graph2DYAxisTitle").rect.bottom = mouse.top;
    // Told once the axes have their rectangles: what is placed on the graph's data (an arrowhead on
    // its anchor) takes its place from where the data now lie, not from the axes as they were.
    if (changed)
        Broadcast(kMsgGraphBoundsSet, this);

    UpdateRangeHandles();
    if (mPendingAutoscale) {
        const std::vector<GRealPoint> points = mPendingAutoscalePoints;
        Autoscale(mPendingAutoscaleKind, &points);
    }
    uint32_t id = GetID();
    Broadcast(kMsgGraphLaidOut, &id);
}
