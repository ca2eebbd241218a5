// The 2-D graph's dense traces drawn from their summaries: a block of points within one thinning
// column gives its first, lowest, highest and last point, a block out of sight beside the plot its
// first and last, and only the blocks across a column's edge are read again from their rows, so that
// a draw at new limits costs what the plot's pixels and the blocks cost, not the rows. The line is
// the one the trace's points give when thinned, and the markers spread automatically fall on the
// same points.
#include "page/graph/GUIGraph2D.h"

#include "data/GDataWorld.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GXColumnExtremesOutline.h"
#include "page/graph/GXMarkerBands.h"
#include "page/graph/GXRowsOutline.h"
#include "page/graph/GXThinnedLine.h"
#include "page/graph/SXTraceDrawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// The block's points read again from its rows, those whose x and y are finite (as the summary took
// them).
void ReadBlock(const GDataWorld& world, const STraceIDPair& pair, const STraceGraph& graph,
               const GXTraceSummary::SBlock& block, std::vector<GRealPoint>* points,
               std::vector<int32_t>* rows) {
    points->clear();
    world.AppendValidPoints(pair.m_BaseColumnID, pair.m_TraceID, block.firstRow, *points, rows, &graph,
                            block.endRow);
    points->erase(
        std::remove_if(points->begin(), points->end(),
                       [](const GRealPoint& p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }),
        points->end());
}

} // namespace

void GUIGraph2D::XDrawThinnedTrace(GXDrawingContext& context, GXStPen& pen, const SXTraceDrawing& trace) {
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr)
        return;
    GXTraceCache& cache = *trace.cache;
    const bool rightAxis = trace.right;
    const double width = trace.width;
    const GRect plot = GetDataAreaRect();
    const double h = OSDeviceLengthToWorld(context, 1.0);
    const double margin = GXThinnedLine::Margin(width, h);
    const double seenLeft = plot.left - margin;
    const double seenRight = plot.right + margin;
    GXMarkerBands bands(plot.left, plot.right, trace.markers ? GetMarkerBandCount() : 1);
    const std::function<void(const GRealPoint&)> mark =
        trace.markers ? std::function<void(const GRealPoint&)>([&](const GRealPoint& q) {
            XDrawPointSymbol(context, q, trace.symbol, trace.color, trace.symbolSize);
        })
                      : nullptr;
    const GXTraceSummary& summary = cache.GetSummary();
    const std::vector<GXTraceSummary::SBlock>& blocks = summary.GetBlocks();
    std::vector<GRealPoint> outline;
    if (GXRowsOutline::Applies(summary)) {
        // The x values go back and forth while y runs one way (the rows sorted by y): every point is
        // read and the line thinned by pixel rows, its markers taken in row order as the blocks take
        // them; kept for the draws at the geometry, whose draw on the view leaves it to the work ahead.
        const SXTangledPixels key = SXTangledPixels::For(GetDrawingGeometry(&context), width, summary);
        if (!cache.GetRowsOutline().IsFor(key, rightAxis, trace.markers))
            cache.KeepRowsOutline(GXRowsOutline::Make(*this, context, trace, key, nullptr));
        if (mark)
            for (const GRealPoint& q : cache.GetRowsOutline().marks)
                mark(q);
        GXThinnedLine::Stroke(context, pen, cache.GetRowsOutline().vertices, seenLeft, seenRight, width, h,
                              true);
        return;
    }
    // A line out of x order that was tangled at this geometry is drawn again from its pixels, kept.
    const bool unordered =
        !blocks.empty() && !summary.IsOrdered() && !summary.IsFallingInX() && !trace.markers;
    const GRect& update = context.GetUpdateRect();
    const double from = update.IsEmpty() ? -HUGE_VAL : update.left - margin;
    const double to = update.IsEmpty() ? HUGE_VAL : update.right + margin;
    SXTangledPixels tangled;
    if (unordered) {
        tangled = SXTangledPixels::For(GetDrawingGeometry(&context), width, summary);
        if (cache.GetTangledPixels().IsFor(tangled) && cache.GetTangledPixels().line != nullptr) {
            cache.GetTangledPixels().line->Stroke(pen, width, from, to);
            return;
        }
    }
    // A line that runs one way along x, without markers, outlined over the whole plot is kept for the
    // draws at the same geometry.
    const bool keepsWhole = cache.KeepsWholeOutline(trace.markers);
    const SXTangledPixels whole =
        keepsWhole ? SXTangledPixels::For(GetDrawingGeometry(&context), width, summary) : SXTangledPixels();
    if (keepsWhole && cache.GetWholeOutline().IsFor(whole, rightAxis)) {
        GXThinnedLine::Stroke(context, pen, cache.GetWholeOutline().vertices, seenLeft, seenRight, width, h);
        return;
    }
    OutlineThinnedTrace(context, trace, bands, mark, nullptr, outline);
    if (keepsWhole && update.IsEmpty())
        cache.KeepWholeOutline(SXWholeOutline{whole, rightAxis, outline});
    if (unordered && !cache.GetTangledPixels().IsFor(tangled)) {
        tangled.line = GXTangledLine::MakeIfTangled(context, outline, seenLeft, seenRight, margin, h);
        cache.KeepTangledPixels(tangled);
    }
    if (unordered && cache.GetTangledPixels().line != nullptr) {
        cache.GetTangledPixels().line->Stroke(pen, width, from, to);
        return;
    }
    GXThinnedLine::Stroke(context, pen, outline, seenLeft, seenRight, width, h);
}

