// The 2-D graph's coordinate conversion between data values and its element coordinates, and the
// drawing operations the plot and its tools share: error bars, bars, wavelength colours, the range
// handles of analysis boxes and the waiting text.
#include "page/graph/GUIGraph2D.h"

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/GKDXBrainQueries.h"
#include "page/analysis/GUIHelperData.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GraphDefaultColumns.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Length of an error bar's cap in page coordinates, half of it on each side of the bar. It is
// added after the conversion from data values, so the cap keeps its size whatever the axes'
// limits.
constexpr double kErrorCapLength = 0.1;
// Taken relative to the largest x gap where there is one; it stands as an absolute spacing when
// fewer than two different x values are found.
constexpr double kSpacingTolerance = 1e-10;

// Raises component times intensity to the power 0.8, rounds it to 0..255 and spreads that over 16
// bits: 255 * 257 is 65535. A component of 0.5 at intensity 1 gives 146, hence 37522.
uint16_t SpectrumChannel(double component, double intensity) {
    // A negative base would make std::pow return NaN, which has no defined conversion to an
    // integer.
    if (component <= 0.0)
        return 0;
    const int32_t byte = static_cast<int32_t>(std::pow(component * intensity, 0.8) * 255.0 + 0.5) % 256;
    return static_cast<uint16_t>(byte * 257);
}

} // namespace

// Gathers what a draw's result is compared by. Without a context, as when a cancelled preparation
// is noted, the pixel is the last one the trace cache kept.
SXDrawingGeometry GUIGraph2D::GetDrawingGeometry(const GXDrawingContext* context) const {
    SXDrawingGeometry at;
    if (context != nullptr)
        at = SXDrawingGeometry::Of(*context);
    else
        at.pixel = mTraceCache.fLastPixel;
    at.plot = GetDataAreaRect();
    at.left = GetDataLimits();
    at.right = GetRightDataLimits();
    // One bit for each axis, so that switching any of them to logarithmic changes the value: x and
    // right y logarithmic give 1 | 4 = 5.
    at.logAxes = (mXAxis.m_IsLog ? 1u : 0u) | (mYAxis.m_IsLog ? 2u : 0u) | (mRightYAxis.m_IsLog ? 4u : 0u);
    return at;
}

// Both y axes share the one x axis, so rightAxis matters to y alone.
GRealPoint GUIGraph2D::DataPointToPagePoint(const GRealPoint& point, bool rightAxis) const {
    const GAxis& y = rightAxis ? mRightYAxis : mYAxis;
    return GRealPoint(mXAxis.ValueToCoordinate(point.x), y.ValueToCoordinate(point.y));
}

namespace {

// A linear axis's ValueToCoordinate with its terms worked out once.
struct SLinearAxisMap {
    // Equal limits leave a zero range to divide by; the loop that uses the map then passes the
    // value through unconverted.
    bool flat = false;
    // low and high bound the values before they are scaled; origin and size are the page position
    // of the lower limit and the signed extent from there to the upper one.
    double lower = 0.0, range = 0.0, low = 0.0, high = 0.0, origin = 0.0, size = 0.0;

    // Values are held to ten ranges beyond either limit, with low below high for a reversed axis
    // too: 0 to 100 and 100 to 0 both give -1000 and 1100.
    explicit SLinearAxisMap(const GAxis& axis) {
        lower = axis.m_Min;
        const double upper = axis.m_Max;
        flat = lower == upper;
        range = upper - lower;
        low = upper > lower ? lower - 10.0 * range : upper + 10.0 * range;
        high = upper > lower ? upper + 10.0 * range : lower - 10.0 * range;
        // Page y grows downwards, so a vertical axis starts at its bottom and has a negative size.
        origin = axis.m_IsVertical ? axis.m_AxisRect.bottom : axis.m_AxisRect.left;
        size = axis.m_IsVertical ? -(axis.m_AxisRect.bottom - axis.m_AxisRect.top)
                                 : axis.m_AxisRect.right - axis.m_AxisRect.left;
    }
};

} // namespace

