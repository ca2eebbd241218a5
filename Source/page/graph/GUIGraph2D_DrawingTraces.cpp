// The 2-D graph's traces: each visible column trace is brought up to date in the trace cache (only
// rows appended since the last draw are converted while data arrive; GXTraceCache) and drawn from its
// cached page points as lines, point markers, bars, error bars or, for a lone point, a small plus. A
// dense line alone or with automatic markers keeps only a summary of its points and is drawn from it
// (GUIGraph2D_DrawingThinned.cpp).
#include "page/graph/GUIGraph2D.h"

#include "core/GLongWorkRows.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Resources.h"
#include "data/GCell.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GKDXBrainQueries.h"
#include "page/GPageViewHost.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GXColumnExtremesOutline.h"
#include "page/graph/GXMarkerBands.h"
#include "page/graph/GXRowsOutline.h"
#include "page/graph/GXTangledLine.h"
#include "page/graph/GXThinnedLine.h"
#include "page/graph/GXTraceBars.h"
#include "page/graph/SGraphDrawingPrefs.h"
#include "page/graph/SXTraceDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int32_t kDefaultMarkerBands = 8;
constexpr int32_t kMaxMarkerBands = 500;
constexpr double kDenseLine = 16.0;

bool& LineDecimation() {
    static bool on = true;
    return on;
}

bool IsShapeMarker(int32_t kind) {
    return (kind >= 1 && kind <= 7) || kind == 16;
}

// True when the points' x goes back and forth while their y only rises or only falls (ties allowed), as
// after the rows were sorted by the y column: such a line is thinned by pixel rows.
bool RunsAlongY(const GRealPoint* points, size_t count) {
    bool risingX = true;
    bool fallingX = true;
    bool risingY = true;
    bool fallingY = true;
    for (size_t k = 1; k < count && (risingY || fallingY); ++k) {
        const GRealPoint& a = points[k - 1];
        const GRealPoint& b = points[k];
        risingX = risingX && !(b.x < a.x);
        fallingX = fallingX && !(b.x > a.x);
        risingY = risingY && !(b.y < a.y);
        fallingY = fallingY && !(b.y > a.y);
    }
    return !risingX && !fallingX && (risingY || fallingY);
}

} // namespace

bool GUIGraph2D::IsPreviewGraph() const {
    return GetParent() == nullptr || GetParent()->GetType() != kTypePage;
}

double GUIGraph2D::GetGraphLineWidth() {
    return GetGraphDrawingPrefs().m_thickGraphLines ? 1.0 / 24.0 : 1.0 / 72.0;
}

double GUIGraph2D::GetMarkerSize(GXDrawingContext& context, const GColumn* column) const {
    const double h = OSDeviceLengthToWorld(context, 1.0);
    const double grow = std::max(0.0, GetGraphLineWidth() - h);
    return GetPointSymbolSize(column != nullptr ? column->m_pointSize : 2) + 2.0 * grow;
}

void GUIGraph2D::SetLineDecimation(bool on) {
    LineDecimation() = on;
}

int32_t GUIGraph2D::GetMarkerBandCount() {
    const int32_t n = StringToInt(GetStringByKey(L"IDSX_NORMAL_PT_PROTECTORS_PER_GRAPH"));
    return n <= 0 || n > kMaxMarkerBands ? kDefaultMarkerBands : n;
}

int32_t GUIGraph2D::GetProvisionalCount(const GColumn* column, bool collecting) const {
    if (!collecting || column == nullptr || !IsFromCalcColumnSource(column))
        return 0;
    const auto* set = dynamic_cast<const GDataSet*>(column->GetParent());
    if (set == nullptr || !set->m_bLatest)
        return 0;
    return std::max(0, GetNumPointsNeededForColumn(column) - 1);
}

