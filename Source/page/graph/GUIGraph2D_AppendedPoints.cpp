// The 2-D graph's redraw of rows appended to a trace: only the strip of its picture the new points
// can change.
#include "page/graph/GUIGraph2D.h"

#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/GKDXBrainQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

bool GUIGraph2D::InvalidateAppendedPoints(const SColumnRange& range) {
    // Whatever else the picture shows that new rows may change: bars and their stacks, the rainbow's
    // shadow, error bars, the waiting text, the analysis boxes and the fits they draw.
    const double h = mTraceCache.fLastPixel;
    if (GetType() != kTypePageGraphCartesian || mBarGraph || mDrawRainbow || mWaitingForData ||
        !GetSubordinateObjects().empty() || !GetCachedImage() || IsCachedBitmapStale() || !(h > 0.0) ||
        !std::isfinite(h))
        return false;
    if (range.m_firstRow < 0 || range.m_lastRow < range.m_firstRow)
        return false;
    const bool collecting = GetKDXBrainQueries().IsCollecting();
    const GRect plot = GetDataAreaRect();
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr)
        return false;
    const STraceGraph traceGraph = GetTraceGraph();
    std::vector<GRealPoint> fresh;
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
            cache->GetUpdateState() == GXTraceCache::kRebuild ||
            (mShowTraceErrorBars && yc->m_bUseErrorCalculations) ||
            (mShowBaseErrorBars && xc->m_bUseErrorCalculations) || cache->GetProvisionalCount() != 0 ||
            GetProvisionalCount(yc, collecting) != 0)
            return false;
        // A line about to become dense enough to be thinned changes all along.
        const double drawn = static_cast<double>(cache->IsThinned() ? cache->GetSummary().GetPointCount()
                                                                    : cache->GetPagePoints().size());
        const double rows = static_cast<double>(std::max(xc->GetNumRows(), yc->GetNumRows()));
        if ((drawn > cache->GetDenseFrom()) != (rows > cache->GetDenseFrom()))
            return false;
        const bool rightAxis = mShowRightYAxis && IsRightYAxisColumn(pair.m_TraceID);
        const auto take = [&](const GRealPoint& q) {
            if (std::isfinite(q.x)) {
                left = std::min(left, q.x);
                right = std::max(right, q.x);
            }
        };
        // The line's end as drawn, which the first new point joins.
        if (cache->IsThinned() && !cache->GetSummary().GetBlocks().empty())
            take(DataPointToPagePoint(cache->GetSummary().GetBlocks().back().last, rightAxis));
        else if (!cache->IsThinned() && !cache->GetPagePoints().empty())
            take(cache->GetPagePoints().back());
        // The new points as the draw will place them.
        fresh.clear();
        world->AppendValidPoints(pair.m_BaseColumnID, pair.m_TraceID, static_cast<uint32_t>(range.m_firstRow),
                                 fresh, nullptr, &traceGraph, static_cast<uint32_t>(range.m_lastRow) + 1);
        for (const GRealPoint& point : fresh)
            if (std::isfinite(point.y))
                take(DataPointToPagePoint(point, rightAxis));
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