// Converts count points into out, which must have room for them. Each point is read before its own
// result is written.
void GUIGraph2D::DataPointsToPagePoints(const GRealPoint* points, size_t count, bool rightAxis,
                                        GRealPoint* out) const {
    const GAxis& yAxis = rightAxis ? mRightYAxis : mYAxis;
    // One logarithmic axis is enough to send both coordinates through the point by point
    // conversion.
    if (mXAxis.m_IsLog || yAxis.m_IsLog) {
        for (size_t k = 0; k < count; ++k)
            out[k] = DataPointToPagePoint(points[k], rightAxis);
        return;
    }
    // The arithmetic of GAxis::ValueToCoordinate, written out for a long column's points.
    const SLinearAxisMap x(mXAxis);
    const SLinearAxisMap y(yAxis);
    for (size_t k = 0; k < count; ++k) {
        double u = points[k].x;
        // NaN has to be tested for first: std::fmin and std::fmax return their other operand,
        // which would turn a missing value into a point at the clamping bound.
        if (!x.flat && !std::isnan(u))
            u = x.origin + x.size * (std::fmax(x.low, std::fmin(u, x.high)) - x.lower) / x.range;
        double v = points[k].y;
        if (!y.flat && !std::isnan(v))
            v = y.origin + y.size * (std::fmax(y.low, std::fmin(v, y.high)) - y.lower) / y.range;
        out[k] = GRealPoint(u, v);
    }
}

// x and y are converted independently, so a caller that needs only the data x may pass 0 for y, as
// the fitted curves do.
GRealPoint GUIGraph2D::PagePointToDataPoint(const GRealPoint& point, bool rightAxis) const {
    const GAxis& y = rightAxis ? mRightYAxis : mYAxis;
    return GRealPoint(mXAxis.CoordinateToValue(point.x), y.CoordinateToValue(point.y));
}

// The two corners are converted one by one. On a rising y axis the corner with the smaller data y
// lands lower on the page.
GRect GUIGraph2D::DataRectToPageRect(const GRect& rect, bool rightAxis) const {
    return GRect(DataPointToPagePoint(GRealPoint(rect.left, rect.top), rightAxis),
                 DataPointToPagePoint(GRealPoint(rect.right, rect.bottom), rightAxis));
}

GRect GUIGraph2D::PageRectToDataRect(const GRect& rect, bool rightAxis) const {
    return GRect(PagePointToDataPoint(GRealPoint(rect.left, rect.top), rightAxis),
                 PagePointToDataPoint(GRealPoint(rect.right, rect.bottom), rightAxis));
}

void GUIGraph2D::XDrawErrorBar(GXStPen& pen, const GRealPoint& point, double error, bool vertical,
                               bool rightAxis) const {
    // Written as a negation so that a NaN error is turned away along with zero and negative ones;
    // the pen is then not moved.
    if (!(error > 1.1e-99))
        return;
    // The ends are worked out in data values and converted afterwards, so the arms differ in
    // length on a logarithmic axis: 10 with an error of 5 runs from 5 to 15, the lower arm being
    // the longer.
    const GRealPoint a =
        vertical ? GRealPoint(point.x, point.y - error) : GRealPoint(point.x - error, point.y);
    const GRealPoint b =
        vertical ? GRealPoint(point.x, point.y + error) : GRealPoint(point.x + error, point.y);
    const GRealPoint pa = DataPointToPagePoint(a, rightAxis);
    const GRealPoint pb = DataPointToPagePoint(b, rightAxis);
    pen.OSMoveTo(pa.x, pa.y);
    pen.OSLineTo(pb.x, pb.y);
    const double half = kErrorCapLength / 2;
    for (const GRealPoint& end : {pa, pb}) {
        if (vertical) {
            pen.OSMoveTo(end.x - half, end.y);
            pen.OSLineTo(end.x + half, end.y);
        } else {
            pen.OSMoveTo(end.x, end.y - half);
            pen.OSLineTo(end.x, end.y + half);
        }
    }
    // The pen ends at the point itself, not at the last cap, so that what is drawn next with it
    // starts from the point.
    const GRealPoint p = DataPointToPagePoint(point, rightAxis);
    pen.OSMoveTo(p.x, p.y);
}

// Collects what the default bar width depends on, leaving m_width for the caller to fill in. An
// input added to ReadBarDataWidth must be added here too, or a stale width would be taken as
// current.
GUIGraph2D::SBarWidthRead GUIGraph2D::BarWidthReadKey() {
    const STraceGraph graph = GetTraceGraph();
    SBarWidthRead read;
    read.m_valid = GetGraphDataWorld() != nullptr;
    read.m_columnChanges = fColumnChanges;
    read.m_pairs = mTracePairs;
    for (const STraceIDPair& pair : mTracePairs)
        for (uint32_t id : {pair.m_BaseColumnID, pair.m_TraceID}) {
            const GColumn* column = GetColumnFromID(id);
            // SIZE_MAX sets a column that is not found apart from an empty one, whose count is 0.
            read.m_rowCounts.push_back(column != nullptr ? column->GetNumRows() : SIZE_MAX);
        }
    read.m_leftYColumnIDs = graph.m_leftYColumnIDs;
    read.m_rightYColumnIDs = graph.m_rightYColumnIDs;
    read.m_logX = graph.m_logXAxis;
    read.m_logY = graph.m_logYAxis;
    read.m_logRightY = graph.m_logRightYAxis;
    read.m_cartesian = graph.m_cartesian;
    read.m_xColumnStartTime = graph.m_xColumnStartTime;
    read.m_fallback = GetFallbackBarWidth();
    return read;
}

