// The trace queries: the points of an (x column, y column) pair, the point nearest to an x value,
// the points and rows inside an x range, and the extents of a set of traces. They read the columns
// and keep nothing between calls.
#include "data/GDataWorld.h"

#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataWorld_TraceCells.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const char* const kSourceFile = "GDataWorld";

// A start value that a first real distance beats. As the pair {1e99, -1e99} it forms an inverted
// range that holds no point.
constexpr double kHugeDistance = 1e99;

bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One column of a trace with what every row needs of it.
struct STraceColumn {
    const GColumn* m_column;
    bool text;

    explicit STraceColumn(const GColumn* c) : m_column(c), text(c->IsTextColumn()) {}
    // The row holds a valid number, or a valid text in a text column.
    bool Usable(uint32_t row) const {
        // The bound is tested first and && stops there, so a row past the end of the column is
        // unusable and its cell is not read.
        const GCellStore& cells = m_column->m_cells;
        return row < cells.size() && IsUsableCell(cells.Code(row), cells.Value(row), text);
    }
    // r + 1 in a text column, else the stored number.
    double Value(uint32_t row) const {
        return text ? static_cast<double>(row) + 1.0 : m_column->m_cells.Value(row);
    }
};

// Lines up clock times of different runs: a time-of-day value moves by the column's own start time
// less the graph's start time S. Text columns and S <= 0 leave the value alone.
double ShiftX(const STraceColumn& x, double value, int32_t startTime) {
    if (x.text || startTime <= 0 || !x.m_column->IsTimeOfDay())
        return value;
    // A column started at 1500 against a graph start of 1000 moves each value by 500, so 20
    // becomes 520. The move is one constant for the column, so the order of its values stays as it
    // was.
    return value + (static_cast<double>(x.m_column->m_startCollectTime) - static_cast<double>(startTime));
}

// A point needs a cell from both columns, so the shorter one sets the length: 10 and 7 rows give
// 7. The loops that read the raw arrays rely on this bound.
uint32_t TraceLength(const GColumn& x, const GColumn& y) {
    return static_cast<uint32_t>(std::min(x.GetNumRows(), y.GetNumRows()));
}

// A true answer also proves that the graph is not null. One logarithmic axis is enough, even one
// the trace does not use, so IsLogYAxisOfColumn is asked afterwards.
bool HasLogAxis(const STraceGraph* graph) {
    return graph && (graph->m_logXAxis || graph->m_logYAxis || graph->m_logRightYAxis);
}

// The nearest-point search: keeps the best evaluated row.
class NearestPointSearch {
public:
    // Keeps references to both columns and pointers to them inside the STraceColumn members, so
    // the columns must live as long as the search.
    NearestPointSearch(const GColumn& x, const GColumn& y, double target, int32_t startTime)
        : fX(x), fY(y), fXColumn(&x), fYColumn(&y), fTarget(target), fStartTime(startTime) {}

    // The rows the trace draws a point for: a text in a number column is passed over as a blank is,
    // and so is an empty text.
    bool Plottable(uint32_t row) const {
        return fXColumn.Usable(row) && fYColumn.Usable(row) && fX.IsPlottableRow(row) &&
               fY.IsPlottableRow(row);
    }

    // The distance of the row's x from the target; the row becomes the best when strictly nearer.
    double Evaluate(uint32_t row) {
        const double xr = ShiftX(fXColumn, fXColumn.Value(row), fStartTime);
        const double yr = fYColumn.Value(row);
        double d = xr - fTarget;
        // Magnitudes are compared, while d keeps its sign for the bisection. With target 5, x
        // values 4 and then 6 give -1 and 1: the second is not strictly nearer, so the first
        // stays. A NaN distance fails the comparison and changes nothing.
        if (std::fabs(d) < std::fabs(fBest)) {
            fBest = d;
            fPoint = GRealPoint(xr, yr);
            fRow = static_cast<int32_t>(row);
        }
        // Set even when the row did not become the best, so Evaluated() can be true while Row() is
        // still -1; GetTracePointAtX tests both.
        fEvaluated = true;
        return d;
    }

