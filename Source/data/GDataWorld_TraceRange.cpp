// The points of a trace over an x range with end points interpolated onto the range's ends, and the
// trapezoid area along them, read straight from the cells without keeping the points (but for a trace
// whose rows are not in order of x, whose points are sorted by x first).
#include "data/GDataWorld.h"

#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataWorld_TraceCells.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

const char* const kSourceFile = "GDataWorld";

// Hands each point GetValidPointsInRangeWithEndPoints gives to sink, in that order, without keeping
// them, and returns the sink. A bounded range reads the rows twice: the end points and the direction of
// x need every row, and the leading end point comes before the rows.
template <class Reader, class Sink>
Sink VisitRange(const Reader& rows, uint32_t n, double min, double max, Sink sink) {
    if (!(std::isfinite(min) && std::isfinite(max))) {
        // Every valid row, and no end points.
        for (uint32_t row = 0; row < n; ++row)
            if (rows.Usable(row))
                sink(rows.Point(row));
        return sink;
    }

    // The candidates for the end points, in registers: the loop runs over every row.
    bool aSet = false; // greatest x not above min
    bool bSet = false; // smallest x not below min
    bool cSet = false; // greatest x not above max
    bool dSet = false; // smallest x not below max
    GRealPoint a, b, c, d;
    bool increasing = false;
    bool decreasing = false;
    bool havePrevious = false;
    double previousX = 0.0;
    uint32_t first = n; // the rows of the range lie in [first, last)
    uint32_t last = 0;
    for (uint32_t row = 0; row < n; ++row) {
        if (!rows.Usable(row))
            continue;
        const GRealPoint p = rows.Point(row);
        if (havePrevious) {
            increasing |= p.x > previousX;
            decreasing |= p.x < previousX;
        }
        havePrevious = true;
        previousX = p.x;
        if (p.x <= min && (!aSet || p.x >= a.x)) {
            aSet = true;
            a = p;
        }
        if (p.x >= min && (!bSet || p.x <= b.x)) {
            bSet = true;
            b = p;
        }
        if (p.x <= max && (!cSet || p.x >= c.x)) {
            cSet = true;
            c = p;
        }
        if (p.x >= max && (!dSet || p.x <= d.x)) {
            dSet = true;
            d = p;
        }
        if (min <= p.x && p.x <= max) {
            first = std::min(first, row);
            last = row + 1;
        }
    }
    // Without points on both sides of the range, or with x both rising and falling, the points of the
    // range stand alone.
    const bool ends = bSet && cSet && increasing != decreasing;
    // The point at bound on the line through near and far; near itself when both stand at one x.
    auto pointAt = [](const GRealPoint& near, const GRealPoint& far, double bound) {
        GRealPoint point = near;
        if (near.x != far.x) {
            point.x = bound;
            point.y = near.y + (bound - near.x) * (far.y - near.y) / (far.x - near.x);
        }
        return point;
    };
    GRealPoint start;
    GRealPoint end;
    if (ends) {
        start = pointAt(aSet ? a : b, b, min);
        end = pointAt(c, dSet ? d : c, max);
        // The points run from the start to the end along rising x, else from the end to the start.
        sink(increasing ? start : end);
    }
    for (uint32_t row = first; row < last; ++row) {
        if (!rows.Usable(row))
            continue;
        const GRealPoint p = rows.Point(row);
        if (min <= p.x && p.x <= max)
            sink(p);
    }
    if (ends)
        sink(increasing ? end : start);
    return sink;
}

// The usable points of a trace whose rows are not in order of rising x, sorted by x (rows of equal x
// in their order), for the area over x: the rows of a data set sorted by another column.
struct SSortedPoints {
    std::vector<GRealPoint> points;
    bool Usable(uint32_t) const { return true; }
    GRealPoint Point(uint32_t row) const { return points[row]; }
};

// Whether the usable rows' x never fall; else sorted receives their points in order of x.
template <class Reader> bool RowsRiseInX(const Reader& rows, uint32_t n, SSortedPoints& sorted) {
    bool havePrevious = false;
    double previousX = 0.0;
    uint32_t row = 0;
    for (; row < n; ++row) {
        if (!rows.Usable(row))
            continue;
        const double x = rows.Point(row).x;
        if (havePrevious && x < previousX)
            break;
        havePrevious = true;
        previousX = x;
    }
    if (row == n)
        return true;
    for (row = 0; row < n; ++row)
        if (rows.Usable(row))
            sorted.points.push_back(rows.Point(row));
    std::stable_sort(sorted.points.begin(), sorted.points.end(),
                     [](const GRealPoint& a, const GRealPoint& b) { return a.x < b.x; });
    return false;
}

