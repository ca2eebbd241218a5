#pragma once
// The line of a dense trace whose x values go back and forth while y runs one way (its rows sorted
// by y): every point read in row order and the line thinned by pixel rows, with the points its
// markers fall on as the bands take them in row order. It reads every row of the trace, so a draw at
// a new geometry leaves it to the graph's work ahead on a worker and the draws that follow at that
// geometry stroke what the cache keeps (GXTraceCache::fRowsOutline).

#include "core/GLongWork.h"
#include "page/graph/GXTraceCache.h"

class GUIGraph2D;
class GXDrawingContext;
class GXTraceSummary;
struct SXTraceDrawing;

class GXRowsOutline {
public:
    // Whether a thinned line of this summary is drawn by pixel rows.
    static bool Applies(const GXTraceSummary& summary);
    // The trace's line on the graph at key's geometry. Any thread, while nothing changes the trace's
    // columns; progress, when given, advances by the points read and stops the work on a
    // cancellation.
    static SXRowsOutline Make(const GUIGraph2D& graph, const GXDrawingContext& context,
                              const SXTraceDrawing& trace, const SXTangledPixels& key,
                              GLongWork::Progress* progress);
};