    bool Evaluated() const { return fEvaluated; }
    const GRealPoint& Point() const { return fPoint; }
    int32_t Row() const { return fRow; }

private:
    const GColumn& fX;
    const GColumn& fY;
    STraceColumn fXColumn;
    STraceColumn fYColumn;
    double fTarget;
    int32_t fStartTime;
    double fBest = kHugeDistance;
    GRealPoint fPoint;
    int32_t fRow = -1;
    bool fEvaluated = false;
};

// Works for x values in any order by trying the rows from the top. It stops early at a row whose
// distance is nearly zero; otherwise the whole trace is read and the search holds the nearest row.
bool ScanForNearest(NearestPointSearch& search, uint32_t n) {
    for (uint32_t row = 0; row < n; ++row) {
        if (search.Plottable(row) && IsNearlyEqual(search.Evaluate(row), 0.0))
            return true;
    }
    return search.Evaluated();
}

// Needs x ascending over the plottable rows; lo and hi stay on plottable rows while the gap
// shrinks. For x values 1, 3, 5, 9 and target 6 it evaluates rows 0 and 3, then 1 (d = -3), then 2
// (d = -1), finds nothing left between 2 and 3 and ends with row 2.
bool BisectForNearest(NearestPointSearch& search, uint32_t n) {
    uint32_t lo = 0;
    while (lo < n && !search.Plottable(lo))
        ++lo;
    if (lo == n)
        return false;
    uint32_t hi = n - 1;
    while (hi > lo && !search.Plottable(hi))
        --hi;
    // Both ends are evaluated before the halving, so a target outside the column's x range still
    // gets the first or last plottable row as its nearest.
    search.Evaluate(lo);
    if (hi == lo)
        return true;
    search.Evaluate(hi);
    for (;;) {
        uint32_t m = (lo + hi) / 2;
        uint32_t k = m;
        while (k > lo && !search.Plottable(k))
            --k;
        // Nothing plottable was found from the midpoint down to lo, so the upper half is tried;
        // this also happens when the midpoint is lo itself, as for neighbours 2 and 3.
        if (k == lo) {
            k = m + 1;
            while (k < hi && !search.Plottable(k))
                ++k;
        }
        // No plottable row lies strictly between lo and hi, so the nearest is already among the
        // rows evaluated.
        if (k <= lo || k >= hi) {
            search.Evaluate(lo);
            break;
        }
        double d = search.Evaluate(k);
        if (IsNearlyEqual(d, 0.0))
            return true;
        if (hi == lo + 1)
            break;
        // A positive distance means that row k lies above the target, so the upper end comes down
        // to it. k lies strictly between the ends, so each round narrows the gap and the loop
        // ends, even for a NaN distance, which takes the else branch.
        if (d > 0.0)
            hi = k;
        else
            lo = k;
    }
    search.Evaluate(hi);
    return true;
}

// The run of rows whose x lies between a and b, over columns that must all be usable.
void FindIndexRange(const STraceColumn& x, const std::vector<STraceColumn>& others, uint32_t n, double a,
                    double b, int32_t startTime, int32_t& first, int32_t& last) {
    // first and last are written only once a row inside is found, so the caller must preset them;
    // the callers here use -1 to mark an empty result.
    bool started = false;
    for (uint32_t row = 0; row < n; ++row) {
        if (!x.Usable(row))
            continue;
        bool usable =
            std::all_of(others.begin(), others.end(), [row](const STraceColumn& c) { return c.Usable(row); });
        // An unusable row is skipped and neither starts nor ends the run, so the rows from first
        // to last may include some that hold no valid point.
        if (!usable)
            continue;
        double value = ShiftX(x, x.Value(row), startTime);
        bool inside = IsBetween(a, value, b);
        if (!started) {
            if (!inside)
                continue;
            started = true;
            first = static_cast<int32_t>(row);
        }
        // The first usable row outside ends the search, and a later return into the range is not
        // looked at. For x values 1, 5, 6, 9, 5 and the range 4 to 7, first is 1 and last is 2;
        // row 4 is left out.
        if (!inside)
            return;
        last = static_cast<int32_t>(row);
    }
}

} // namespace

