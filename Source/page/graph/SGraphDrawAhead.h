#pragma once
// What a 2-D graph's draw on its page's view asked to be worked out ahead of it.

#include "page/graph/SXDrawingGeometry.h"

// A draw on the page's view that found a long trace to work out anew (the bars of a spectrum after a
// zoom, an autoscale or a new size; a dense line's summary at its first draw) leaves it out and asks
// its graph to work it out ahead (kMsgGraphDrawAhead); the draws that follow at the same geometry wait
// for that work, or, once it was cancelled, go on without that trace until the geometry changes.
//
// The graph's request for that work: whether its message is on its way, the geometry it was asked at
// and whether the work was cancelled.
struct SGraphDrawAhead {
    bool asked = false;     // the message is on its way
    bool valid = false;     // geometry holds the geometry last asked for
    bool cancelled = false; // the work asked for it was cancelled
    SXDrawingGeometry geometry;
};
