#pragma once
// What a 2-D graph's draw on its page's view asked to be worked out ahead of it.

#include "page/graph/SXDrawingGeometry.h"

// The graph's request for that work: whether its message is on its way, the geometry it was asked at
// and whether the work was cancelled.
struct SGraphDrawAhead {
    bool asked = false;     // the message is on its way
    bool valid = false;     // geometry holds the geometry last asked for
    bool cancelled = false; // the work asked for it was cancelled
    SXDrawingGeometry geometry;
};
