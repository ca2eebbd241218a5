// The clip scope.
#include "page/draw/GXStClip.h"

#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"
#include "page/draw/GXStPen.h"

GXStClip::GXStClip(GXDrawingContext& context, const GRect& rect) : m_context(context) {
    FlushOpenPenShapes(context);
    m_context.Save();
    m_context.SetClipRect(rect);
    if (m_context.GetTarget())
        m_context.GetTarget()->PushClip(m_context, rect);
}

GXStClip::~GXStClip() {
    // Shapes a pen took inside the clip are drawn clipped.
    FlushOpenPenShapes(m_context);
    if (m_context.GetTarget())
        m_context.GetTarget()->PopClip(m_context);
    m_context.Restore();
}