bool STraceGraph::IsLeftYAxisColumn(uint32_t columnID) const {
    return Contains(m_leftYColumnIDs, columnID);
}

bool STraceGraph::IsRightYAxisColumn(uint32_t columnID) const {
    return Contains(m_rightYColumnIDs, columnID);
}

bool STraceGraph::IsLogYAxisOfColumn(uint32_t columnID) const {
    // The left axis is asked first, so a column listed on both sides follows the left axis. A
    // column on neither side counts as linear.
    if (IsLeftYAxisColumn(columnID))
        return m_logYAxis;
    return IsRightYAxisColumn(columnID) && m_logRightYAxis;
}

std::vector<GRealPoint> GDataWorld::GetValidPoints(uint32_t xID, uint32_t yID, std::vector<int32_t>* rows,
                                                   const STraceGraph* graph) const {
    std::vector<GRealPoint> points;
    AppendValidPoints(xID, yID, 0, points, rows, graph);
    return points;
}

void GDataWorld::AppendValidPoints(uint32_t xID, uint32_t yID, uint32_t firstRow,
                                   std::vector<GRealPoint>& points, std::vector<int32_t>* rows,
                                   const STraceGraph* graph, uint32_t endRow) const {
    // rows describes just the points appended by this call, while points keeps what it held, so
    // rows[i] belongs to the point i places after the old end. It is emptied even when a column is
    // missing.
    if (rows)
        rows->clear();
    GColumn* xColumn = ColumnInRegistry(xID);
    GColumn* yColumn = ColumnInRegistry(yID);
    if (!xColumn || !yColumn)
        return;
    const STraceColumn x(xColumn);
    const STraceColumn y(yColumn);
    const uint32_t n = std::min(TraceLength(*xColumn, *yColumn), endRow);
    // Guards the unsigned subtraction: with firstRow 5 and n 3, n - firstRow would wrap to
    // 4294967294.
    if (firstRow < n) {
        points.reserve(points.size() + (n - firstRow));
        if (rows)
            rows->reserve(n - firstRow);
    }
    const bool logAxes = HasLogAxis(graph);
    const bool logY = logAxes && graph->IsLogYAxisOfColumn(yID);
    const int32_t startTime = graph ? graph->GetXColumnStartTime() : 0;
    // The same condition under which ShiftX changes a value. If one of the two is altered the
    // other must follow, or the direct path below would return unmoved x values.
    const bool shift = !x.text && startTime > 0 && xColumn->IsTimeOfDay();
    if (!logAxes && !x.text && !y.text && !shift && firstRow < n) {
        // Two number columns on linear axes, unmoved: the rows' arrays read straight into room made
        // at once, as a long column's first draw reads every row.
        const STraceRowReader<true> reader{xColumn->m_cells.Numbers(),
                                           xColumn->m_cells.Codes(),
                                           yColumn->m_cells.Numbers(),
                                           yColumn->m_cells.Codes(),
                                           false,
                                           false,
                                           false,
                                           0.0};
        const size_t held = points.size();
        // Sized as if each row were usable and trimmed afterwards. With 2 points held and 5 rows
        // of which 3 are usable, the list grows to 7 and ends at 5.
        points.resize(held + (n - firstRow));
        GRealPoint* out = points.data() + held;
        int32_t* outRows = nullptr;
        if (rows) {
            rows->resize(n - firstRow);
            outRows = rows->data();
        }
        size_t taken = 0;
        for (uint32_t row = firstRow; row < n; ++row) {
            if (!reader.Usable(row))
                continue;
            out[taken] = reader.Point(row);
            if (outRows)
                outRows[taken] = static_cast<int32_t>(row);
            ++taken;
        }
        points.resize(held + taken);
        if (rows)
            rows->resize(taken);
        return;
    }
    for (uint32_t row = firstRow; row < n; ++row) {
        if (!x.Usable(row) || !y.Usable(row))
            continue;
        // The stored numbers decide, text cells included.
        if (logAxes) {
            // Written as a negated comparison so that a NaN is rejected along with zero and
            // negative numbers, which have no logarithm.
            if (graph->m_logXAxis && !(xColumn->m_cells.Value(row) > 0.0))
                continue;
            if (logY && !(yColumn->m_cells.Value(row) > 0.0))
                continue;
        }
        points.emplace_back(ShiftX(x, x.Value(row), startTime), y.Value(row));
        if (rows)
            rows->push_back(static_cast<int32_t>(row));
    }
}

