// The clip scope.
#include "page/GXStClip.h"

#include "page/GXDrawingContext.h"
#include "page/GXDrawingTarget.h"

GXStClip::GXStClip(GXDrawingContext& context, const GRect& rect) : fContext(context) {
    fContext.Save();
    fContext.SetClipRect(rect);
    if (fContext.GetTarget())
        fContext.GetTarget()->PushClip(fContext, rect);
}

// Undoes the constructor's steps in reverse order. Pushes and pops balance only while the context
// keeps the same target throughout the scope.
GXStClip::~GXStClip() {
    if (fContext.GetTarget())
        fContext.GetTarget()->PopClip(fContext);
    fContext.Restore();
}