std::vector<STraceIDPair> GUIGraph2D::BeginTraces(GXDrawingContext& context, SXTraceDrawing& drawing) {
    const SXDrawingGeometry at = GetDrawingGeometry(&context);
    const std::vector<STraceIDPair> traces = GetPlottedColumns(true);
    // New limits, a new plot area or an axis switched to or from log leave the page points stale (a
    // log axis also leaves out other points); a summary holds in data units. Binned graphs keep their
    // caches as others do: their sources' outputs tell the graph when they change.
    if (mTraceCache.UpdateGeometry(at))
        mTraceCache.DeletePagePointCaches();
    mTraceCache.SyncWithTraces(traces);
    if (traces.empty() || GetGraphDataWorld() == nullptr)
        return {};
    // The bars' width over long traces is read ahead, on a worker, before the bars are drawn (a graph
    // read back from an undo step or a file knows none yet).
    if (mBarGraph && !fPreparingDraw && !fDrawWorkRunning && !IsBarWidthRead(BarWidthReadKey()))
        for (const STraceIDPair& pair : traces)
            if (const GColumn* column = GetColumnFromID(pair.m_TraceID);
                column != nullptr && LeavesTraceToDrawAhead(context, *column, at))
                return {};
    drawing.at = at;
    drawing.h = at.pixel;
    drawing.traceGraph = GetTraceGraph();
    drawing.collecting = GetKDXBrainQueries().IsCollecting();
    drawing.merging = context.GetTarget() && context.GetTarget()->MergesThinOutlines();
    ComputeTotalAndSingleBarWidths(&drawing.totalBar, &drawing.singleBar, drawing.h);
    drawing.shadowing = mDrawRainbow && !GetGraphDrawingPrefs().m_rainbowAsStrip;
    drawing.baseLine =
        DataPointToPagePoint(
            GRealPoint(mXAxis.m_IsLog ? mXAxis.m_Min : 0.0, mYAxis.m_IsLog ? mYAxis.m_Min : 0.0), false)
            .y;
    drawing.bandCount = GetMarkerBandCount();
    mTraceCache.fLastPixel = drawing.h;
    return traces;
}

bool GUIGraph2D::SetTraceStyle(GXDrawingContext& context, size_t j, const STraceIDPair& pair,
                               SXTraceDrawing& trace) {
    trace.index = j;
    trace.pair = pair;
    trace.xc = GetGraphColumn(pair.m_BaseColumnID);
    trace.yc = GetGraphColumn(pair.m_TraceID);
    trace.cache = mTraceCache.FindCache(pair);
    GColumn* xc = trace.xc;
    GColumn* yc = trace.yc;
    if (xc == nullptr || yc == nullptr || trace.cache == nullptr)
        return false;
    const double h = trace.h;
    trace.right = mShowRightYAxis && IsRightYAxisColumn(pair.m_TraceID);
    trace.yErrors = mShowTraceErrorBars && yc->m_bUseErrorCalculations && !yc->m_bErrorConstant
                        ? GetGraphColumn(yc->m_errorColumnID)
                        : nullptr;
    trace.xErrors = mShowBaseErrorBars && xc->m_bUseErrorCalculations && !xc->m_bErrorConstant
                        ? GetGraphColumn(xc->m_errorColumnID)
                        : nullptr;
    trace.markerColumn = yc->m_bPointIntervalFromColumn ? GetGraphColumn(yc->m_pointColumnID) : nullptr;
    trace.color = yc->m_color;
    trace.width = IsPreviewGraph() ? h : GetGraphLineWidth() + (yc->m_bThickLines ? 2.0 * h : 0.0);
    trace.errorBars = (mShowTraceErrorBars && yc->m_bUseErrorCalculations) ||
                      (mShowBaseErrorBars && xc->m_bUseErrorCalculations);

    // Markers.
    trace.symbol = yc->m_pointStyle;
    trace.symbolSize = GetMarkerSize(context, yc);
    trace.interval = yc->m_pointInterval;
    trace.automatic = yc->m_bPointIntervalAuto;
    if (yc->m_lastDataCollectedMode == 1 || yc->m_lastDataCollectedMode == 2) {
        trace.interval = 1;
        trace.automatic = false;
    }
    trace.markers = mShowPointProtectors && trace.symbol != 0;
    // A dense line on linear axes, alone or with its markers spread automatically, is drawn from
    // the summary of its points (XDrawThinnedTrace).
    trace.summed = LineDecimation() && mConnectLines && !mBarGraph && !trace.errorBars && !trace.shadowing &&
                   h > 0.0 && mMarkedRows.empty() && !mXAxis.m_IsLog &&
                   !(trace.right ? mRightYAxis : mYAxis).m_IsLog &&
                   (!trace.markers || (trace.markerColumn == nullptr && trace.automatic));
    // Past this many points the line is thinned (and, when summed, kept as its summary alone).
    trace.dense =
        h > 0.0 ? kDenseLine * trace.at.plot.GetWidth() / h : std::numeric_limits<double>::infinity();
    trace.provisional = GetProvisionalCount(yc, trace.collecting);
    return true;
}