bool GDataWorld::GetTracePointAtX(const STraceIDPair& trace, double x, GRealPoint* point, int32_t* row,
                                  int32_t startTime) const {
    // Both outputs are optional and are reset before any check, so a false answer leaves -1 and
    // the point (0, 0).
    if (row)
        *row = -1;
    if (point)
        *point = GRealPoint(0.0, 0.0);
    auto* xColumn = dynamic_cast<GColumn*>(GetDataObjectFromID(trace.m_BaseColumnID));
    auto* yColumn = dynamic_cast<GColumn*>(GetDataObjectFromID(trace.m_TraceID));
    if (!xColumn || !yColumn || xColumn->GetNumRows() == 0 || yColumn->GetNumRows() == 0)
        return false;
    const uint32_t n = TraceLength(*xColumn, *yColumn);
    // The bisection suits a sorted x column even with a start time, since the shift adds the same
    // amount to each row; an unsorted one needs the full scan.
    NearestPointSearch search(*xColumn, *yColumn, x, startTime);
    // Without a row found (no usable row, an x that is not a number) there is no point.
    bool found = xColumn->IsSortedAscending() ? BisectForNearest(search, n) : ScanForNearest(search, n);
    found = found && search.Row() >= 0;
    if (found) {
        if (point)
            *point = search.Point();
        if (row)
            *row = search.Row();
    }
    return found;
}