bool GUIGraph2D::IsBarWidthRead(const SBarWidthRead& read) const {
    return read.IsSameRead(fBarWidthRead);
}

// Four fifths of the smallest x spacing over the points of all pairs together. For x values 0, 1
// and 3 the largest gap is 2, the smallest 1 and the width 0.8.
double GUIGraph2D::ReadBarDataWidth(const GDataWorld* world, const std::vector<STraceIDPair>& pairs,
                                    const STraceGraph& graph, double fallback) {
    std::vector<double> xs;
    if (world != nullptr) {
        for (const STraceIDPair& pair : pairs)
            for (const GRealPoint& p :
                 world->GetValidPoints(pair.m_BaseColumnID, pair.m_TraceID, nullptr, &graph))
                xs.push_back(p.x);
    }
    // Bins and most runs come in order already.
    if (!std::is_sorted(xs.begin(), xs.end()))
        std::sort(xs.begin(), xs.end());
    // With fewer than two points, or with all at one x, the gap stays 1 and the width is 0.8.
    double gap = 1.0;
    double tolerance = kSpacingTolerance;
    if (xs.size() > 1) {
        gap = 0.0;
        // The first pass finds the largest gap, which sets the scale of the tolerance and is the
        // starting value for the search of the smallest.
        for (size_t k = 1; k < xs.size(); ++k)
            gap = std::max(gap, xs[k] - xs[k - 1]);
        if (gap != 0.0)
            tolerance = gap * kSpacingTolerance;
        else
            gap = 1.0;
        // Gaps within the tolerance count as the same x, such as those of two traces sharing an x
        // column or differing by rounding; otherwise they would shrink the bars to nothing.
        for (size_t k = 1; k < xs.size(); ++k) {
            const double d = xs[k] - xs[k - 1];
            if (d > tolerance && d < gap)
                gap = d;
        }
    }
    double width = gap * 4 / 5;
    // A gap just above the tolerance can still give a width below it: with a largest gap of 1, a
    // gap of 1.1e-10 gives 8.8e-11, and the fallback is used.
    if (tolerance >= width)
        width = fallback;
    return width;
}

// The key is built at each call, but the points are read again only when it differs from the kept
// one. Key and width are replaced together, so they always belong to one read.
double GUIGraph2D::GetDefaultBarDataWidth() {
    SBarWidthRead read = BarWidthReadKey();
    if (IsBarWidthRead(read))
        return fBarWidthRead.m_width;
    ++fBarWidthReads;
    read.m_width = ReadBarDataWidth(GetGraphDataWorld(), mTracePairs, GetTraceGraph(), read.m_fallback);
    fBarWidthRead = std::move(read);
    return fBarWidthRead.m_width;
}

// Measures the data width on the page from the lower x limit. On a logarithmic axis the same data
// width covers less page further up, so this place decides the width of all bars. The absolute
// value serves reversed axes.
double GUIGraph2D::GetDefaultBarWidth() {
    const double width = GetDefaultBarDataWidth();
    const double lo = std::min(mXAxis.m_Min, mXAxis.m_Max);
    return std::fabs(DataPointToPagePoint(GRealPoint(lo + width, 0.0), false).x -
                     DataPointToPagePoint(GRealPoint(lo, 0.0), false).x);
}

// Stacked bars each take the total width; otherwise the traces share it. A total of 0.6 for three
// traces gives 0.2 each, but a minimum of 0.3 gives 0.3 each, so the bars together may exceed the
// total.
void GUIGraph2D::ComputeTotalAndSingleBarWidths(double* total, double* single, double minimumWidth) {
    if (!GASSERT(total != nullptr && single != nullptr, L""))
        return;
    *total = 0.0;
    *single = 0.0;
    const size_t traces = GetPlottedColumns(true).size();
    // Both widths stay 0 here, which also avoids dividing by zero traces.
    if (traces == 0 || !mBarGraph)
        return;
    *total = std::max(GetDefaultBarWidth(), minimumWidth);
    *single = mStackColumns ? *total : std::max(*total / static_cast<double>(traces), minimumWidth);
}