// VisitRange over the rows, or over their points sorted by x when the rows' x falls somewhere
// (reordered is then set).
template <class Reader, class Sink>
Sink VisitInOrderOfX(const Reader& rows, uint32_t n, double min, double max, bool* reordered, Sink sink) {
    SSortedPoints sorted;
    const bool rising = RowsRiseInX(rows, n, sorted);
    if (reordered != nullptr)
        *reordered = !rising;
    if (rising)
        return VisitRange(rows, n, min, max, sink);
    return VisitRange(sorted, static_cast<uint32_t>(sorted.points.size()), min, max, sink);
}

// VisitInOrderOfX over the trace's rows with the reader that fits its columns.
template <class Sink>
Sink VisitValidPointsInRangeWithEndPoints(const GColumn& xColumn, const GColumn& yColumn, double min,
                                          double max, int32_t startTime, Sink sink,
                                          bool* reordered = nullptr) {
    const bool xText = xColumn.IsTextColumn();
    const bool yText = yColumn.IsTextColumn();
    // Lines up clock times of different runs: a time-of-day value moves by the column's own start time
    // less the graph's start time.
    const bool shift = !xText && startTime > 0 && xColumn.IsTimeOfDay();
    const double offset = static_cast<double>(xColumn.m_startCollectTime) - static_cast<double>(startTime);
    const GCellStore& xCells = xColumn.m_cells;
    const GCellStore& yCells = yColumn.m_cells;
    const uint32_t n = static_cast<uint32_t>(std::min(xColumn.GetNumRows(), yColumn.GetNumRows()));
    if (!xText && !yText && !shift)
        return VisitInOrderOfX(STraceRowReader<true>{xCells.Numbers(), xCells.Codes(), yCells.Numbers(),
                                                     yCells.Codes(), false, false, false, 0.0},
                               n, min, max, reordered, sink);
    return VisitInOrderOfX(STraceRowReader<false>{xCells.Numbers(), xCells.Codes(), yCells.Numbers(),
                                                  yCells.Codes(), xText, yText, shift, offset},
                           n, min, max, reordered, sink);
}

// The trapezoid sum along the points in their order.
struct STrapezoidSum {
    bool started = false;
    GRealPoint previous;
    double sum = 0.0;
    void operator()(const GRealPoint& p) {
        if (started && p.x != previous.x)
            sum += (previous.y + p.y) * 0.5 * (p.x - previous.x);
        started = true;
        previous = p;
    }
};

} // namespace

void GDataWorld::GetValidPointsInRangeWithEndPoints(std::vector<GRealPoint>* points, uint32_t xID,
                                                    uint32_t yID, double min, double max,
                                                    const STraceGraph* graph) const {
    if (!Assert(points != nullptr, kSourceFile, "GetValidPointsInRangeWithEndPoints", __LINE__, L""))
        return;
    GColumn* xColumn = ColumnInRegistry(xID);
    GColumn* yColumn = ColumnInRegistry(yID);
    if (!xColumn || !yColumn || xColumn->GetNumRows() == 0 || yColumn->GetNumRows() == 0)
        return;
    points->clear();
    const int32_t startTime = graph && graph->m_cartesian ? graph->GetXColumnStartTime() : 0;
    if (!(std::isfinite(min) && std::isfinite(max)))
        points->reserve(std::min(xColumn->GetNumRows(), yColumn->GetNumRows()));
    VisitValidPointsInRangeWithEndPoints(*xColumn, *yColumn, min, max, startTime,
                                         [points](const GRealPoint& p) { points->push_back(p); });
}

void GDataWorld::ForEachValidPointInRangeWithEndPoints(
    uint32_t xID, uint32_t yID, double min, double max, const STraceGraph* graph,
    const std::function<void(const GRealPoint&)>& visit) const {
    GColumn* xColumn = ColumnInRegistry(xID);
    GColumn* yColumn = ColumnInRegistry(yID);
    if (!xColumn || !yColumn || !visit)
        return;
    const int32_t startTime = graph && graph->m_cartesian ? graph->GetXColumnStartTime() : 0;
    VisitValidPointsInRangeWithEndPoints(*xColumn, *yColumn, min, max, startTime, std::cref(visit));
}

double GDataWorld::GetTrapezoidAreaInRangeWithEndPoints(uint32_t xID, uint32_t yID, double min, double max,
                                                        const STraceGraph* graph, bool* reordered) const {
    if (reordered != nullptr)
        *reordered = false;
    GColumn* xColumn = ColumnInRegistry(xID);
    GColumn* yColumn = ColumnInRegistry(yID);
    if (!xColumn || !yColumn)
        return 0.0;
    const int32_t startTime = graph && graph->m_cartesian ? graph->GetXColumnStartTime() : 0;
    return VisitValidPointsInRangeWithEndPoints(*xColumn, *yColumn, min, max, startTime, STrapezoidSum(),
                                                reordered)
        .sum;
}