bool GDataWorld::GetTracesExtents(const std::vector<STraceIDPair>& traces, std::pair<double, double>& xRange,
                                  std::pair<double, double>& yRange, bool xErrors, bool yErrors, bool stack,
                                  const STraceGraph* graph) const {
    // The caller must look at the return value: without a usable point the ranges stay inverted,
    // low 1e99 and high -1e99.
    xRange = {kHugeDistance, -kHugeDistance};
    yRange = {kHugeDistance, -kHugeDistance};
    bool found = false;
    // Error bars reach only as far as the columns that calculate errors: without those, a graph that
    // shows error bars is measured as one without.
    const auto calculatesErrors = [](uint32_t id) {
        const GColumn* column = ColumnInRegistry(id);
        return column != nullptr && column->m_bUseErrorCalculations;
    };
    // One base column that calculates errors is enough to keep the flag, and then all the traces
    // take the slower path through point lists.
    xErrors = xErrors && std::any_of(traces.begin(), traces.end(), [&](const STraceIDPair& trace) {
                  return calculatesErrors(trace.m_BaseColumnID);
              });
    yErrors = yErrors && std::any_of(traces.begin(), traces.end(), [&](const STraceIDPair& trace) {
                  return calculatesErrors(trace.m_TraceID);
              });
    if (!xErrors && !yErrors && !stack) {
        // Without error bars and stacking, one pass over the cells with no point list.
        for (const STraceIDPair& trace : traces) {
            GColumn* xColumn = ColumnInRegistry(trace.m_BaseColumnID);
            GColumn* yColumn = ColumnInRegistry(trace.m_TraceID);
            if (!xColumn || !yColumn)
                continue;
            const STraceColumn x(xColumn);
            const STraceColumn y(yColumn);
            const bool logX = graph && graph->m_logXAxis;
            const bool logY = HasLogAxis(graph) && graph->IsLogYAxisOfColumn(trace.m_TraceID);
            const int32_t startTime = graph ? graph->GetXColumnStartTime() : 0;
            const bool shift = !x.text && startTime > 0 && xColumn->IsTimeOfDay();
            const double offset =
                static_cast<double>(xColumn->m_startCollectTime) - static_cast<double>(startTime);
            const double* xNumbers = xColumn->m_cells.Numbers();
            const uint8_t* xCodes = xColumn->m_cells.Codes();
            const double* yNumbers = yColumn->m_cells.Numbers();
            const uint8_t* yCodes = yColumn->m_cells.Codes();
            const uint32_t n = TraceLength(*xColumn, *yColumn);
            if (!x.text && !y.text && !logX && !logY && !shift) {
                // Two number columns on linear axes: the common case, kept free of branches that the
                // data decide.
                double xLow = HUGE_VAL, xHigh = -HUGE_VAL, yLow = HUGE_VAL, yHigh = -HUGE_VAL;
                bool any = false;
                for (uint32_t row = 0; row < n; ++row) {
                    const double xv = xNumbers[row];
                    const double yv = yNumbers[row];
                    const int usable = int{IsValidNumberPair(xCodes[row], xv, yCodes[row], yv)};
                    if (!usable)
                        continue;
                    any = true;
                    // Infinity as the start lets the first usable row replace both ends, so no
                    // separate first case is needed inside the loop.
                    xLow = xv < xLow ? xv : xLow;
                    xHigh = xv > xHigh ? xv : xHigh;
                    yLow = yv < yLow ? yv : yLow;
                    yHigh = yv > yHigh ? yv : yHigh;
                }
                if (any) {
                    xRange =
                        found ? std::make_pair(std::min(xRange.first, xLow), std::max(xRange.second, xHigh))
                              : std::make_pair(xLow, xHigh);
                    yRange =
                        found ? std::make_pair(std::min(yRange.first, yLow), std::max(yRange.second, yHigh))
                              : std::make_pair(yLow, yHigh);
                    found = true;
                }
                continue;
            }
            for (uint32_t row = 0; row < n; ++row) {
                if (!IsUsableCell(xCodes[row], xNumbers[row], x.text) ||
                    !IsUsableCell(yCodes[row], yNumbers[row], y.text))
                    continue;
                if ((logX && !(xNumbers[row] > 0.0)) || (logY && !(yNumbers[row] > 0.0)))
                    continue;
                double xv = x.text ? static_cast<double>(row) + 1.0 : xNumbers[row];
                if (shift)
                    xv += offset;
                const double yv = y.text ? static_cast<double>(row) + 1.0 : yNumbers[row];
                // The very first point over all traces seeds the ranges. On a logarithmic axis the
                // upper end starts a factor of ten higher, so that a lone point still spans a
                // decade: x = 2 gives 2 to 20, and a following x = 5 leaves that as it is.
                if (!found) {
                    xRange = {xv, logX ? 10.0 * xv : xv};
                    yRange = {yv, logY ? 10.0 * yv : yv};
                    found = true;
                    continue;
                }
                xRange.first = std::min(xRange.first, xv);
                xRange.second = std::max(xRange.second, xv);
                yRange.first = std::min(yRange.first, yv);
                yRange.second = std::max(yRange.second, yv);
            }
        }
        return found;
    }
    // Running sum of y for each x over the traces so far. x values share an entry only when they
    // compare equal as doubles.
    std::map<double, double> stacked;
    std::vector<int32_t> rows;
    for (const STraceIDPair& trace : traces) {
        GColumn* xColumn = ColumnInRegistry(trace.m_BaseColumnID);
        GColumn* yColumn = ColumnInRegistry(trace.m_TraceID);
        if (!xColumn || !yColumn)
            continue;
        GColumn* xErrorColumn = GetColumnFromID(xColumn->m_errorColumnID);
        GColumn* yErrorColumn = GetColumnFromID(yColumn->m_errorColumnID);
        // Refills rows for this trace. Skipped rows make the point index differ from the row: if
        // rows 0 and 2 are usable, points[1] belongs to row 2, and the error values are asked by
        // row.
        std::vector<GRealPoint> points = GetValidPoints(trace.m_BaseColumnID, trace.m_TraceID, &rows, graph);
        for (size_t i = 0; i < points.size(); ++i) {
            double x = points[i].x;
            double y = points[i].y;
            const uint32_t row = static_cast<uint32_t>(rows[i]);
            if (stack) {
                auto entry = stacked.find(x);
                // The earlier total becomes the base: y = 3 from the first trace and 4 from the
                // second at the same x give 3 and 7. Errors are applied afterwards and do not
                // enter the sum.
                if (entry != stacked.end())
                    y += entry->second;
                stacked[x] = y;
            }
            double ex = xErrors ? xColumn->GetCalculatedErrorValue(row, xErrorColumn) : 0.0;
            double ey = yErrors ? yColumn->GetCalculatedErrorValue(row, yErrorColumn) : 0.0;
            if (!found) {
                xRange.first = x - ex;
                yRange.first = y - ey;
                if (graph) {
                    xRange.second = graph->m_logXAxis ? 10.0 * (x - ex) : x + ex;
                    yRange.second = graph->IsLogYAxisOfColumn(trace.m_TraceID) ? 10.0 * (y - ey) : y + ey;
                } else {
                    xRange.second = x + ex;
                    yRange.second = y + ey;
                }
                found = true;
                continue;
            }
            xRange.first = std::min(xRange.first, x - ex);
            xRange.second = std::max(xRange.second, x + ex);
            yRange.first = std::min(yRange.first, y - ey);
            yRange.second = std::max(yRange.second, y + ey);
        }
    }
    return found;
}