SXTraceSource GUIGraph2D::GetTraceSource(const SXTraceDrawing& trace) const {
    SXTraceSource source;
    source.world = GetGraphDataWorld();
    source.pair = trace.pair;
    source.graph = &trace.traceGraph;
    const bool right = trace.right;
    source.toPage = [this, right](const GRealPoint& point) { return DataPointToPagePoint(point, right); };
    source.toPages = [this, right](const GRealPoint* points, size_t count, GRealPoint* out) {
        DataPointsToPagePoints(points, count, right, out);
    };
    source.provisional = trace.provisional;
    source.dense = trace.dense;
    source.summed = trace.summed;
    source.errorBars = trace.errorBars;
    return source;
}

void GUIGraph2D::PlanTraceUpdate(SXTraceDrawing& trace) {
    GXTraceCache& cache = *trace.cache;
    cache.SetDenseFrom(LineDecimation() && mConnectLines && !mBarGraph && !trace.errorBars && trace.h > 0.0
                           ? trace.dense
                           : std::numeric_limits<double>::infinity());
    cache.PlanUpdate(GetTraceSource(trace));
    const bool anew = cache.GetUpdateState() == GXTraceCache::kRebuild && trace.provisional == 0;
    trace.barsAlone = anew && mBarGraph && !mConnectLines && !trace.errorBars && trace.h > 0.0 &&
                      trace.merging && !mStackColumns && mMarkedRows.empty() && !trace.markers;
    // A dense line drawn anew whole, from its summary alone.
    trace.lineAnew = anew && trace.summed;
}

int64_t GUIGraph2D::UpdateTraceCache(const SXTraceDrawing& trace) {
    const SXTraceSource source = GetTraceSource(trace);
    SXTraceRead read = trace.cache->Read(source);
    const int64_t d = read.stable;
    trace.cache->Keep(std::move(read), source, mTraceCache);
    const uint32_t id = trace.pair.m_TraceID;
    if (mRecordStartCounts)
        mStartPointCounts[id] = static_cast<uint32_t>(d);
    if (trace.collecting) {
        const auto start = mStartPointCounts.find(id);
        if ((start != mStartPointCounts.end() ? start->second : 0u) != static_cast<uint32_t>(d))
            mWaitingForData = false;
    } else {
        mWaitingForData = false;
    }
    return d;
}

void GUIGraph2D::XDrawPlotData(GXDrawingContext& context) {
    // The main loop drew the graph while PrepareToDraw's work fills its caches: the traces wait.
    if (fDrawWorkRunning)
        return;
    SXTraceDrawing trace;
    const std::vector<STraceIDPair> traces = BeginTraces(context, trace);
    if (traces.empty())
        return;
    GXStClip clip(context, trace.at.plot);
    bool leftAhead = false;
    for (size_t j = 0; j < traces.size(); ++j)
        if (SetTraceStyle(context, j, traces[j], trace) && XDrawTrace(context, trace))
            leftAhead = true;
    // Every trace drawn: a trace worked out anew later at the same geometry is asked ahead again.
    if (!leftAhead && !fDrawAhead.asked)
        fDrawAhead.valid = false;
    if (mWaitingForData)
        XDrawCollectionStatusText(context, trace.at.plot);
    mRecordStartCounts = false;
}

