#pragma once
// What a 2-D graph's draw on its page's view asked to be worked out ahead of it.

#include "core/GRect.h"

#include <cstdint>

// A draw on the page's view that found a long trace to work out anew (the bars of a spectrum after
// a zoom, an autoscale or a new size; a dense line's summary at its first draw) leaves it out and
// asks its graph to work it out ahead (kMsgGraphDrawAhead, GUIGraph2D::PrepareToDraw on the view);
// the draws that follow at the same geometry wait for that work, or, once it was cancelled, go on
// without that trace until the geometry changes.
struct SGraphDrawAhead {
    bool asked = false;     // the message is on its way
    bool valid = false;     // geometry holds the geometry last asked for
    bool cancelled = false; // the work asked for it was cancelled
    GRect plot;
    GRect left;
    GRect right;
    uint32_t logAxes = 0;
    double pixel = 0.0;
};