bool GDataWorld::IsTraceRowInXRange(const GColumn* x, const GColumn* y, uint32_t row, double a, double b,
                                    int32_t startTime) const {
    if (!x || !y)
        return false;
    const STraceColumn xc(x);
    const STraceColumn yc(y);
    if (!xc.Usable(row) || !yc.Usable(row))
        return false;
    return IsBetween(a, ShiftX(xc, xc.Value(row), startTime), b);
}

// Appends the runs as matching entries, first and last row both included, and does not clear the
// lists. Unlike in GetValidIndexRange, an unusable row ends a run, and later runs are kept. Rows
// inside at 1, 2, 4 and 5 give starts 1, 4 and ends 2, 5.
void GDataWorld::GetTraceRowRunsInXRange(uint32_t xID, uint32_t yID, double a, double b, int32_t startTime,
                                         std::vector<uint32_t>& starts, std::vector<uint32_t>& ends) const {
    GColumn* xColumn = ColumnInRegistry(xID);
    GColumn* yColumn = ColumnInRegistry(yID);
    if (!xColumn || !yColumn)
        return;
    const STraceColumn x(xColumn);
    const STraceColumn y(yColumn);
    const bool shift = !x.text && startTime > 0 && xColumn->IsTimeOfDay();
    const double offset = static_cast<double>(xColumn->m_startCollectTime) - static_cast<double>(startTime);
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    const bool anyNaN = std::isnan(a) || std::isnan(b);
    const double* xNumbers = xColumn->m_cells.Numbers();
    const uint8_t* xCodes = xColumn->m_cells.Codes();
    const double* yNumbers = yColumn->m_cells.Numbers();
    const uint8_t* yCodes = yColumn->m_cells.Codes();
    const uint32_t n = TraceLength(*xColumn, *yColumn);
    bool inRun = false;
    if (!x.text && !y.text && !shift && std::isfinite(lo) && std::isfinite(hi)) {
        // Two number columns and a finite range: the common case, kept free of branches that the data
        // decide (a number cell's value is finite or the cell is not usable).
        for (uint32_t row = 0; row < n; ++row) {
            const double xv = xNumbers[row];
            // The single & evaluates all the tests without a jump. x needs no isfinite of its own:
            // between two finite bounds it can be neither infinite nor NaN.
            const bool in =
                (int{xCodes[row] == GCellStore::kValidNumber} & int{yCodes[row] == GCellStore::kValidNumber} &
                 int{std::isfinite(yNumbers[row])} & int{xv >= lo} & int{xv <= hi}) != 0;
            // Only a change is recorded. inRun starts false, so the first change opens a run, and
            // row - 1 is reached at row 1 or later without wrapping.
            if (in != inRun) {
                if (in)
                    starts.push_back(row);
                else
                    ends.push_back(row - 1);
                inRun = in;
            }
        }
        // A run still open at the last row has no change to close it; inRun can be true only if n
        // is at least 1.
        if (inRun)
            ends.push_back(n - 1);
        return;
    }
    for (uint32_t row = 0; row < n; ++row) {
        bool in = IsUsableCell(xCodes[row], xNumbers[row], x.text) &&
                  IsUsableCell(yCodes[row], yNumbers[row], y.text);
        if (in) {
            // With a text x the bounds mean positions: 2 to 4 takes rows 1 to 3.
            double xv = x.text ? static_cast<double>(row) + 1.0 : xNumbers[row];
            if (shift)
                xv += offset;
            // IsBetween: ends included, and a NaN or infinite bound or value counts as inside.
            in = anyNaN || !std::isfinite(xv) || std::isinf(lo) || std::isinf(hi) || (xv >= lo && xv <= hi);
        }
        if (in && !inRun)
            starts.push_back(row);
        if (!in && inRun)
            ends.push_back(row - 1);
        inRun = in;
    }
    if (inRun)
        ends.push_back(n - 1);
}