// Blends red, green and blue linearly between wavelengths in nanometres. At 475 red is 0, green
// 0.7 and blue 1. Outside 380 to 780, and for NaN, no branch applies and the colour channels are
// 0.
GXColor GUIGraph2D::GetWavelengthColor(double w) {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    if (w >= 380 && w < 440) {
        r = -(w - 440) / 60;
        b = 1;
    } else if (w >= 440 && w < 490) {
        g = (w - 440) / 50;
        b = 1;
    } else if (w >= 490 && w < 510) {
        g = 1;
        b = -(w - 510) / 20;
    } else if (w >= 510 && w < 580) {
        r = (w - 510) / 70;
        g = 1;
    } else if (w >= 580 && w < 645) {
        r = 1;
        g = -(w - 645) / 65;
    } else if (w >= 645 && w <= 780) {
        r = 1;
    }
    // The colour dims towards both ends of the visible range, down to 0.3 at 380 and 780; at 400
    // it is 0.65.
    double intensity = 0.0;
    if (w >= 380 && w < 420)
        intensity = 0.3 + 0.7 * (w - 380) / 40;
    else if (w >= 420 && w < 701)
        intensity = 1.0;
    else if (w >= 701 && w <= 780)
        intensity = 0.3 + 0.7 * (780 - w) / 80;
    GXColor color;
    color.red = SpectrumChannel(r, intensity);
    color.green = SpectrumChannel(g, intensity);
    color.blue = SpectrumChannel(b, intensity);
    return color;
}

void GUIGraph2D::XDrawRangeHandles(GXDrawingContext& context) {
    if (mRangeHandles.empty())
        return;
    // One device pixel in page coordinates, the inset of the inner bracket.
    const double u = OSDeviceLengthToWorld(context, 1.0);
    GXStPen pen(context, GetStandardColor(46), 0.0, 1, GetStandardColor(46), true);
    const bool normal = mXAxis.m_Max > mXAxis.m_Min;
    for (const SHelperRangeHandle& handle : mRangeHandles) {
        const GRect& r = handle.m_Rect;
        // A start handle opens to the right on a rising axis; on a reversed one the start lies at
        // the right, so the end handle takes that shape instead.
        const bool opening = handle.m_IsStart == normal;
        if (opening) {
            pen.OSMoveTo(r.right, r.top);
            pen.OSLineTo(r.left, r.top);
            pen.OSLineTo(r.left, r.bottom);
            pen.OSLineTo(r.right, r.bottom);
        } else {
            pen.OSMoveTo(r.left, r.top);
            pen.OSLineTo(r.right, r.top);
            pen.OSLineTo(r.right, r.bottom);
            pen.OSLineTo(r.left, r.bottom);
        }
        auto* box = dynamic_cast<GUIHelperData*>(GetObjectByID(handle.m_HelperID));
        // Without its analysis box the handle keeps its outer bracket and gets no coloured one.
        if (box == nullptr)
            continue;
        const GXColor color = GetGraphDataWorld() != nullptr
                                  ? GetGraphDataWorld()->GetColumnColor(box->GetColumnID())
                                  : GetStandardColor(46);
        GXStPen inner(context, color, 0.0, 1, color, true);
        // The inner bracket runs a pixel inside the outer one on its three drawn sides; at the
        // open side both end at the same x.
        if (opening) {
            inner.OSMoveTo(r.right, r.top + u);
            inner.OSLineTo(r.left + u, r.top + u);
            inner.OSLineTo(r.left + u, r.bottom - u);
            inner.OSLineTo(r.right, r.bottom - u);
        } else {
            inner.OSMoveTo(r.left, r.top + u);
            inner.OSLineTo(r.right - u, r.top + u);
            inner.OSLineTo(r.right - u, r.bottom - u);
            inner.OSLineTo(r.left, r.bottom - u);
        }
    }
}

void GUIGraph2D::XDrawCollectionStatusText(GXDrawingContext& context, const GRect& plot) {
    GRect rect = plot;
    // Leaves the lower third of the plot for the note: a top of 3 and a height of 6 give a top of
    // 7.
    rect.top += rect.GetHeight() * 2 / 3;
    DrawPlotNote(context, rect, GetKDXBrainQueries().GetWaitingText());
}
