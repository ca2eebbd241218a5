#pragma once
// What a 2-D graph's draw of its traces is drawn with: what every trace of the draw shares (the
// geometry, the bars' widths and base line, the stack of stacked bars) and what one trace's own
// columns and style make of it (its columns, pen, markers and how its cache keeps its points). One
// record serves a whole draw; each trace fills in its own part in turn.

#include "core/GXColor.h"
#include "data/GDataWorld.h"
#include "data/STraceIDPair.h"
#include "page/graph/SXDrawingGeometry.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>

class GColumn;
class GXTraceCache;

struct SXTraceDrawing {
    // The draw's.
    SXDrawingGeometry at;
    double h = 0.0; // a device pixel in page units
    STraceGraph traceGraph;
    bool collecting = false;
    bool merging = false;   // the target fills the union of thin outlines
    bool shadowing = false; // the lines cast a shadow (the rainbow drawn behind them)
    double totalBar = 0.0;
    double singleBar = 0.0;
    double baseLine = 0.0;
    int32_t bandCount = 0;
    std::map<double, double> stack; // the stacked bars' tops so far, by their x

    // The trace's.
    size_t index = 0;
    STraceIDPair pair;
    GColumn* xc = nullptr;
    GColumn* yc = nullptr;
    GColumn* xErrors = nullptr;
    GColumn* yErrors = nullptr;
    GColumn* markerColumn = nullptr; // the markers' rows, when a column gives them
    GXTraceCache* cache = nullptr;
    bool right = false; // on the right Y axis
    GXColor color;
    double width = 0.0;
    bool errorBars = false;
    int32_t symbol = 0;
    double symbolSize = 0.0;
    int32_t interval = 1;   // a marker every this many points, unless automatic
    bool automatic = false; // the markers spread over the plot's bands
    bool markers = false;
    // A dense line on linear axes, alone or with its markers spread automatically, is kept as its
    // summary past dense points.
    bool summed = false;
    double dense = std::numeric_limits<double>::infinity();
    int32_t provisional = 0;
    // The cache is read anew whole for the bars alone in their pen, or for a summed line: work that
    // a long trace's draw on the view leaves to the work it asks ahead.
    bool barsAlone = false;
    bool lineAnew = false;
};