void GDataWorld::GetValidPointsInRange(std::vector<GRealPoint>* points, uint32_t xID, uint32_t yID, double a,
                                       double b, int32_t startTime) const {
    if (!Assert(points != nullptr, kSourceFile, "GetValidPointsInRange", __LINE__, L""))
        return;
    GColumn* xColumn = ColumnInRegistry(xID);
    GColumn* yColumn = ColumnInRegistry(yID);
    if (!xColumn || !yColumn)
        return;
    const STraceColumn x(xColumn);
    const STraceColumn y(yColumn);
    const uint32_t n = TraceLength(*xColumn, *yColumn);
    // The opposite of ShiftX's condition for number columns, so the stored x can serve as the
    // point's x.
    if (!x.text && !y.text && !(startTime > 0 && xColumn->IsTimeOfDay())) {
        // Two number columns whose x needs no move: the rows straight from the arrays. A usable x is
        // finite, so IsBetween takes every row when a bound is not finite, else those within both.
        const double* xNumbers = xColumn->m_cells.Numbers();
        const uint8_t* xCodes = xColumn->m_cells.Codes();
        const double* yNumbers = yColumn->m_cells.Numbers();
        const uint8_t* yCodes = yColumn->m_cells.Codes();
        const bool every = !std::isfinite(a) || !std::isfinite(b);
        const double lo = std::min(a, b);
        const double hi = std::max(a, b);
        // Room for every row at once: the pages a narrower range leaves untouched cost nothing,
        // where growing by doubling would copy and fault in the points several times over.
        points->reserve(points->size() + n);
        for (uint32_t row = 0; row < n; ++row) {
            const double xv = xNumbers[row];
            if (IsValidNumberPair(xCodes[row], xv, yCodes[row], yNumbers[row]) &&
                (every || (lo <= xv && xv <= hi)))
                points->emplace_back(xv, yNumbers[row]);
        }
        return;
    }
    for (uint32_t row = 0; row < n; ++row) {
        if (!x.Usable(row) || !y.Usable(row))
            continue;
        double xv = ShiftX(x, x.Value(row), startTime);
        // The range is compared with the moved x, the same value that the point gets.
        if (IsBetween(a, xv, b))
            points->emplace_back(xv, y.Value(row));
    }
}