bool GUIGraph2D::XDrawTrace(GXDrawingContext& context, SXTraceDrawing& trace) {
    PlanTraceUpdate(trace);
    if ((trace.barsAlone || trace.lineAnew) && LeavesTraceToDrawAhead(context, *trace.yc, trace.at))
        return true;
    const int64_t d = UpdateTraceCache(trace);
    GXTraceCache& cache = *trace.cache;
    if (!cache.IsThinned()) {
        XDrawCachedTrace(context, trace, static_cast<size_t>(d));
        return false;
    }
    // A tangled line's pixels at a new geometry are worked out ahead too (XDrawThinnedTrace), and so
    // are a long line sorted by y, read over all its rows, and a line kept whole at another geometry
    // of the same summary, drawn at a new one (a zoom, an autoscale, a new size).
    const SXWorkAhead& ahead = cache.DecideWorkAhead(trace.at, trace.width, trace.h, trace.markers,
                                                     trace.right, context.GetUpdateRect().IsEmpty());
    if ((ahead.tangledPixels || ahead.rowsOutline || (ahead.wholeOutline && ahead.wholeOutlineElsewhere)) &&
        LeavesTraceToDrawAhead(context, *trace.yc, trace.at))
        return true;
    GXStPen pen(context, trace.color, trace.width, 1, trace.color, false);
    XDrawThinnedTrace(context, pen, trace);
    return false;
}

void GUIGraph2D::XDrawCachedTrace(GXDrawingContext& context, SXTraceDrawing& trace, size_t stable) {
    GXTraceCache& cache = *trace.cache;
    const double h = trace.h;
    const double width = trace.width;
    const GRect& plot = trace.at.plot;
    const size_t count = std::min(
        {stable, cache.GetPagePoints().size(), cache.GetRowIndexes().size(),
         cache.KeepsDataPoints() ? cache.GetDataPoints().size() : std::numeric_limits<size_t>::max()});
    if (trace.shadowing && mConnectLines && count > 1) {
        GXStPen shadow(context, GetStandardColor(46), width, 1, GetStandardColor(46), true);
        for (size_t k = 0; k < count; ++k) {
            const GRealPoint& q = cache.GetPagePoints()[k];
            if (k == 0)
                shadow.OSMoveTo(q.x + width, q.y + width);
            else
                shadow.OSLineTo(q.x + width, q.y + width);
        }
    }
    GXStPen pen(context, trace.color, width, 1, trace.color, false);
    // Bars alone in their pen, on a target that fills the union of their outlines, are gathered
    // and only those that make the union's edges are handed on (GXThinBarOutlines::Prune): far
    // more bars than pixel columns come down to a few per column, the same pixels.
    const bool prunable = mBarGraph && !mConnectLines && !trace.errorBars && h > 0.0 && trace.merging &&
                          static_cast<double>(count) > 2.0 * plot.GetWidth() / h;
    // The bars handed on at the last draw do again while the page points and the bars' geometry
    // are the same, and nothing but the bars goes into the pen: only they are drawn.
    SXHandedBars handed;
    handed.SetGeometry(trace.at, trace.totalBar, trace.singleBar, trace.baseLine, width, trace.index, count);
    const bool handedAlone = prunable && !mStackColumns && mMarkedRows.empty() && !trace.markers;
    if (handedAlone && cache.GetHandedBars().IsFor(handed)) {
        pen.ReserveShapes(cache.GetHandedBars().bars.size());
        for (const GRect& bar : cache.GetHandedBars().bars)
            pen.OSRectangle(bar);
        return;
    }
    std::vector<GRect> bars;
    if (handedAlone) {
        // Nothing but the bars goes into the pen: they are gathered in one pass over the page
        // points, as the loop below gathers them.
        GXTraceBars::Gather(cache.GetPagePoints().data(), count, trace.totalBar / 2,
                            static_cast<double>(trace.index) * trace.singleBar, trace.singleBar,
                            trace.baseLine, plot, bars);
        XHandOnBars(pen, bars, width, h, &handed.bars);
        // Kept only when the plot or the merge left out bars (a range zoomed in, a dense spectrum):
        // otherwise the page points are all there is.
        handed.valid = handed.bars.size() < count;
        cache.KeepHandedBars(std::move(handed));
        return;
    }
    if (prunable)
        bars.reserve(count);
    else if (mBarGraph)
        pen.ReserveShapes(mConnectLines ? 2 * count : count);
    // A line far denser than the device's pixel columns is thinned when nothing else of the
    // trace goes into its pen.
    const bool thin = LineDecimation() && mConnectLines && !mBarGraph && !trace.errorBars && h > 0.0 &&
                      static_cast<double>(count) > kDenseLine * plot.GetWidth() / h;
    const bool byRows = thin && RunsAlongY(cache.GetPagePoints().data(), count);
    GXColumnExtremesOutline line = GXColumnExtremesOutline::ForContext(context, byRows);
    XDrawTracePoints(context, trace, pen, count, thin ? &line : nullptr, prunable ? &bars : nullptr);
    if (prunable)
        XHandOnBars(pen, bars, width, h);
    if (thin) {
        std::vector<GRealPoint> outline;
        line.AppendTo(&outline);
        const double margin = GXThinnedLine::Margin(width, h);
        GXThinnedLine::Stroke(context, pen, outline, plot.left - margin, plot.right + margin, width, h,
                              byRows);
    }
}