void GUIGraph2D::OutlineThinnedTrace(const GXDrawingContext& context, const SXTraceDrawing& trace,
                                     GXMarkerBands& bands, const std::function<void(const GRealPoint&)>& mark,
                                     GLongWork::Progress* progress, std::vector<GRealPoint>& outline) const {
    const GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr)
        return;
    GXTraceCache& cache = *trace.cache;
    const STraceIDPair& pair = trace.pair;
    const bool rightAxis = trace.right;
    const bool markers = mark != nullptr;
    const STraceGraph traceGraph = GetTraceGraph();
    const GRect plot = GetDataAreaRect();
    const double margin = GXThinnedLine::Margin(trace.width, OSDeviceLengthToWorld(context, 1.0));
    GXColumnExtremesOutline line = GXColumnExtremesOutline::ForContext(context);
    // The columns whose vertices are drawn: a draw of an area of the plot strokes only the stretches
    // of the line that reach it (GXThinnedLine::Stroke), so blocks two stretches or more away are out of
    // sight.
    double firstSeen = line.ColumnOf(plot.left - margin);
    double lastSeen = line.ColumnOf(plot.right + margin);
    const GRect& update = context.GetUpdateRect();
    if (!update.IsEmpty()) {
        const double stretch = GXColumnExtremesOutline::kStretchColumns;
        const double from = std::floor(line.ColumnOf(update.left - margin) / stretch) - 2.0;
        const double to = std::floor(line.ColumnOf(update.right + margin) / stretch) + 3.0;
        if (std::isfinite(from) && std::isfinite(to)) {
            firstSeen = std::max(firstSeen, from * stretch);
            lastSeen = std::min(lastSeen, to * stretch);
        }
    }
    const std::vector<GXTraceSummary::SBlock>& blocks = cache.GetSummary().GetBlocks();
    std::vector<GRealPoint> points;
    std::vector<int32_t> rows;
    GRealPoint kept[8];
    // A strip's draw reads only the blocks near the strip (markers spread over the whole line need
    // every block).
    std::pair<size_t, size_t> range(0, blocks.size());
    double openColumn = -HUGE_VAL; // points of earlier columns are in the outline already
    if (!update.IsEmpty() && !markers && cache.GetSummary().IsOrdered()) {
        range = cache.GetSummary().FindBlocksInSight(
            [&](double x) { return line.ColumnOf(DataPointToPagePoint(GRealPoint(x, 0.0), rightAxis).x); },
            firstSeen, lastSeen);
        // The columns the line has closed are thinned once, as a draw that sees them thins them, and
        // kept: a strip's draw thins again only the open column, from the block of its first point.
        CloseThinnedColumns(context, cache, pair, rightAxis);
        const SXClosedColumns& closed = cache.GetClosedColumns();
        if (closed.resume <= range.second && std::isfinite(closed.column)) {
            outline = closed.vertices;
            range.first = std::max(range.first, closed.resume);
            openColumn = closed.column;
        }
    }
    for (size_t b = range.first; b < range.second; ++b) {
        const GXTraceSummary::SBlock& block = blocks[b];
        if (progress != nullptr) {
            progress->CheckCancelled();
            progress->Advance(block.count);
        }
        const double x0 = DataPointToPagePoint(GRealPoint(block.xMin, block.first.y), rightAxis).x;
        const double x1 = DataPointToPagePoint(GRealPoint(block.xMax, block.first.y), rightAxis).x;
        const double low = std::min(x0, x1);
        const double high = std::max(x0, x1);
        const bool finite = std::isfinite(low) && std::isfinite(high);
        // Out of sight: in columns wholly beyond the seen band, which see only a run's two ends.
        const double firstColumn = line.ColumnOf(low);
        const double lastColumn = line.ColumnOf(high);
        const bool outOfSight = finite && (lastColumn < firstSeen || firstColumn > lastSeen);
        const bool readLine = !finite || (!outOfSight && firstColumn != lastColumn);
        // The block's first point is the first of its band when the block lies within the band.
        bool readMarkers = false;
        if (markers && !bands.AllTaken()) {
            const int64_t band = bands.Band(low);
            if (!finite)
                readMarkers = true;
            else if (band >= 0 && band == bands.Band(high)) {
                const GRealPoint first = DataPointToPagePoint(block.first, rightAxis);
                if (bands.Take(first.x))
                    mark(first);
            } else {
                readMarkers = bands.AnyFree(low, high);
            }
        }
        if (readLine || readMarkers) {
            ReadBlock(*world, pair, traceGraph, block, &points, &rows);
            for (const GRealPoint& point : points) {
                const GRealPoint q = DataPointToPagePoint(point, rightAxis);
                if (readLine && !(line.ColumnOf(q.x) < openColumn))
                    line.Add(q);
                if (readMarkers && bands.Take(q.x))
                    mark(q);
            }
        }
        if (readLine)
            continue;
        if (outOfSight) {
            kept[0] = DataPointToPagePoint(block.first, rightAxis);
            kept[1] = DataPointToPagePoint(block.last, rightAxis);
            line.AddBlock(kept, block.count > 1 ? 2 : 1, block.count);
            continue;
        }
        const size_t n = block.GetKept(kept);
        for (size_t k = 0; k < n; ++k)
            kept[k] = DataPointToPagePoint(kept[k], rightAxis);
        line.AddBlock(kept, n, block.count);
    }
    line.AppendTo(&outline);
}

