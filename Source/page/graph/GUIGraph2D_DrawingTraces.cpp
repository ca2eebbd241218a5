// The 2-D graph's traces: each visible column trace is brought up to date in the trace cache (only
// rows appended since the last draw are converted while data arrive) and drawn from its cached page
// points as lines, point markers, bars, error bars or, for a lone point, a small plus. A dense line
// alone or with automatic markers keeps only a summary of its points and is drawn from it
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
#include "page/graph/GXTangledLine.h"
#include "page/graph/GXThinBarOutlines.h"
#include "page/graph/SGraphDrawingPrefs.h"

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

double GUIGraph2D::GetThinningMargin(double width, double h) {
    // Well past what a join of the line (mitred up to a limit of four) reaches beyond its vertex.
    return 6.0 * width + 2.0 * h;
}

void GUIGraph2D::StrokeThinnedLine(const GXDrawingContext& context, GXStPen& pen,
                                   const std::vector<GRealPoint>& outline, double left, double right,
                                   double width, double h, bool byRows) {
    const GRect& update = context.GetUpdateRect();
    const double reach = GetThinningMargin(width, h);
    const double inf = std::numeric_limits<double>::infinity();
    const double from = update.IsEmpty() ? -inf : update.left - reach;
    const double to = update.IsEmpty() ? inf : update.right + reach;
    // A line that still crosses the columns over and over is drawn from the pixels it covers.
    if (!byRows &&
        GXTangledLine::StrokeIfTangled(context, pen, outline, left, right, reach, width, h, from, to))
        return;
    GXColumnExtremesOutline::ForContext(context, byRows).StrokeAcross(pen, outline, left, right, from, to);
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

void GUIGraph2D::XDrawPlotData(GXDrawingContext& context) {
    // The main loop drew the graph while PrepareToDraw's work fills its caches: the traces wait.
    if (mDrawWorkRunning)
        return;
    GDataWorld* world = GetGraphDataWorld();
    const std::vector<STraceIDPair> traces = GetPlottedColumns(true);
    const GRect plot = GetDataAreaRect();
    // New limits, a new plot area or an axis switched to or from log leave the page points stale (a
    // log axis also leaves out other points); a summary holds in data units. Binned graphs keep their
    // caches as others do: their sources' outputs tell the graph when they change.
    const SXDrawingGeometry at = GetDrawingGeometry(&context);
    if (mTraceCache.UpdateGeometry(at))
        mTraceCache.DeletePagePointCaches();
    mTraceCache.SyncWithTraces(traces);
    if (traces.empty() || world == nullptr)
        return;

    GXStClip clip(context, plot);
    const bool collecting = GetKDXBrainQueries().IsCollecting();
    const double h = at.pixel;
    mTraceCache.mLastPixel = h;
    double totalBar = 0.0;
    double singleBar = 0.0;
    ComputeTotalAndSingleBarWidths(&totalBar, &singleBar, h);
    const bool shadowing = mDrawRainbow && !GetGraphDrawingPrefs().m_rainbowAsStrip;
    const double baseLine =
        DataPointToPagePoint(
            GRealPoint(mXAxis.m_IsLog ? mXAxis.m_Min : 0.0, mYAxis.m_IsLog ? mYAxis.m_Min : 0.0), false)
            .y;
    const int32_t bandCount = GetMarkerBandCount();
    const STraceGraph traceGraph = GetTraceGraph();
    std::map<double, double> stack;
    bool leftAhead = false;

    for (size_t j = 0; j < traces.size(); ++j) {
        const STraceIDPair& pair = traces[j];
        GColumn* xc = GetGraphColumn(pair.m_BaseColumnID);
        GColumn* yc = GetGraphColumn(pair.m_TraceID);
        GXTraceCache* cache = mTraceCache.FindCache(pair);
        if (xc == nullptr || yc == nullptr || cache == nullptr)
            continue;
        const bool right = mShowRightYAxis && IsRightYAxisColumn(pair.m_TraceID);
        GColumn* yErrors = mShowTraceErrorBars && yc->m_bUseErrorCalculations && !yc->m_bErrorConstant
                               ? GetGraphColumn(yc->m_errorColumnID)
                               : nullptr;
        GColumn* xErrors = mShowBaseErrorBars && xc->m_bUseErrorCalculations && !xc->m_bErrorConstant
                               ? GetGraphColumn(xc->m_errorColumnID)
                               : nullptr;
        GColumn* markerColumn =
            yc->m_bPointIntervalFromColumn ? GetGraphColumn(yc->m_pointColumnID) : nullptr;
        const GXColor color = yc->m_color;
        const double width = IsPreviewGraph() ? h : GetGraphLineWidth() + (yc->m_bThickLines ? 2.0 * h : 0.0);

        const bool errorBars = (mShowTraceErrorBars && yc->m_bUseErrorCalculations) ||
                               (mShowBaseErrorBars && xc->m_bUseErrorCalculations);

        // Markers.
        const int32_t symbol = yc->m_pointStyle;
        const double symbolSize = GetMarkerSize(context, yc);
        int32_t interval = yc->m_pointInterval;
        bool automatic = yc->m_bPointIntervalAuto;
        if (yc->m_lastDataCollectedMode == 1 || yc->m_lastDataCollectedMode == 2) {
            interval = 1;
            automatic = false;
        }
        const bool markers = mShowPointProtectors && symbol != 0;
        // A dense line on linear axes, alone or with its markers spread automatically, is drawn from
        // the summary of its points (XDrawThinnedTrace).
        const bool summed = LineDecimation() && mConnectLines && !mBarGraph && !errorBars && !shadowing &&
                            h > 0.0 && mMarkedRows.empty() && !mXAxis.m_IsLog &&
                            !(right ? mRightYAxis : mYAxis).m_IsLog &&
                            (!markers || (markerColumn == nullptr && automatic));
        if (cache->mThinned && (!summed || cache->mSummaryStartTime != traceGraph.m_xColumnStartTime))
            cache->mUpdateState = GXTraceCache::kRebuild;
        // Past this many points the line is thinned (and, when summed, kept as its summary alone).
        const double dense =
            h > 0.0 ? kDenseLine * plot.GetWidth() / h : std::numeric_limits<double>::infinity();
        cache->mDenseFrom = LineDecimation() && mConnectLines && !mBarGraph && !errorBars && h > 0.0
                                ? dense
                                : std::numeric_limits<double>::infinity();

        // The cache: the state decides which rows are fetched; provisional rows are never kept. The
        // data points are kept only for the error bars, which are drawn from them: the pages and
        // rows are all that a line or markers need (a third of the memory of a long trace).
        const int32_t p = GetProvisionalCount(yc, collecting);
        if (p < cache->mProvisionalCount && cache->mUpdateState != GXTraceCache::kRebuild)
            cache->mUpdateState = GXTraceCache::kAppend;
        cache->mProvisionalCount = p;
        if (errorBars && !cache->mKeepsDataPoints)
            cache->mUpdateState = GXTraceCache::kRebuild;
        if (!errorBars && cache->mKeepsDataPoints) {
            std::vector<GRealPoint>().swap(cache->mDataPoints);
            cache->mKeepsDataPoints = false;
        }
        if (cache->mUpdateState == GXTraceCache::kAppend && !cache->mThinned &&
            (cache->mLastIndex < -1 ||
             cache->mLastIndex + 1 > static_cast<int32_t>(cache->mRowIndexes.size()) ||
             cache->mLastIndex + 1 > static_cast<int32_t>(cache->mPagePoints.size())))
            cache->mUpdateState = GXTraceCache::kRebuild;
        const bool barsAlone = cache->mUpdateState == GXTraceCache::kRebuild && p == 0 && mBarGraph &&
                               !mConnectLines && !errorBars && h > 0.0 && context.GetTarget() &&
                               context.GetTarget()->MergesThinOutlines() && !mStackColumns &&
                               mMarkedRows.empty() && !markers;
        // A dense line drawn anew whole, from its summary alone.
        const bool lineAnew = cache->mUpdateState == GXTraceCache::kRebuild && p == 0 && summed;
        if ((barsAlone || lineAnew) && !mPreparingDraw && LeavesTraceToDrawAhead(context, *yc, at)) {
            leftAhead = true;
            continue;
        }
        if (mPreparingDraw && lineAnew && yc->GetNumRows() >= GLongWorkRows::kAtOnceRows) {
            // Its rows read and summed on a worker, then kept in the cache in one step.
            std::vector<GRealPoint> points;
            std::vector<int32_t> rows;
            GXTraceSummary summary;
            mDrawWorkRunning = true;
            const GLongWork::Outcome outcome =
                GLongWorkRows::Run(GetStringByKey(L"IDSX_LONG_WORK_DRAWING_LINES"), yc->GetNumRows(),
                                   [&](GLongWork::Progress& progress) {
                                       progress.SetTotal(2);
                                       world->AppendValidPoints(pair.m_BaseColumnID, pair.m_TraceID, 0,
                                                                points, &rows, &traceGraph);
                                       progress.Advance();
                                       progress.CheckCancelled();
                                       if (static_cast<double>(points.size()) > dense)
                                           summary.Append(points, rows, points.size());
                                       progress.Advance();
                                   });
            mDrawWorkRunning = false;
            if (outcome != GLongWork::Outcome::kCompleted) {
                mDrawWorkCancelled = true;
                return;
            }
            // Too few points to be summed are drawn below as the draw draws them.
            if (static_cast<double>(points.size()) > dense) {
                const size_t made = points.size();
                cache->mSummary = std::move(summary);
                cache->mSummaryStartTime = traceGraph.m_xColumnStartTime;
                cache->mThinned = true;
                mTraceCache.CountConversions(made);
                mTraceCache.CountThinnedPoints(made);
                std::vector<GRealPoint>().swap(cache->mPagePoints);
                std::vector<uint32_t>().swap(cache->mRowIndexes);
                std::vector<GRealPoint>().swap(cache->mDataPoints);
                cache->mKeepsDataPoints = false;
                cache->mHandedBars.Clear();
                cache->mLastIndex = static_cast<int32_t>(made) - 1;
                cache->mUpdateState = GXTraceCache::kUpToDate;
            }
        }
        if (mPreparingDraw && barsAlone) {
            // Bars alone in their pen, on a merging target, as the draw below hands them on: their rows
            // read, placed, gathered and pruned on a worker, then kept in the cache in one step.
            std::vector<GRealPoint> points;
            std::vector<int32_t> rows;
            std::vector<GRealPoint> pagePoints;
            SXHandedBars handed;
            mDrawWorkRunning = true;
            const GLongWork::Outcome outcome = GLongWorkRows::Run(
                GetStringByKey(L"IDSX_LONG_WORK_DRAWING"), yc->GetNumRows(),
                [&](GLongWork::Progress& progress) {
                    progress.SetTotal(3);
                    world->AppendValidPoints(pair.m_BaseColumnID, pair.m_TraceID, 0, points, &rows,
                                             &traceGraph);
                    progress.Advance();
                    progress.CheckCancelled();
                    pagePoints.resize(points.size());
                    DataPointsToPagePoints(points.data(), points.size(), right, pagePoints.data());
                    std::vector<GRealPoint>().swap(points);
                    progress.Advance();
                    progress.CheckCancelled();
                    if (!(static_cast<double>(pagePoints.size()) > 2.0 * plot.GetWidth() / h))
                        return;
                    std::vector<GRect> bars;
                    XGatherBars(pagePoints.data(), pagePoints.size(), totalBar / 2,
                                static_cast<double>(j) * singleBar, singleBar, baseLine, plot, bars);
                    progress.CheckCancelled();
                    XChooseHandedBars(bars, width, h, handed.bars);
                    handed.valid = handed.bars.size() < pagePoints.size();
                    progress.Advance();
                });
            mDrawWorkRunning = false;
            if (outcome != GLongWork::Outcome::kCompleted) {
                mDrawWorkCancelled = true;
                return;
            }
            const size_t made = pagePoints.size();
            cache->mThinned = false;
            cache->mSummary.Clear();
            cache->mPagePoints = std::move(pagePoints);
            mTraceCache.CountConversions(made);
            cache->mKeepsDataPoints = false;
            std::vector<GRealPoint>().swap(cache->mDataPoints);
            cache->mRowIndexes.assign(rows.begin(), rows.end());
            cache->mLastIndex = static_cast<int32_t>(made) - 1;
            cache->mUpdateState = GXTraceCache::kUpToDate;
            handed.SetGeometry(at, totalBar, singleBar, baseLine, width, j, made);
            handed.KeepIn(cache->mHandedBars);
        }
        std::vector<GRealPoint> fresh;
        std::vector<int32_t> freshRows;
        int64_t total = 0;
        if (cache->mUpdateState == GXTraceCache::kAppend && cache->mThinned) {
            world->AppendValidPoints(pair.m_BaseColumnID, pair.m_TraceID, cache->mSummary.GetEndRow(), fresh,
                                     &freshRows, &traceGraph);
            total = static_cast<int64_t>(cache->mSummary.GetPointCount() + fresh.size());
        } else if (cache->mUpdateState == GXTraceCache::kAppend) {
            const uint32_t first =
                cache->mLastIndex < 0 ? 0u : cache->mRowIndexes[static_cast<size_t>(cache->mLastIndex)] + 1;
            world->AppendValidPoints(pair.m_BaseColumnID, pair.m_TraceID, first, fresh, &freshRows,
                                     &traceGraph);
            total = cache->mLastIndex + 1 + static_cast<int64_t>(fresh.size());
        } else if (cache->mUpdateState == GXTraceCache::kRebuild) {
            world->AppendValidPoints(pair.m_BaseColumnID, pair.m_TraceID, 0, fresh, &freshRows, &traceGraph);
            total = static_cast<int64_t>(fresh.size());
        } else if (cache->mThinned) {
            total = static_cast<int64_t>(cache->mSummary.GetPointCount()) + p;
        } else {
            // Up to date: the cache holds exactly the stable points already.
            total = cache->mLastIndex + 1 + p;
        }
        // Rows appended to page points make the line dense enough to be summed: from now on only its
        // summary is kept, made once from all its rows, and the rows that follow are appended to it.
        if (cache->mUpdateState == GXTraceCache::kAppend && !cache->mThinned && summed &&
            static_cast<double>(total > p ? total - p : 0) > dense) {
            fresh.clear();
            freshRows.clear();
            world->AppendValidPoints(pair.m_BaseColumnID, pair.m_TraceID, 0, fresh, &freshRows, &traceGraph);
            total = static_cast<int64_t>(fresh.size());
            cache->mUpdateState = GXTraceCache::kRebuild;
        }
        const int64_t d = total > p ? total - p : 0;

        if (mRecordStartCounts)
            mStartPointCounts[pair.m_TraceID] = static_cast<uint32_t>(d);
        if (collecting) {
            const auto start = mStartPointCounts.find(pair.m_TraceID);
            if ((start != mStartPointCounts.end() ? start->second : 0u) != static_cast<uint32_t>(d))
                mWaitingForData = false;
        } else {
            mWaitingForData = false;
        }

        if (cache->mUpdateState == GXTraceCache::kRebuild && summed && static_cast<double>(d) > dense) {
            // Only the summary is kept.
            cache->mSummary.Clear();
            cache->mSummary.Append(fresh, freshRows, static_cast<size_t>(d));
            cache->mSummaryStartTime = traceGraph.m_xColumnStartTime;
            cache->mThinned = true;
            mTraceCache.CountConversions(static_cast<size_t>(d));
            mTraceCache.CountThinnedPoints(static_cast<size_t>(d));
            std::vector<GRealPoint>().swap(cache->mPagePoints);
            std::vector<uint32_t>().swap(cache->mRowIndexes);
            std::vector<GRealPoint>().swap(cache->mDataPoints);
            cache->mKeepsDataPoints = false;
        } else if (cache->mUpdateState == GXTraceCache::kAppend && cache->mThinned) {
            const size_t held = cache->mSummary.GetPointCount();
            if (static_cast<size_t>(d) > held) {
                cache->mSummary.Append(fresh, freshRows, static_cast<size_t>(d) - held);
                mTraceCache.CountConversions(static_cast<size_t>(d) - held);
                mTraceCache.CountThinnedPoints(static_cast<size_t>(d) - held);
            }
        } else if (cache->mUpdateState == GXTraceCache::kAppend) {
            const size_t kept = static_cast<size_t>(cache->mLastIndex + 1);
            cache->mPagePoints.resize(static_cast<size_t>(d));
            for (size_t k = kept; k < static_cast<size_t>(d); ++k)
                cache->mPagePoints[k] = DataPointToPagePoint(fresh[k - kept], right);
            mTraceCache.CountConversions(static_cast<size_t>(d) > kept ? static_cast<size_t>(d) - kept : 0);
            cache->mRowIndexes.resize(kept);
            for (size_t k = 0; k < fresh.size(); ++k)
                cache->mRowIndexes.push_back(static_cast<uint32_t>(freshRows[k]));
            if (cache->mKeepsDataPoints) {
                cache->mDataPoints.resize(kept);
                cache->mDataPoints.insert(cache->mDataPoints.end(), fresh.begin(), fresh.end());
            }
        } else if (cache->mUpdateState == GXTraceCache::kRebuild) {
            cache->mThinned = false;
            cache->mSummary.Clear();
            cache->mPagePoints.resize(static_cast<size_t>(d));
            DataPointsToPagePoints(fresh.data(), static_cast<size_t>(d), right, cache->mPagePoints.data());
            mTraceCache.CountConversions(static_cast<size_t>(d));
            cache->mKeepsDataPoints = errorBars;
            if (errorBars)
                cache->mDataPoints = std::move(fresh);
            else
                std::vector<GRealPoint>().swap(cache->mDataPoints);
            cache->mRowIndexes.assign(freshRows.begin(), freshRows.end());
        }
        if (cache->mUpdateState != GXTraceCache::kUpToDate) {
            cache->mHandedBars.Clear();
            cache->mLastIndex = static_cast<int32_t>(d) - 1;
            cache->mUpdateState = GXTraceCache::kUpToDate;
        }
        if (cache->mThinned) {
            // A tangled line's pixels at a new geometry are worked out ahead too (XDrawThinnedTrace).
            const double seen = plot.GetWidth() + 2.0 * GetThinningMargin(width, h);
            if (!mPreparingDraw && GXTangledLine::MayBeTangled(cache->mSummary, markers, seen / h) &&
                !cache->mTangledPixels.IsFor(SXTangledPixels::For(at, width, cache->mSummary)) &&
                LeavesTraceToDrawAhead(context, *yc, at)) {
                leftAhead = true;
                continue;
            }
            GXStPen pen(context, color, width, 1, color, false);
            XDrawThinnedTrace(context, pen, *cache, pair, right, color, markers ? symbol : 0, symbolSize,
                              width);
            if (mDrawWorkCancelled)
                return;
            continue;
        }
        const size_t count = std::min(
            {static_cast<size_t>(d), cache->mPagePoints.size(), cache->mRowIndexes.size(),
             cache->mKeepsDataPoints ? cache->mDataPoints.size() : std::numeric_limits<size_t>::max()});

        GXMarkerBands bands(plot.left, plot.right, bandCount);
        int32_t countdown = interval;

        if (shadowing && mConnectLines && count > 1) {
            GXStPen shadow(context, GetStandardColor(46), width, 1, GetStandardColor(46), true);
            for (size_t k = 0; k < count; ++k) {
                const GRealPoint& q = cache->mPagePoints[k];
                if (k == 0)
                    shadow.OSMoveTo(q.x + width, q.y + width);
                else
                    shadow.OSLineTo(q.x + width, q.y + width);
            }
        }
        GXStPen pen(context, color, width, 1, color, false);
        // Bars alone in their pen, on a target that fills the union of their outlines, are gathered
        // and only those that make the union's edges are handed on (GXThinBarOutlines::Prune): far
        // more bars than pixel columns come down to a few per column, the same pixels.
        const bool prunable = mBarGraph && !mConnectLines && !errorBars && h > 0.0 && context.GetTarget() &&
                              context.GetTarget()->MergesThinOutlines() &&
                              static_cast<double>(count) > 2.0 * plot.GetWidth() / h;
        // The bars handed on at the last draw do again while the page points and the bars' geometry
        // are the same, and nothing but the bars goes into the pen: only they are drawn.
        SXHandedBars handed;
        handed.SetGeometry(at, totalBar, singleBar, baseLine, width, j, count);
        const bool handedAlone =
            prunable && !mStackColumns && mMarkedRows.empty() && !(mShowPointProtectors && symbol != 0);
        if (handedAlone && cache->mHandedBars.IsFor(handed)) {
            pen.ReserveShapes(cache->mHandedBars.bars.size());
            for (const GRect& bar : cache->mHandedBars.bars)
                pen.OSRectangle(bar);
            continue;
        }
        std::vector<GRect> bars;
        if (handedAlone) {
            // Nothing but the bars goes into the pen: they are gathered in one pass over the page
            // points, as the loop below gathers them.
            XGatherBars(cache->mPagePoints.data(), count, totalBar / 2, static_cast<double>(j) * singleBar,
                        singleBar, baseLine, plot, bars);
            XHandOnBars(pen, bars, width, h, &handed.bars);
            // Kept only when the plot or the merge left out bars (a range zoomed in, a dense spectrum):
            // otherwise the page points are all there is.
            handed.valid = handed.bars.size() < count;
            handed.KeepIn(cache->mHandedBars);
            continue;
        }
        if (prunable)
            bars.reserve(count);
        else if (mBarGraph)
            pen.ReserveShapes(mConnectLines ? 2 * count : count);
        // A line far denser than the device's pixel columns is thinned when nothing else of the
        // trace goes into its pen.
        const bool thin = LineDecimation() && mConnectLines && !mBarGraph && !errorBars && h > 0.0 &&
                          static_cast<double>(count) > kDenseLine * plot.GetWidth() / h;
        const bool byRows = thin && RunsAlongY(cache->mPagePoints.data(), count);
        GXColumnExtremesOutline line = GXColumnExtremesOutline::ForContext(context, byRows);
        for (size_t k = 0; k < count; ++k) {
            const GRealPoint& q = cache->mPagePoints[k];
            const uint32_t row = cache->mRowIndexes[k];
            bool plain = true;
            if (thin) {
                line.Add(q);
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
            bool marker = false;
            if (!mMarkedRows.empty()) {
                marker = row < mMarkedRows.size() && mMarkedRows[row];
            } else if (mShowPointProtectors && symbol != 0) {
                if (markerColumn != nullptr)
                    marker = !markerColumn->GetCellDisplayText(row).empty() &&
                             markerColumn->GetCellStatus(row) != kCellStruckOut;
                else if (automatic)
                    marker = bands.Take(q.x);
                else if (--countdown == 0) {
                    marker = true;
                    countdown = interval;
                }
            }
            if (marker) {
                XDrawPointSymbol(context, q, symbol, color, symbolSize);
                if (IsShapeMarker(symbol))
                    plain = false;
            }
            if (mBarGraph) {
                GRect bar;
                if (mStackColumns) {
                    bar = GetStackedBarRect(q, singleBar, baseLine, stack);
                } else {
                    const double left = q.x - totalBar / 2 + static_cast<double>(j) * singleBar;
                    bar = GRect(left, q.y, left + singleBar, baseLine);
                }
                GRect normal = bar;
                normal.Normalize();
                if (prunable && RectsIntersect(normal, plot)) {
                    bars.push_back(normal);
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
            if (mShowTraceErrorBars && yc->m_bUseErrorCalculations)
                XDrawErrorBar(pen, cache->mDataPoints[k], yc->GetCalculatedErrorValue(row, yErrors), true,
                              right);
            if (mShowBaseErrorBars && xc->m_bUseErrorCalculations)
                XDrawErrorBar(pen, cache->mDataPoints[k], xc->GetCalculatedErrorValue(row, xErrors), false,
                              right);
        }
        if (prunable)
            XHandOnBars(pen, bars, width, h);
        if (thin) {
            std::vector<GRealPoint> outline;
            line.AppendTo(&outline);
            const double margin = GetThinningMargin(width, h);
            StrokeThinnedLine(context, pen, outline, plot.left - margin, plot.right + margin, width, h,
                              byRows);
        }
    }
    // Every trace drawn: a trace worked out anew later at the same geometry is asked ahead again.
    if (!leftAhead && !mPreparingDraw && !mDrawAhead.asked)
        mDrawAhead.valid = false;
    if (mWaitingForData)
        XDrawCollectionStatusText(context, plot);
    mRecordStartCounts = false;
}