void GUIGraph2D::XDrawTracePoints(GXDrawingContext& context, SXTraceDrawing& trace, GXStPen& pen,
                                  size_t count, GXColumnExtremesOutline* line, std::vector<GRect>* bars) {
    const GXTraceCache& cache = *trace.cache;
    const double h = trace.h;
    const GRect& plot = trace.at.plot;
    GXMarkerBands bands(plot.left, plot.right, trace.bandCount);
    int32_t countdown = trace.interval;
    // Whether the point of the row at page x is marked.
    const auto marked = [&](uint32_t row, double x) {
        if (!mMarkedRows.empty())
            return row < mMarkedRows.size() && mMarkedRows[row];
        if (!trace.markers)
            return false;
        if (trace.markerColumn != nullptr)
            return !trace.markerColumn->GetCellDisplayText(row).empty() &&
                   trace.markerColumn->GetCellStatus(row) != kCellStruckOut;
        if (trace.automatic)
            return bands.Take(x);
        if (--countdown != 0)
            return false;
        countdown = trace.interval;
        return true;
    };
    for (size_t k = 0; k < count; ++k) {
        const GRealPoint& q = cache.GetPagePoints()[k];
        const uint32_t row = cache.GetRowIndexes()[k];
        bool plain = true;
        if (line != nullptr) {
            line->Add(q);
            plain = count == 1;
        } else if (mConnectLines) {
            if (k == 0) {
                pen.OSMoveTo(q.x, q.y);
                plain = count == 1;
            } else {
                pen.OSLineTo(q.x, q.y);
                plain = false;
            }
        }
        if (marked(row, q.x)) {
            XDrawPointSymbol(context, q, trace.symbol, trace.color, trace.symbolSize);
            if (IsShapeMarker(trace.symbol))
                plain = false;
        }
        if (mBarGraph) {
            GRect bar;
            if (mStackColumns) {
                bar = GXTraceBars::Stacked(q, trace.singleBar, trace.baseLine, trace.stack);
            } else {
                const double left =
                    q.x - trace.totalBar / 2 + static_cast<double>(trace.index) * trace.singleBar;
                bar = GRect(left, q.y, left + trace.singleBar, trace.baseLine);
            }
            GRect normal = bar;
            normal.Normalize();
            if (bars != nullptr && RectsIntersect(normal, plot)) {
                bars->push_back(normal);
            } else if (RectsIntersect(normal, plot)) {
                pen.OSRectangle(normal);
                // A connecting line goes on from the point; otherwise nothing is drawn from here.
                if (mConnectLines)
                    pen.OSMoveTo(q.x, q.y);
            }
        } else if (plain) {
            pen.OSMoveTo(q.x - h, q.y);
            pen.OSLineTo(q.x + h, q.y);
            pen.OSMoveTo(q.x, q.y - h);
            pen.OSLineTo(q.x, q.y + h);
            pen.OSMoveTo(q.x, q.y);
        }
        if (mShowTraceErrorBars && trace.yc->m_bUseErrorCalculations)
            XDrawErrorBar(pen, cache.GetDataPoints()[k],
                          trace.yc->GetCalculatedErrorValue(row, trace.yErrors), true, trace.right);
        if (mShowBaseErrorBars && trace.xc->m_bUseErrorCalculations)
            XDrawErrorBar(pen, cache.GetDataPoints()[k],
                          trace.xc->GetCalculatedErrorValue(row, trace.xErrors), false, trace.right);
    }
}
