// The clip scope.
#include "page/draw/GXStClip.h"

#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"
#include "page/draw/GXStPen.h"

GXStClip::GXStClip(GXDrawingContext& context, const GRect& rect) : fContext(context) {
    FlushOpenPenShapes(context);
    fContext.Save();
    fContext.SetClipRect(rect);
    if (fContext.GetTarget())
        fContext.GetTarget()->PushClip(fContext, rect);
}

GXStClip::~GXStClip() {
    // Shapes a pen took inside the clip are drawn clipped.
    FlushOpenPenShapes(fContext);
    if (fContext.GetTarget())
        fContext.GetTarget()->PopClip(fContext);
    fContext.Restore();
}
