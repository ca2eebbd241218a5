#pragma once
// A clip scope: drawing on the context is limited to the rectangle (page units) while the scope
// lives; the previous clip comes back at its end.
//
// GUI thread only, within one drawing step.

#include "core/GRect.h"

class GXDrawingContext;

class GXStClip {
public:
    GXStClip(GXDrawingContext& context, const GRect& rect);
    ~GXStClip();
    GXStClip(const GXStClip&) = delete;
    GXStClip& operator=(const GXStClip&) = delete;

private:
    GXDrawingContext& fContext;
};