void GUIGraph2D::CloseThinnedColumns(const GXDrawingContext& context, GXTraceCache& cache,
                                     const STraceIDPair& pair, bool rightAxis) const {
    SXClosedColumns& closed = cache.ClosedColumnsToUpdate();
    const std::vector<GXTraceSummary::SBlock>& blocks = cache.GetSummary().GetBlocks();
    GXColumnExtremesOutline line = GXColumnExtremesOutline::ForContext(context);
    const SXDrawingGeometry at = GetDrawingGeometry(&context);
    if (!closed.IsFor(at, cache.GetSummary().GetGeneration()) || closed.resume > blocks.size()) {
        closed = SXClosedColumns();
        closed.geometry = at;
        closed.generation = cache.GetSummary().GetGeneration();
    }
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr || closed.resume >= blocks.size())
        return;
    const auto columnOf = [&](double x) {
        return line.ColumnOf(DataPointToPagePoint(GRealPoint(x, 0.0), rightAxis).x);
    };
    const STraceGraph traceGraph = GetTraceGraph();
    std::vector<GRealPoint> points;
    std::vector<int32_t> rows;
    GRealPoint kept[8];
    for (size_t b = closed.resume; b < blocks.size(); ++b) {
        const GXTraceSummary::SBlock& block = blocks[b];
        const double first = columnOf(block.xMin);
        const double last = columnOf(block.xMax);
        if (!std::isfinite(first) || !std::isfinite(last)) {
            closed = SXClosedColumns();
            return;
        }
        if (first != last) {
            ReadBlock(*world, pair, traceGraph, block, &points, &rows);
            for (const GRealPoint& point : points) {
                const GRealPoint q = DataPointToPagePoint(point, rightAxis);
                if (!(line.ColumnOf(q.x) < closed.column))
                    line.Add(q);
            }
            continue;
        }
        const size_t n = block.GetKept(kept);
        for (size_t k = 0; k < n; ++k)
            kept[k] = DataPointToPagePoint(kept[k], rightAxis);
        line.AddBlock(kept, n, block.count);
    }
    line.AppendClosedTo(&closed.vertices);
    const double open = line.GetOpenColumn();
    if (!std::isfinite(open))
        return;
    closed.column = open;
    // The open column's first point lies in the first block that reaches it.
    size_t resume = blocks.size() - 1;
    while (resume > closed.resume && !(columnOf(blocks[resume - 1].xMax) < open))
        --resume;
    closed.resume = resume;
}

bool GUIGraph2D::HitsThinnedTrace(const GXTraceCache& cache, const STraceIDPair& pair,
                                  const GRealPoint& point, double half) const {
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr)
        return false;
    const bool rightAxis = mShowRightYAxis && IsRightYAxisColumn(pair.m_TraceID);
    const STraceGraph traceGraph = GetTraceGraph();
    std::vector<GRealPoint> points;
    std::vector<int32_t> rows;
    for (const GXTraceSummary::SBlock& block : cache.GetSummary().GetBlocks()) {
        GRect box(DataPointToPagePoint(GRealPoint(block.xMin, block.lowest[1].y), rightAxis),
                  DataPointToPagePoint(GRealPoint(block.xMax, block.highest[1].y), rightAxis));
        box.Normalize();
        if (!(point.x > box.left - half && point.x < box.right + half && point.y > box.top - half &&
              point.y < box.bottom + half))
            continue;
        ReadBlock(*world, pair, traceGraph, block, &points, &rows);
        for (const GRealPoint& p : points) {
            const GRealPoint q = DataPointToPagePoint(p, rightAxis);
            if (std::fabs(q.x - point.x) < half && std::fabs(q.y - point.y) < half)
                return true;
        }
    }
    return false;
}
