// The 2-D graph's traces: each visible column trace is brought up to date in the trace cache (only
// rows appended since the last draw are converted while data arrive) and drawn from its cached page
// points as lines, point markers, bars, error bars or, for a lone point, a small plus.
#include "page/graph/GUIGraph2D.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "data/GCell.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GKDXBrainQueries.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GXThinnedTrace.h"
#include "page/graph/SGraphDrawingPrefs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int32_t kDefaultMarkerBands = 8;
constexpr int32_t kMaxMarkerBands = 500;
// Lines are thinned in eighths of a device pixel, once they hold more than 16 points per pixel.
constexpr double kSubColumns = 8.0;
constexpr double kDenseLine = 16.0;

bool& LineDecimation() {
    static bool on = true;
    return on;
}

bool IsShapeMarker(int32_t kind) {
    return (kind >= 1 && kind <= 7) || kind == 16;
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

void GUIGraph2D::XDrawPlotData(GXDrawingContext& context) {
    GDataWorld* world = GetGraphDataWorld();
    const std::vector<STraceIDPair> traces = GetPlottedColumns(true);
    const GRect plot = GetDataAreaRect();
    if (GetType() == kTypePageGraphHistogram || GetType() == kTypePageGraphFFT ||
        mTraceCache.UpdateGeometry(plot, GetDataLimits(), GetRightDataLimits()))
        mTraceCache.DeleteAllCaches();
    mTraceCache.SyncWithTraces(traces);
    if (traces.empty() || world == nullptr)
        return;

    GXStClip clip(context, plot);
    const bool collecting = GetKDXBrainQueries().IsCollecting();
    const double h = OSDeviceLengthToWorld(context, 1.0);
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
        if (cache->mUpdateState == GXTraceCache::kAppend &&
            (cache->mLastIndex < -1 ||
             cache->mLastIndex + 1 > static_cast<int32_t>(cache->mRowIndexes.size()) ||
             cache->mLastIndex + 1 > static_cast<int32_t>(cache->mPagePoints.size())))
            cache->mUpdateState = GXTraceCache::kRebuild;
        // The page points that stay as the last draw left them.
        size_t unchanged = 0;
        if (cache->mUpdateState == GXTraceCache::kAppend)
            unchanged = static_cast<size_t>(cache->mLastIndex + 1);
        else if (cache->mUpdateState == GXTraceCache::kUpToDate)
            unchanged = cache->mPagePoints.size();
        std::vector<GRealPoint> fresh;
        std::vector<int32_t> freshRows;
        int64_t total = 0;
        if (cache->mUpdateState == GXTraceCache::kAppend) {
            const uint32_t first =
                cache->mLastIndex < 0 ? 0u : cache->mRowIndexes[static_cast<size_t>(cache->mLastIndex)] + 1;
            world->AppendValidPoints(pair.m_BaseColumnID, pair.m_TraceID, first, fresh, &freshRows,
                                     &traceGraph);
            total = cache->mLastIndex + 1 + static_cast<int64_t>(fresh.size());
        } else if (cache->mUpdateState == GXTraceCache::kRebuild) {
            world->AppendValidPoints(pair.m_BaseColumnID, pair.m_TraceID, 0, fresh, &freshRows, &traceGraph);
            total = static_cast<int64_t>(fresh.size());
        } else {
            // Up to date: the cache holds exactly the stable points already.
            total = cache->mLastIndex + 1 + p;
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

        if (cache->mUpdateState == GXTraceCache::kAppend) {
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
            cache->mPagePoints.resize(static_cast<size_t>(d));
            for (size_t k = 0; k < static_cast<size_t>(d); ++k)
                cache->mPagePoints[k] = DataPointToPagePoint(fresh[k], right);
            mTraceCache.CountConversions(static_cast<size_t>(d));
            cache->mKeepsDataPoints = errorBars;
            if (errorBars)
                cache->mDataPoints = std::move(fresh);
            else
                std::vector<GRealPoint>().swap(cache->mDataPoints);
            cache->mRowIndexes.assign(freshRows.begin(), freshRows.end());
        }
        if (cache->mUpdateState != GXTraceCache::kUpToDate) {
            cache->mLastIndex = static_cast<int32_t>(d) - 1;
            cache->mUpdateState = GXTraceCache::kUpToDate;
        }
        const size_t count = std::min(
            {static_cast<size_t>(d), cache->mPagePoints.size(), cache->mRowIndexes.size(),
             cache->mKeepsDataPoints ? cache->mDataPoints.size() : std::numeric_limits<size_t>::max()});

        // Markers.
        const int32_t symbol = yc->m_pointStyle;
        const double symbolSize = GetMarkerSize(context, yc);
        int32_t interval = yc->m_pointInterval;
        bool automatic = yc->m_bPointIntervalAuto;
        if (yc->m_lastDataCollectedMode == 1 || yc->m_lastDataCollectedMode == 2) {
            interval = 1;
            automatic = false;
        }
        SMarkerBands bands(plot.left, plot.right, bandCount);
        int32_t countdown = interval;
        // A line far denser than the device's pixel columns is thinned when nothing else of the
        // trace goes into its pen.
        const bool thin = LineDecimation() && mConnectLines && !mBarGraph && !errorBars && h > 0.0 &&
                          static_cast<double>(count) > kDenseLine * plot.GetWidth() / h;
        cache->mDenseFrom = LineDecimation() && mConnectLines && !mBarGraph && !errorBars && h > 0.0
                                ? kDenseLine * plot.GetWidth() / h
                                : std::numeric_limits<double>::infinity();
        // Thinned with markers by band or interval, the line is kept between draws: a draw feeds it
        // the points that arrived since the one before and draws what it holds, as many vertices as
        // the plot has narrow columns.
        if (thin && markerColumn == nullptr && mMarkedRows.empty() && !shadowing) {
            SThinnedTraceKey key;
            key.unit = h / kSubColumns;
            key.left = plot.left;
            key.right = plot.right;
            key.symbol = mShowPointProtectors ? symbol : 0;
            key.automatic = automatic;
            key.interval = interval;
            key.bands = bandCount;
            GXThinnedTrace& thinned = cache->mThinned;
            if (!(thinned.GetKey() == key) || thinned.GetFedCount() > std::min(unchanged, count))
                thinned.Reset(key);
            mTraceCache.CountThinnedPoints(count - std::min(count, thinned.GetFedCount()));
            for (size_t k = thinned.GetFedCount(); k < count; ++k)
                thinned.Add(cache->mPagePoints[k]);
            for (const GRealPoint& q : thinned.GetMarkers())
                XDrawPointSymbol(context, q, symbol, color, symbolSize);
            // The closed runs' vertices, then the open run's (not copied: a long line's are many).
            const std::vector<GRealPoint>& closed = thinned.GetClosedVertices();
            std::vector<GRealPoint> open;
            thinned.AppendOpenRun(&open);
            const auto vertex = [&closed, &open](size_t k) -> const GRealPoint& {
                return k < closed.size() ? closed[k] : open[k - closed.size()];
            };
            const size_t vertexCount = closed.size() + open.size();
            // Drawing again only an area of the plot, the line in order of x is drawn from the start
            // of the target's piece holding the last vertex before the area to the first one past it.
            size_t from = 0;
            size_t to = vertexCount;
            const GRect& update = context.GetUpdateRect();
            if (!update.IsEmpty() && thinned.IsOrderedByX()) {
                const double reach = 2.0 * width + 4.0 * h;
                // The first vertex at or right of x.
                const auto firstFrom = [&](double x) {
                    size_t k = static_cast<size_t>(
                        std::lower_bound(closed.begin(), closed.end(), x,
                                         [](const GRealPoint& v, double at) { return v.x < at; }) -
                        closed.begin());
                    if (k == closed.size())
                        while (k < vertexCount && vertex(k).x < x)
                            ++k;
                    return k;
                };
                from = firstFrom(update.left - reach);
                to = std::min(vertexCount, firstFrom(update.right + reach) + 1);
                from = from > 0 ? from - 1 : 0;
                const size_t piece = context.GetTarget() ? context.GetTarget()->GetPolylinePiece() : 0;
                if (piece > 0)
                    from -= from % piece;
            }
            GXStPen pen(context, color, width, 1, color, false);
            for (size_t k = from; k < to; ++k) {
                const GRealPoint& v = vertex(k);
                if (k == from)
                    pen.OSMoveTo(v.x, v.y);
                else
                    pen.OSLineTo(v.x, v.y);
            }
            continue;
        }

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
        if (mBarGraph)
            pen.ReserveShapes(mConnectLines ? 2 * count : count);
        SThinnedTraceKey lineOnly;
        lineOnly.unit = h / kSubColumns;
        GXThinnedTrace line;
        line.Reset(lineOnly);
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
                if (RectsIntersect(normal, plot)) {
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
        if (thin) {
            // Nothing else of the trace went into the pen: the thinned line is all it holds.
            std::vector<GRealPoint> vertices;
            line.AppendVertices(&vertices);
            for (size_t k = 0; k < vertices.size(); ++k) {
                if (k == 0)
                    pen.OSMoveTo(vertices[k].x, vertices[k].y);
                else
                    pen.OSLineTo(vertices[k].x, vertices[k].y);
            }
        }
    }
    if (mWaitingForData)
        XDrawCollectionStatusText(context, plot);
    mRecordStartCounts = false;
}

bool GUIGraph2D::InvalidateAppendedPoints(const SColumnRange& range) {
    // Whatever else the picture shows that new rows may change: bars and their stacks, the rainbow's
    // shadow, error bars, the waiting text, the analysis boxes and the fits they draw.
    const double h = mTraceCache.mLastPixel;
    if (GetType() != kTypePageGraphCartesian || mBarGraph || mDrawRainbow || mWaitingForData ||
        !GetSubordinateObjects().empty() || !GetCachedImage() || IsCachedBitmapStale() || !(h > 0.0) ||
        !std::isfinite(h))
        return false;
    if (range.m_firstRow < 0 || range.m_lastRow < range.m_firstRow)
        return false;
    const bool collecting = GetKDXBrainQueries().IsCollecting();
    const GRect plot = GetDataAreaRect();
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    double margin = 0.0;
    for (const STraceIDPair& pair : GetPlottedColumns(true)) {
        if (pair.m_TraceID != range.m_columnID && pair.m_BaseColumnID != range.m_columnID)
            continue;
        GColumn* xc = GetGraphColumn(pair.m_BaseColumnID);
        GColumn* yc = GetGraphColumn(pair.m_TraceID);
        const GXTraceCache* cache = mTraceCache.FindCache(pair);
        if (xc == nullptr || yc == nullptr || cache == nullptr ||
            cache->mUpdateState == GXTraceCache::kRebuild ||
            (mShowTraceErrorBars && yc->m_bUseErrorCalculations) ||
            (mShowBaseErrorBars && xc->m_bUseErrorCalculations) || cache->mProvisionalCount != 0 ||
            GetProvisionalCount(yc, collecting) != 0)
            return false;
        // A line about to become dense enough to be thinned changes all along.
        const double drawn = static_cast<double>(cache->mPagePoints.size());
        const double rows = static_cast<double>(std::max(xc->GetNumRows(), yc->GetNumRows()));
        if ((drawn > cache->mDenseFrom) != (rows > cache->mDenseFrom))
            return false;
        const bool rightAxis = mShowRightYAxis && IsRightYAxisColumn(pair.m_TraceID);
        const auto take = [&](const GRealPoint& q) {
            if (std::isfinite(q.x)) {
                left = std::min(left, q.x);
                right = std::max(right, q.x);
            }
        };
        // The line's end as drawn, which the first new point joins.
        if (!cache->mPagePoints.empty())
            take(cache->mPagePoints.back());
        const uint32_t last = static_cast<uint32_t>(range.m_lastRow);
        for (uint32_t row = static_cast<uint32_t>(range.m_firstRow); row <= last; ++row) {
            double x = 0.0;
            double y = 0.0;
            if (xc->GetValue(row, x, true) && yc->GetValue(row, y, true))
                take(DataPointToPagePoint(GRealPoint(x, y), rightAxis));
        }
        margin = std::max(margin, GetPointSymbolSize(yc->m_pointSize));
    }
    if (!(left <= right))
        return true;
    // The markers, the thickest line with its joins, the thinned line's open column and the
    // antialiased edge.
    margin += 2.0 * (GetGraphLineWidth() + 2.0 * h) + 4.0 * h;
    const GRect strip(std::max(left - margin, plot.left - 2.0 * h), plot.top - 2.0 * h,
                      std::min(right + margin, plot.right + 2.0 * h), plot.bottom + 2.0 * h);
    if (strip.left < strip.right)
        InvalidateCachedArea(strip);
    return true;
}