void GDataWorld::GetValidIndexRange(uint32_t xID, uint32_t yID, double a, double b, int32_t* first,
                                    int32_t* last, int32_t startTime) const {
    if (!Assert(first != nullptr && last != nullptr, kSourceFile, "GetValidIndexRange", __LINE__, L""))
        return;
    *first = -1;
    *last = -1;
    // -1 is set before the lookups, so a missing column and a range without rows look the same to
    // the caller.
    GColumn* xColumn = ColumnInRegistry(xID);
    GColumn* yColumn = ColumnInRegistry(yID);
    if (!xColumn || !yColumn)
        return;
    FindIndexRange(STraceColumn(xColumn), {STraceColumn(yColumn)}, TraceLength(*xColumn, *yColumn), a, b,
                   startTime, *first, *last);
}

void GDataWorld::GetValidIndexRange2Traces(uint32_t xID, uint32_t yID, uint32_t y2ID, double a, double b,
                                           int32_t* first, int32_t* last) const {
    if (!Assert(first != nullptr && last != nullptr, kSourceFile, "GetValidIndexRange2Traces", __LINE__, L""))
        return;
    *first = -1;
    *last = -1;
    GColumn* xColumn = ColumnInRegistry(xID);
    GColumn* yColumn = ColumnInRegistry(yID);
    GColumn* y2Column = ColumnInRegistry(y2ID);
    if (!xColumn || !yColumn || !y2Column)
        return;
    const uint32_t n =
        std::min(TraceLength(*xColumn, *yColumn), static_cast<uint32_t>(y2Column->GetNumRows()));
    // A row counts only if both y columns are usable in it. The start time 0 means that no clock
    // shift is applied to x.
    FindIndexRange(STraceColumn(xColumn), {STraceColumn(yColumn), STraceColumn(y2Column)}, n, a, b, 0, *first,
                   *last);
}

void GDataWorld::GetValidRowsInRange2Traces(uint32_t xID, uint32_t yID, uint32_t y2ID, double a, double b,
                                            std::vector<int32_t>& rows) const {
    int32_t first = -1;
    int32_t last = -1;
    GetValidIndexRange2Traces(xID, yID, y2ID, a, b, &first, &last);
    // Also covers a missing column, because the index query then leaves -1; the lookups below
    // therefore need no null check of their own.
    if (first < 0)
        return;
    GColumn* xColumn = ColumnInRegistry(xID);
    GColumn* yColumn = ColumnInRegistry(yID);
    GColumn* y2Column = ColumnInRegistry(y2ID);
    const int32_t lastRow = static_cast<int32_t>(std::min(TraceLength(*xColumn, *yColumn),
                                                          static_cast<uint32_t>(y2Column->GetNumRows()))) -
                            1;
    last = std::min(last, lastRow);
    const STraceColumn x(xColumn);
    const STraceColumn y(yColumn);
    const STraceColumn y2(y2Column);
    for (int32_t row = first; row <= last; ++row) {
        const auto r = static_cast<uint32_t>(row);
        // Tested again because the index range may span unusable rows. With usable rows 2, 3 and 5
        // in the range, first and last are 2 and 5, and row 4 is dropped here. The rows are
        // appended to what the list held.
        if (x.Usable(r) && y.Usable(r) && y2.Usable(r))
            rows.push_back(row);
    }
}

void GDataWorld::RemoveInvalidTraces(std::vector<STraceIDPair>& traces) const {
    std::vector<STraceIDPair> kept;
    kept.reserve(traces.size());
    for (const STraceIDPair& trace : traces) {
        GKRXData* y = GetDataObjectFromID(trace.m_TraceID);
        if (!y)
            continue;
        // A function model needs no x column behind it, so it stays even when its base ID is not a
        // registered column.
        if (ColumnInRegistry(trace.m_BaseColumnID) || y->GetType() == kTypeFunctionModel)
            kept.push_back(trace);
    }
    traces.swap(kept);
}
