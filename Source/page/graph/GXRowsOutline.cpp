// A dense line sorted by y outlined by pixel rows over every one of its points.
#include "page/graph/GXRowsOutline.h"

#include "data/GDataWorld.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GXColumnExtremesOutline.h"
#include "page/graph/GXMarkerBands.h"
#include "page/graph/SXTraceDrawing.h"

#include <cmath>
#include <vector>

// Reads the points of a trace whose y is monotonic, thins them by pixel rows and gathers marker
// positions in the same pass. Applies admits a summary only when x runs neither way and y does,
// and refuses one without blocks. Make then feeds each finite point, mapped to the page, to the
// extremes outline and, while bands are free, to the marker bands. The vertices are written out
// once, after the last block.
bool GXRowsOutline::Applies(const GXTraceSummary& summary) {
    return !summary.GetBlocks().empty() && !summary.IsOrdered() && !summary.IsFallingInX() &&
           summary.IsMonotonicInY();
}

SXRowsOutline GXRowsOutline::Make(const GUIGraph2D& graph, const GXDrawingContext& context,
                                  const SXTraceDrawing& trace, const SXTangledPixels& key,
                                  GLongWork::Progress* progress) {
    SXRowsOutline made;
    made.key = key;
    made.rightAxis = trace.right;
    made.markers = trace.markers;
    const GDataWorld* world = GetGraphDataWorld();
    const std::vector<GXTraceSummary::SBlock>& blocks = trace.cache->GetSummary().GetBlocks();
    // The early result still carries its key, side and marker flag, with no vertices or marks.
    if (world == nullptr || blocks.empty())
        return made;
    const GRect plot = graph.GetDataAreaRect();
    GXMarkerBands bands(plot.left, plot.right, trace.markers ? GUIGraph2D::GetMarkerBandCount() : 1);
    GXColumnExtremesOutline byRows = GXColumnExtremesOutline::ForContext(context, true);
    const STraceGraph traceGraph = graph.GetTraceGraph();
    std::vector<GRealPoint> points;
    std::vector<int32_t> rows;
    // Block by block, from the first block's first row to the last block's end, the rows between
    // two blocks with the block before them.
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (progress != nullptr)
            progress->CheckCancelled();
        const uint32_t end = b + 1 < blocks.size() ? blocks[b + 1].firstRow : blocks.back().endRow;
        // Both buffers are emptied before each block because the read appends; otherwise earlier
        // points would be added again.
        points.clear();
        rows.clear();
        world->AppendValidPoints(trace.pair.m_BaseColumnID, trace.pair.m_TraceID, blocks[b].firstRow, points,
                                 &rows, &traceGraph, end);
        for (const GRealPoint& point : points) {
            // A skipped point is not reported to byRows, so no break is recorded for it here.
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                continue;
            const GRealPoint q = graph.DataPointToPagePoint(point, trace.right);
            byRows.Add(q);
            if (trace.markers && !bands.AllTaken() && bands.Take(q.x))
                made.marks.push_back(q);
        }
        if (progress != nullptr)
            progress->Advance(blocks[b].count);
    }
    byRows.AppendTo(&made.vertices);
    return made;
}
